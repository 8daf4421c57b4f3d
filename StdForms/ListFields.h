#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pos {

class TDDSet;

// How the list filters and sorts a column.
enum class ListFieldKind {
    Text,
    Integer,
    Float,    // float and currency
    Date,     // a date column
    DateTime, // a date-time column
    Time,     // a date-time column shown "HH:MM": its time of day is compared
    Boolean,  // a 0/1 flag (smallint); -1 counts as true as well
    Lookup,   // a text shown from another table, compared through that table
    Other,    // blobs and the like: neither filtered nor sorted
};

// The other table a lookup column shows its text from.
struct ListLookup {
    QString table;    // the lookup table
    QString keyField; // its key
    QString resultField;
    ListFieldKind resultKind = ListFieldKind::Text;
    QString localKey; // the list's own column holding the key
};

struct ListField {
    QString name;
    ListFieldKind kind = ListFieldKind::Text;
    bool calculated = false; // computed on the client: no server-side filter or sort
    ListLookup lookup;       // for ListFieldKind::Lookup
};

// The columns of a list: the dataset's own fields with their kinds, plus lookup and calculated
// columns the screen adds. Filter and sort take field names only from here.
class ListFields {
public:
    // The fields of an open dataset, typed from the table catalogue when the table is known,
    // otherwise from the values' types. Smallint flags are Integer until marked Boolean.
    static ListFields fromDataset(const TDDSet& set);
    // The columns of a catalogue table, for a list not opened yet; empty when unknown.
    static ListFields fromTable(const QString& table);

    void add(const ListField& field);
    // Case-insensitive; null when the list has no such field.
    const ListField* find(const QString& name) const;
    void setKind(const QString& name, ListFieldKind kind);
    QStringList names() const;
    bool isEmpty() const { return fields_.empty(); }

private:
    std::vector<ListField> fields_;
};

} // namespace pos
