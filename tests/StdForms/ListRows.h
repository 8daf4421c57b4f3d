/*
 * Sets up a fixture over two tables, LISTROWS and LISTGRUP. The schema is registered with the
 * catalogue before the program starts, and the rows are inserted once it has started. Derived
 * tests can check a condition's rows with Ids, which runs the condition directly on the
 * connection, and can get the screen's field set from Fields. In that set AKTIF is marked boolean
 * and GRUPADI is added as a lookup into LISTGRUP. The six LISTROWS rows cover several edge cases:
 * mixed letter case, quotes, percent and underscore characters, NULLs, an empty KSKODU and a
 * dotted capital İ.
 */
#pragma once

// A small list of rows of every column kind the list filters, on both engines.
#include "StdForms/ListFields.h"
#include "core/schema/Catalogue.h"
#include "tests/support/TestProgram.h"

#include <QStringList>

namespace pos::test {

inline void RegisterListRowsSchema(Catalogue& catalogue) {
    using T = ColumnType;
    catalogue.addTable(
        DatabaseRole::Main,
        {QStringLiteral("LISTROWS"),
         {Col("LISTROWID", T::Integer, 0, true), Col("ADI", T::Text, 40), Col("ADET", T::Integer),
          Col("TUTAR", T::Float), Col("GUN", T::Date), Col("TARIH", T::DateTime),
          Col("AKTIF", T::SmallInt), Col("GRUPKODU", T::Text, 10), Col("SUBEKODU", T::Text, 10),
          Col("KSKODU", T::Text, 40)},
         {QStringLiteral("LISTROWID")},
         {},
         {}});
    catalogue.addTable(DatabaseRole::Main,
                       {QStringLiteral("LISTGRUP"),
                        {Col("GRUPKODU", T::Text, 10, true), Col("GRUPADI", T::Text, 40)},
                        {QStringLiteral("GRUPKODU")},
                        {},
                        {}});
}

// Registers the tables before the program starts (its first connect creates them) and fills
// them after.
class ListRowsTest : public DbTest {
protected:
    void BeforeStart() override {
        Catalogue::instance().registerOnce("listrows", RegisterListRowsSchema);
    }
    void AfterStart() override {
        sql("INSERT INTO LISTGRUP (GRUPKODU,GRUPADI) VALUES ('G1','Mutfak'),('G2','Bar'),"
            "('G3','Bahçe')");
        const QString insert = QStringLiteral(
            "INSERT INTO LISTROWS (LISTROWID,ADI,ADET,TUTAR,GUN,TARIH,AKTIF,GRUPKODU,SUBEKODU,"
            "KSKODU) VALUES (?,?,?,?,?,?,?,?,?,?)");
        const QVariant none;
        // Row 4 has only an id, a name and an empty KSKODU, so every other column a filter or tab
        // might test is NULL. Row 3 has a NULL KSKODU rather than an empty one. Row 2's TARIH is
        // at 23:59 and row 5's at midnight, which tests the edges of a day and a month. Row 6's
        // TUTAR is 0.1 + 0.2, which as a double is not exactly 0.3.
        const QList<QVariantList> rows{
            {1, "abc", 10, 1.5, "2026-03-01", "2026-03-01 08:15:00", 1, "G1", "A", ",A,"},
            {2, "Abcde", 20, 2.25, "2026-03-02", "2026-03-02 23:59:00", 0, "G2", "B", ",B,C,"},
            {3, "O'Neil 50%_x", 30, 1.5, "2026-03-03", "2026-03-03 12:30:00", -1, "G1", "A", none},
            {4, "xabc", none, none, none, none, none, none, none, ""},
            {5, "O'Neil 50abx", 40, 3.0, "2026-03-31", "2026-03-31 00:00:00", 0, "G3", "C", ",C,"},
            {6, "İstanbul", 50, 0.1 + 0.2, "2026-04-01", "2026-04-01 09:00:00", 1, "G2", "B",
             ",A,B,"},
        };
        // Each row is bound through placeholders, so the quote in O'Neil needs no escaping.
        for (const QVariantList& row : rows)
            sql(insert, row);
    }

    // The list's fields as the screen gives them: the flag is a boolean, GRUPADI a lookup.
    static ListFields Fields(TDDSet& set) {
        ListFields fields = ListFields::fromDataset(set);
        fields.setKind(QStringLiteral("AKTIF"), ListFieldKind::Boolean);
        ListField group;
        group.name = QStringLiteral("GRUPADI");
        group.kind = ListFieldKind::Lookup;
        group.lookup = {QStringLiteral("LISTGRUP"), QStringLiteral("GRUPKODU"),
                        QStringLiteral("GRUPADI"), ListFieldKind::Text, QStringLiteral("GRUPKODU")};
        fields.add(group);
        return fields;
    }

    // The ids of the rows a condition selects, in order.
    QList<int> Ids(const QString& where, const QVariantList& values) {
        // A blank condition selects every row, and values bind to the condition's placeholders in
        // order. Ordering by LISTROWID lets results be compared with expected id lists on either
        // engine.
        const QString sql = "SELECT LISTROWID FROM LISTROWS" +
                            (where.trimmed().isEmpty() ? QString() : " WHERE " + where) +
                            " ORDER BY LISTROWID";
        const StatementResult r = db().exec(sql, values);
        EXPECT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
        QList<int> ids;
        for (const QVariantList& row : r.rows)
            ids << row.value(0).toInt();
        return ids;
    }
};

} // namespace pos::test
