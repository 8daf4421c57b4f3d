/*
 * Builds the list of columns that filters and sorts may name. Column kinds come from the table
 * catalogue when it knows the table and column, and otherwise from the Qt type of the dataset's
 * values. add keeps names unique case-insensitively by replacing an earlier entry in place. Order
 * therefore stays that of the first insertion, and find and setKind see at most one match.
 */
#include "StdForms/ListFields.h"

#include "core/TDDSet.h"
#include "core/ValueKinds.h"
#include "core/schema/Catalogue.h"

namespace pos {

namespace {

ListFieldKind kindOfColumn(ColumnType type) {
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt:
        return ListFieldKind::Integer;
    case ColumnType::Float:
        return ListFieldKind::Float;
    case ColumnType::Text:
    case ColumnType::Memo:
        return ListFieldKind::Text;
    case ColumnType::Date:
        return ListFieldKind::Date;
    case ColumnType::DateTime:
        return ListFieldKind::DateTime;
    case ColumnType::Blob:
        // Blobs get Other, which the list neither filters nor sorts.
        return ListFieldKind::Other;
    }
    // A type the switch does not cover is treated as Text.
    return ListFieldKind::Text;
}

ListFieldKind kindOfValueType(const QMetaType& type) {
    switch (type.id()) {
    case QMetaType::Bool:
        return ListFieldKind::Boolean;
    case QMetaType::Float:
    case QMetaType::Double:
        return ListFieldKind::Float;
    case QMetaType::QDate:
        return ListFieldKind::Date;
    case QMetaType::QDateTime:
        return ListFieldKind::DateTime;
    case QMetaType::QByteArray:
        return ListFieldKind::Other;
    default:
        // Any other type IsNumberType accepts is Integer; the rest is Text.
        return IsNumberType(type) ? ListFieldKind::Integer : ListFieldKind::Text;
    }
}

} // namespace

ListFields ListFields::fromDataset(const TDDSet& set) {
    ListFields fields;
    // A table the catalogue does not know gives null, and every field is then typed from its
    // values.
    const TableDef* table = Catalogue::instance().table(set.TableNameFind());
    for (int i = 0; i < set.fieldCount(); ++i) {
        ListField field;
        field.name = set.fieldNames().value(i);
        const ColumnDef* column = table ? table->column(field.name) : nullptr;
        // The catalogue type wins over the value type whenever the column is listed there.
        field.kind = column ? kindOfColumn(column->type) : kindOfValueType(set.fieldType(i));
        fields.add(field);
    }
    return fields;
}

ListFields ListFields::fromTable(const QString& table) {
    ListFields fields;
    if (const TableDef* def = Catalogue::instance().table(table)) {
        for (const ColumnDef& column : def->columns)
            fields.add({column.name, kindOfColumn(column.type), false, {}});
    }
    return fields;
}

void ListFields::add(const ListField& field) {
    for (ListField& known : fields_) {
        if (known.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            known = field;
            return;
        }
    }
    fields_.push_back(field);
}

const ListField* ListFields::find(const QString& name) const {
    for (const ListField& field : fields_) {
        // Only the asked name is trimmed; stored names are compared as they were added.
        if (field.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

void ListFields::setKind(const QString& name, ListFieldKind kind) {
    for (ListField& field : fields_) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            field.kind = kind;
    }
}

QStringList ListFields::names() const {
    QStringList names;
    for (const ListField& field : fields_)
        names << field.name;
    return names;
}

} // namespace pos
