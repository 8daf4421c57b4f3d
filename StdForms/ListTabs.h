#pragma once

#include "StdForms/ListFields.h"
#include "StdForms/SqlCondition.h"

#include <QStringList>

namespace pos {

class SqlDialect;
class TZelvoriDB;

// The tab strip under a list: its captions and the condition the chosen tab puts on the list.
class ListTabs {
public:
    // "&0 HEPSI" first, then "&1 <value>", "&2 <value>" ... from the first column of the rows
    // of `tabSql` (stored configuration text, read in the legacy dialect), or, without it, the
    // captions of `tabs`, one per line. No tabs when `tabField` is empty. False, with the
    // reason in `error`, when the query fails.
    static bool captions(const QString& tabField, const QString& tabSql, const QString& tabs,
                         TZelvoriDB& db, QStringList* out, QString* error);

    // What a caption names: the text after its first blank, cut where ":: " or ": " begins.
    struct Value {
        QString text;
        bool numeric = false; // the caption held "::": the value is a number
        bool all = false;     // "HEPS..." or "ALL...": no condition
    };
    static Value parse(const QString& caption);

    // The condition of the tab on `tabField` (a column of `fields`): empty for all rows; a date
    // for the field "TARIH"; a number after "::"; else the text. False (the reason in `error`)
    // when the field is unknown or the value does not read as its kind.
    static bool condition(const QString& caption, const QString& tabField, const ListFields& fields,
                          const SqlDialect& dialect, SqlCondition* out, QString* error);
};

} // namespace pos
