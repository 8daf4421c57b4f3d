#pragma once

#include "StdForms/FilterTree.h"
#include "StdForms/ListFields.h"
#include "StdForms/ListSort.h"
#include "StdForms/SqlCondition.h"

#include <QDate>
#include <QString>

namespace pos {

class TDDSet;

// The list page's query: the filter row, the date bar and the chosen tab make the user's
// condition; the branch box and the user's own branches make the branch condition; the
// row limit holds only while nothing filters. refresh() reopens the dataset only when one of
// them changed. Every value is bound.
class ListQuery {
public:
    explicit ListQuery(TDDSet& set);

    // The list's columns; taken from the dataset when it opens and none were given.
    void setFields(const ListFields& fields) { fields_ = fields; }
    const ListFields& fields() const { return fields_; }

    void setMaxRows(int rows) { maxRows_ = rows; } // 0 or less: no limit

    // The filter row. False, with the reason in `error`, when it cannot be translated; the
    // filter in force stays as it was.
    bool setListFilter(const FilterTree& tree, QString* error);
    void clearListFilter() { listFilter_ = {}; }

    // The date bar: filters while a date field is set, the bar is shown and both dates hold.
    void setDateField(const QString& field) { dateField_ = field; }
    const QString& dateField() const { return dateField_; }
    void setDateBar(bool shown, const QDate& from, const QDate& to);

    // The tab strip: the chosen caption's condition on the tab field.
    void setTabField(const QString& field) { tabField_ = field; }
    bool selectTab(const QString& caption, QString* error);

    // The branch box (its comma list of codes) while shown, and the user's own branches
    // (",A,B,"; the logged-in user's by default).
    void setBranchBox(bool shown, const QString& codes);
    void setUserBranches(const QString& codes) { userBranches_ = codes; }

    // The grid's sort, done by the server; the list is reopened when any data column remains.
    bool setSort(const QList<SortColumn>& columns, QString* error);

    // Composes the conditions and reopens the list when they changed (or it is closed). A
    // pending edit is posted first. False with a Turkish message in `error` on failure.
    bool refresh(QString* error);
    // Whether the last refresh() read the list again.
    bool reopened() const { return reopened_; }

    SqlCondition userCondition() const; // filter row, date bar and tab
    SqlCondition branchCondition() const;

    // "n / count" for the record counter: the count is that of the rows read while they are
    // all read; otherwise one COUNT(*) when `exact`, else the rows read so far and "+".
    QString recordCounter(bool exact);

private:
    // The list's columns: as given, else the open dataset's, else the catalogue table's.
    void ensureFields();
    SqlCondition branchesFor(const QString& codes) const;
    bool hasColumn(const QString& name) const;
    SqlCondition dateCondition() const;

    TDDSet& set_;
    ListFields fields_;
    int maxRows_ = 0;
    SqlCondition listFilter_;
    QString dateField_;
    bool dateBarShown_ = false;
    QDate from_, to_;
    QString tabField_;
    SqlCondition tabFilter_;
    bool branchBoxShown_ = false;
    QString branchCodes_;
    QString userBranches_;
    bool reopened_ = false;
    int countedRows_ = -1; // COUNT(*) of the list as opened; -1 when not asked yet
};

} // namespace pos
