/*
 * Shared fixture for the screen tests. It registers the STDDENEME definition in the catalogue and
 * makes sure the table exists in the test database before each test. It then calls AfterTableMade,
 * so derived fixtures can seed rows. openDeneme, addDeneme and count give tests a KODU-ordered
 * dataset, inserts with fixed extra fields, and a row count.
 */
#pragma once

#include "core/TDDSet.h"
#include "core/schema/Catalogue.h"
#include "core/schema/SchemaBuilder.h"
#include "tests/support/TestProgram.h"

#include <memory>

namespace pos::test {

// A definition table of the kind the generic screens edit: a text code first, an identity key,
// a field whose name ends like the code's, and the columns the copy leaves out.
inline const TableDef& StdDenemeTable() {
    // Built once on first call, so the catalogue and the schema builder both receive this same
    // object; NO is named as the key.
    static const TableDef table{
        "STDDENEME",
        {Col("KODU", ColumnType::Text, 20), Col("NO", ColumnType::Identity),
         Col("EKKODU", ColumnType::Text, 20), Col("ADI", ColumnType::Text, 50),
         Col("OTOIDNO", ColumnType::Integer), Col("ID", ColumnType::Integer),
         Col("FIYAT", ColumnType::Float), Col("TARIH", ColumnType::Date)},
        {"NO"},
        {},
        {}};
    return table;
}

class StdFormsTest : public DbTest {
protected:
    void AfterStart() override {
        Catalogue::instance().registerOnce("stdforms-tests", [](Catalogue& c) {
            c.addTable(DatabaseRole::Main, StdDenemeTable());
        });
        // ensureTable yields an empty result on success. If it fails, the ASSERT returns from
        // AfterStart, so AfterTableMade never runs against a missing table.
        ASSERT_TRUE(SchemaBuilder::ensureTable(db(), StdDenemeTable()).isEmpty());
        AfterTableMade();
    }
    virtual void AfterTableMade() {}

    std::unique_ptr<TDDSet> openDeneme() {
        auto set = std::make_unique<TDDSet>(&db());
        set->eTableName = QStringLiteral("STDDENEME");
        set->eOrder = QStringLiteral("KODU");
        EXPECT_TRUE(set->open()) << set->lastError().toStdString();
        return set;
    }
    // EKKODU is the code with "E" in front, so "A1" gives "EA1". OTOIDNO and ID are always 7 and
    // 9, which lets copy tests see whether they were cleared.
    void addDeneme(const QString& code, const QString& name, double price = 0) {
        sql("INSERT INTO STDDENEME (KODU,EKKODU,ADI,OTOIDNO,ID,FIYAT,TARIH) VALUES (?,?,?,?,?,?,?)",
            {code, QStringLiteral("E") + code, name, 7, 9, price, QDate(2026, 12, 14)});
    }
    // The table name goes into the SQL text unbound, so only fixed names are passed.
    int count(const QString& table) {
        return sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value().toInt();
    }
};

} // namespace pos::test
