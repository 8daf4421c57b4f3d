/*
 * Turns the list page's filter row, date bar, tab, branch box and the user's branches into bound
 * SQL conditions and writes them into the TDDSet's filter properties. The setters only record
 * state or translate a condition; nothing reaches the dataset until refresh() compares the
 * composed text and values with those already on the dataset, and closes and reopens it when any
 * of them differs. ensureFields() fills the column list lazily, so each translation that needs
 * field kinds calls it first. recordCounter() reads the dataset's position and keeps one COUNT(*)
 * per opening in countedRows_.
 */
#include "StdForms/ListQuery.h"

#include "StdForms/FilterSql.h"
#include "StdForms/ListTabs.h"
#include "core/BranchFilters.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/schema/Catalogue.h"

namespace pos {

namespace {

// Splits on commas and drops blank or whitespace-only entries, so ",A,,B," gives A and B; an empty
// result means the codes put no condition on the list.
QStringList codeList(const QString& codes) {
    QStringList list;
    for (const QString& code : codes.split(',', Qt::SkipEmptyParts)) {
        if (!code.trimmed().isEmpty())
            list << code.trimmed();
    }
    return list;
}

// Without a connection the conditions are written for SQLite; the fallback is static so the
// returned reference stays valid.
const SqlDialect& dialectOf(const TDDSet& set) {
    static const SqlDialect fallback(Backend::SQLite);
    return set.connection() ? set.connection()->dialect() : fallback;
}

} // namespace

// The user's branches are copied from the login once, here; setUserBranches() replaces them later.
ListQuery::ListQuery(TDDSet& set) : set_(set), userBranches_(LoginContext::current().BranchCodes) {}

// Runs only while fields_ is empty, so fields given by setFields() are kept. A closed dataset with
// its own column list or command text gets no fields here; refresh() takes them from the dataset
// once it opens.
void ListQuery::ensureFields() {
    if (!fields_.isEmpty())
        return;
    if (set_.isActive())
        fields_ = ListFields::fromDataset(set_);
    else if (set_.eColumns.trimmed().isEmpty() && set_.commandText.trimmed().isEmpty())
        fields_ = ListFields::fromTable(set_.eTableName);
}

bool ListQuery::setListFilter(const FilterTree& tree, QString* error) {
    ensureFields();
    SqlCondition condition;
    // Translated into a local first, so a failed translation leaves listFilter_ as it was.
    if (!FilterToSql(tree, fields_, dialectOf(set_), &condition, error))
        return false;
    listFilter_ = condition;
    return true;
}

void ListQuery::setDateBar(bool shown, const QDate& from, const QDate& to) {
    dateBarShown_ = shown;
    from_ = from;
    to_ = to;
}

bool ListQuery::selectTab(const QString& caption, QString* error) {
    ensureFields();
    SqlCondition condition;
    // As with the filter row: a caption that cannot be translated keeps the tab condition in
    // force.
    if (!ListTabs::condition(caption, tabField_, fields_, dialectOf(set_), &condition, error))
        return false;
    tabFilter_ = condition;
    return true;
}

void ListQuery::setBranchBox(bool shown, const QString& codes) {
    branchBoxShown_ = shown;
    branchCodes_ = codes;
}

bool ListQuery::setSort(const QList<SortColumn>& columns, QString* error) {
    error->clear();
    ensureFields();
    const QString order = ServerSortOrder(columns, fields_);
    // An order that keeps no sortable data column leaves the dataset untouched and reports
    // success.
    if (order.isEmpty())
        return true;
    // The dataset is closed before eOrder changes, so refresh() finds it inactive and reopens it
    // even when no filter changed.
    set_.close();
    set_.eOrder = order;
    return refresh(error);
}

SqlCondition ListQuery::dateCondition() const {
    if (dateField_.isEmpty() || !dateBarShown_ || !from_.isValid() || !to_.isValid())
        return {};
    // The date column as the list knows it; a column it does not know is compared as dates.
    ListFields dated;
    const ListField* known = fields_.find(dateField_);
    dated.add(known ? *known : ListField{dateField_, ListFieldKind::Date, false, {}});
    SqlCondition condition;
    QString error;
    // A translation error is not passed on; whatever condition the call left is returned.
    CriterionToSql({dateField_, FilterOperator::Between, from_, to_}, dated, dialectOf(set_),
                   &condition, &error);
    return condition;
}

SqlCondition ListQuery::userCondition() const {
    return SqlCondition::allOf({listFilter_, dateCondition(), tabFilter_});
}

// A column counts as present when the list's fields or the open dataset have it, or, for a dataset
// without its own column list, when the catalogue knows it on the table.
bool ListQuery::hasColumn(const QString& name) const {
    if (fields_.find(name) || set_.fieldIndex(name) >= 0)
        return true;
    return set_.eColumns.trimmed().isEmpty() &&
           Catalogue::instance().isKnownColumn(set_.eTableName, name);
}

SqlCondition ListQuery::branchesFor(const QString& codes) const {
    const QStringList list = codeList(codes);
    if (list.isEmpty())
        return {};
    // Every present branch column adds a part and all parts must hold. For "A,B": KSKODU and SKODU
    // get LikeListFilter conditions, SUBEKODU becomes "SUBEKODU IN (?,?)" bound to A and B, and
    // SUBEID gets BranchCodeFilter only when the dataset's eSubeZorunlu is set.
    QList<SqlCondition> parts;
    // Columns holding a list of codes: rows of any of the codes, and rows without a list.
    for (const QString& column : {QStringLiteral("KSKODU"), QStringLiteral("SKODU")}) {
        if (!hasColumn(column))
            continue;
        SqlCondition part;
        part.text = LikeListFilter(codes, column, part.values);
        parts << part;
    }
    if (hasColumn(QStringLiteral("SUBEKODU"))) {
        SqlCondition part;
        QStringList marks;
        for (const QString& code : list) {
            marks << QStringLiteral("?");
            part.values << code;
        }
        part.text = "SUBEKODU IN (" + marks.join(',') + ')';
        parts << part;
    }
    if (set_.eSubeZorunlu && hasColumn(QStringLiteral("SUBEID"))) {
        SqlCondition part;
        part.text = BranchCodeFilter(codes, part.values);
        parts << part;
    }
    return SqlCondition::allOf(parts);
}

SqlCondition ListQuery::branchCondition() const {
    // The box's codes apply only while the box is shown; the user's own branches always apply, and
    // both must hold.
    return SqlCondition::allOf(
        {branchBoxShown_ ? branchesFor(branchCodes_) : SqlCondition{}, branchesFor(userBranches_)});
}

bool ListQuery::refresh(QString* error) {
    error->clear();
    reopened_ = false;
    // A pending edit or insert is posted before anything else; a failed post stops the refresh
    // with nothing reopened.
    if (set_.state() == TDDSet::State::Edit || set_.state() == TDDSet::State::Insert) {
        if (!set_.post()) {
            *error = QStringLiteral("Kayıt yapılamadı : ") + set_.lastError();
            return false;
        }
    }
    ensureFields();
    const SqlCondition user = userCondition();
    const SqlCondition branches = branchCondition();
    // The standard row limit holds only for a list that nothing filters.
    const QString top = user.isEmpty() && maxRows_ > 0 ? QString::number(maxRows_) : QString();
    // Text and bound values are both compared, so the same text with other dates still reopens;
    // when nothing differs and the dataset is open, reopened_ stays false.
    const bool changed = user.text != set_.eFilterUser || user.values != set_.eFilterUserParams ||
                         branches.text != set_.eFilterSube ||
                         branches.values != set_.eFilterSubeParams || top != set_.eTop;
    if (changed || !set_.isActive()) {
        set_.eFilterUser = user.text;
        set_.eFilterUserParams = user.values;
        set_.eFilterSube = branches.text;
        set_.eFilterSubeParams = branches.values;
        set_.eTop = top;
        set_.close();
        // A table-based dataset has its command text cleared before opening; one defined only by
        // command text keeps it.
        if (!set_.eTableName.isEmpty())
            set_.commandText.clear();
        if (!set_.open()) {
            *error = set_.lastError();
            return false;
        }
        reopened_ = true;
        // A new opening makes the cached COUNT(*) stale.
        countedRows_ = -1;
        if (fields_.isEmpty())
            fields_ = ListFields::fromDataset(set_);
    }
    return true;
}

QString ListQuery::recordCounter(bool exact) {
    const bool inserting = set_.state() == TDDSet::State::Insert;
    int count = set_.recordCount(); // the rows read, a record not saved yet among them
    QString more;
    // Example: 50 rows read with more to fetch gives "n / 50+"; with `exact` a COUNT(*) of 1234 is
    // cached and shown as "n / 1234", plus one while a record is inserted, since COUNT(*) sees
    // only saved rows.
    if (set_.canFetchMore()) {
        if (exact && countedRows_ < 0)
            countedRows_ = set_.countAll();
        if (countedRows_ >= 0)
            count = countedRows_ + (inserting ? 1 : 0);
        else
            more = QStringLiteral("+");
    }
    // A record not saved yet is the last one.
    const int number = inserting && more.isEmpty() ? count : set_.recNo() + 1;
    return QStringLiteral("%1 / %2%3").arg(number).arg(count).arg(more);
}

} // namespace pos
