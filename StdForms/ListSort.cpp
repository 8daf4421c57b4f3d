/*
 * Builds the server's sort from the grid's columns, keeping only list data fields with plain
 * names, each bracketed, for example "[KODU] DESC,[ADI]".
 */
#include "StdForms/ListSort.h"

#include "core/SqlServices.h"

namespace pos {

QString ServerSortOrder(const QList<SortColumn>& columns, const ListFields& fields) {
    QStringList terms;
    for (const SortColumn& column : columns) {
        const ListField* field = fields.find(column.field);
        if (!field || field->calculated || field->kind == ListFieldKind::Lookup ||
            field->kind == ListFieldKind::Other || !IsPlainIdentifier(field->name))
            continue;
        terms << '[' + field->name + ']' + (column.descending ? QStringLiteral(" DESC") : "");
    }
    return terms.join(',');
}

} // namespace pos
