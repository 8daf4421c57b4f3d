#pragma once

#include "core/SqlDialect.h"
#include "core/schema/Catalogue.h"

#include <QStringList>

namespace pos {

class TZelvoriDB;

// DDL from the catalogue, in each engine's words.
class SchemaBuilder {
public:
    explicit SchemaBuilder(const SqlDialect& dialect) : dialect_(dialect) {}

    QString columnType(const ColumnDef& column) const;
    QString columnDefinition(const ColumnDef& column) const;
    QStringList createTable(const TableDef& table) const; // table, then its indexes
    QString createView(const ViewDef& view) const;

    // Creates what is missing of a database's tables, columns, indexes and views; returns the
    // statements that failed with their errors (empty when all is there).
    static QStringList ensure(TZelvoriDB& db, DatabaseRole role);
    // The same for one table of the catalogue.
    static QStringList ensureTable(TZelvoriDB& db, const TableDef& table);

private:
    static QStringList ensureTable(TZelvoriDB& db, const TableDef& table, bool exists);
    QString indexName(const TableDef& table, const QStringList& columns, const char* prefix) const;
    const SqlDialect& dialect_;
};

} // namespace pos
