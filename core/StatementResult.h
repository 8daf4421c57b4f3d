#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace pos {

// Everything a statement returned, read into memory; no query stays open after the call.
struct StatementResult {
    bool ok = true;
    QString error;
    bool connectionLost = false;
    QStringList columns; // upper case, whatever the engine returned
    QList<QMetaType> types;
    QList<QVariantList> rows;
    int rowsAffected = -1;

    bool hasRows() const { return !rows.isEmpty(); }
    QVariant value(int row = 0, int column = 0) const;
    int columnIndex(const QString& name) const;
};

// Reads the rows of an executed query into a result and finishes the query.
void ReadRows(QSqlQuery& query, StatementResult& result);
// Binds the values in order: booleans as 0/1 (the "bit" columns are smallint everywhere), dates
// and times as the texts both engines read alike.
void BindValues(QSqlQuery& query, const QVariantList& params);

} // namespace pos
