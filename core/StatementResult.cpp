/*
 * Moves values between Qt queries and StatementResult. BindValues converts each parameter before
 * binding it by position. ReadRows copies an executed query's column names (upper-cased), their
 * metatypes, every row and the affected-row count into memory. It then finishes the query, so
 * later reads touch only the StatementResult.
 */
#include "core/StatementResult.h"

#include "core/SqlDialect.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace pos {

namespace {

// Qt would send a QDateTime to PostgreSQL shifted to UTC: dates go as text.
QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A null boolean is bound as a null integer; true becomes 1 and false becomes 0.
        return value.isNull() ? QVariant(QMetaType(QMetaType::Int))
                              : QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return SqlDialect::bindDate(value.toDate());
    case QMetaType::QDateTime:
        return SqlDialect::bindDateTime(value.toDateTime());
    // Every other type is bound as it is.
    default:
        return value;
    }
}

} // namespace

QVariant StatementResult::value(int row, int column) const {
    // An index out of range gives an invalid QVariant instead of failing, so value() on a result
    // with no rows is safe to convert and gives 0 or empty text.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

int StatementResult::columnIndex(const QString& name) const {
    // The name is upper-cased because the column names are stored upper-cased, which makes the
    // lookup case-insensitive; the result is -1 when the column is missing.
    return int(columns.indexOf(name.toUpper()));
}

void ReadRows(QSqlQuery& query, StatementResult& result) {
    const QSqlRecord record = query.record();
    result.columns.clear();
    result.types.clear();
    for (int i = 0; i < record.count(); ++i) {
        result.columns << record.fieldName(i).toUpper();
        result.types << record.field(i).metaType();
    }
    // Every row is read into memory, each one sized to the record's column count.
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        result.rows << row;
    }
    // The affected-row count is read before finish() releases the query's result.
    result.rowsAffected = query.numRowsAffected();
    query.finish();
}

void BindValues(QSqlQuery& query, const QVariantList& params) {
    // Binding is by position 0..n-1, so the list must follow the order of the "?" marks in the
    // statement.
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, normalized(params[i]));
}

} // namespace pos
