/*
 * Checks that the union views TUMADS and TUMADSSATIR read live bills (ADISYON, ADSSATIR) and
 * archived bills (FISARSIV, FSSTRARV) as one. The fixture inserts headers and lines with dates
 * bound through SqlDialect. The test archives the closed bill as the end of day does: copy with
 * explicit column lists, then delete. It then reads both views and a join of them. headerColumns()
 * takes the column names from the Catalogue, so the copy follows the schema.
 */
#include "core/SqlDialect.h"
#include "core/schema/Catalogue.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class BillSchemaTest : public DbTest {
protected:
    void insertBill(int id, const QString& table, const QDateTime& opened, double total) {
        // Department 05, FISLI 1, 2 persons, type SATIS; the date and time are bound through
        // SqlDialect so each engine gets its own format.
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,TOPLAM,FISLI,KISI,TUR) "
            "VALUES (?,?,?,?,?,?,?,?,?)",
            {id, "05", table, SqlDialect::bindDate(opened.date()), SqlDialect::bindDateTime(opened),
             total, 1, 2, "SATIS"});
    }
    void insertLine(int bill, int product, double quantity, double price, const QString& note) {
        // Every line is stored as sent (SIP=1); the view must drop that mark for archived lines.
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,ACIKLAMA,YAZ,SIP,H,HHOUR) "
            "VALUES (?,?,?,?,?,0,1,0,0)",
            {bill, product, quantity, price, note});
    }
};

// The header columns the end of the day copies: all of ADISYON, by name.
QString headerColumns() {
    QStringList names;
    // The same ordered list is used on both sides of the copy, so columns match by name whatever
    // the archive's physical order.
    for (const ColumnDef& column : Catalogue::instance().table("ADISYON")->columns)
        names << column.name;
    return names.join(',');
}

TEST_P(BillSchemaTest, LiveAndArchivedBillsReadTogetherThroughTheUnionViews) {
    const QDateTime openedAt(QDate(2024, 3, 9), QTime(19, 45, 10));
    const QDateTime closedAt(QDate(2024, 3, 8), QTime(12, 5, 0));
    // Bill 5000001 is open on table 12 with two lines; bill 5000002 was closed on table 7.
    insertBill(5000001, "12", openedAt, 25.5);
    insertLine(5000001, 101, 2, 10.0, "");
    insertLine(5000001, 102, 1.5, 3.0, "az tuzlu");
    // A closed bill's table number starts with Z, which the LIKE 'Z%' filters below select.
    insertBill(5000002, "Z7", closedAt, 40.0);
    insertLine(5000002, 103, 4, 10.0, "IKRAM");

    // The archiving: header and lines copied with explicit column lists, then deleted.
    const QString cols = headerColumns();
    const QString archiveHeaders = "INSERT INTO FISARSIV (" + cols + ") SELECT " + cols +
                                   " FROM ADISYON WHERE MASANO LIKE 'Z%'";
    sql(archiveHeaders);
    // Archiving the same bill again is refused by the archive's key.
    EXPECT_FALSE(db().exec(archiveHeaders).ok);
    // COUNTER and SIP are left out: the archive generates its own line numbers, and the sent mark
    // is not kept.
    const QString lineCols = "FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,GARSONKODU,"
                             "BARKOD,HHOUR,INDORAN,INDID,GGRUP,ZAYII";
    sql("INSERT INTO FSSTRARV (" + lineCols + ") SELECT " + lineCols +
        " FROM ADSSATIR WHERE FISCOUNTER IN (SELECT FISCOUNTER FROM ADISYON WHERE MASANO LIKE "
        "'Z%')");
    // Lines are deleted before their header because the subquery finds them through the header's
    // table number; deleting the header first would strand them.
    sql("DELETE FROM ADSSATIR WHERE FISCOUNTER IN (SELECT FISCOUNTER FROM ADISYON WHERE MASANO "
        "LIKE 'Z%')");
    sql("DELETE FROM ADISYON WHERE MASANO LIKE 'Z%'");
    // Only the open bill and its two lines remain live.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON").value().toInt(), 1);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 2);

    const StatementResult bills = sql("SELECT FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,TOPLAM,FISLI,"
                                      "KISI FROM TUMADS ORDER BY FISCOUNTER");
    // Ordered by FISCOUNTER, the live bill 5000001 comes first, then the archived one.
    ASSERT_EQ(bills.rows.size(), 2);
    struct Bill {
        int id;
        QString table;
        QDateTime opened;
        double total;
    };
    const Bill expectedBills[] = {{5000001, "12", openedAt, 25.5}, {5000002, "Z7", closedAt, 40.0}};
    for (int i = 0; i < 2; ++i) {
        const Bill& e = expectedBills[i];
        EXPECT_EQ(bills.value(i, 0).toInt(), e.id);
        EXPECT_EQ(bills.value(i, 1).toString(), "05");
        EXPECT_EQ(bills.value(i, 2).toString(), e.table);
        // The date and time read back through SqlDialect must equal what was bound, on both the
        // live and the archived side.
        EXPECT_EQ(SqlDialect::toDate(bills.value(i, 3)), e.opened.date());
        EXPECT_EQ(SqlDialect::toDateTime(bills.value(i, 4)), e.opened);
        EXPECT_DOUBLE_EQ(bills.value(i, 5).toDouble(), e.total);
        EXPECT_EQ(bills.value(i, 6).toInt(), 1);
        EXPECT_EQ(bills.value(i, 7).toInt(), 2);
    }

    const StatementResult lines =
        sql("SELECT FISCOUNTER,STOKID,ADET,BIRIMFIYAT,ACIKLAMA,COUNTER,SIP FROM TUMADSSATIR "
            "ORDER BY FISCOUNTER,STOKID");
    ASSERT_EQ(lines.rows.size(), 3);
    struct Line {
        int bill;
        int product;
        double quantity;
        double price;
        QString note;
    };
    const Line expectedLines[] = {{5000001, 101, 2, 10.0, ""},
                                  {5000001, 102, 1.5, 3.0, "az tuzlu"},
                                  {5000002, 103, 4, 10.0, "IKRAM"}};
    for (int i = 0; i < 3; ++i) {
        const Line& e = expectedLines[i];
        EXPECT_EQ(lines.value(i, 0).toInt(), e.bill);
        EXPECT_EQ(lines.value(i, 1).toInt(), e.product);
        EXPECT_DOUBLE_EQ(lines.value(i, 2).toDouble(), e.quantity);
        EXPECT_DOUBLE_EQ(lines.value(i, 3).toDouble(), e.price);
        EXPECT_EQ(lines.value(i, 4).toString(), e.note);
        // Live and archived lines both get a generated line number.
        EXPECT_GT(lines.value(i, 5).toInt(), 0) << i;
    }
    // Both live lines exist in one table, so their generated numbers must differ.
    EXPECT_NE(lines.value(0, 5), lines.value(1, 5));
    // The sent mark is not archived.
    EXPECT_EQ(lines.value(0, 6).toInt(), 1);
    // The archived line's SIP reads NULL through the view, while the live ones keep 1.
    EXPECT_TRUE(lines.value(2, 6).isNull());

    // Live and archived totals of a day, joined through both views.
    const StatementResult sums =
        sql("SELECT B.MASANO, SUM(L.ADET*L.BIRIMFIYAT) FROM TUMADS B INNER JOIN TUMADSSATIR L "
            "ON L.FISCOUNTER=B.FISCOUNTER WHERE B.TARIH=? GROUP BY B.MASANO",
            {SqlDialect::bindDate(closedAt.date())});
    // On the closed bill's date only the archived bill matches: 4 × 10 = 40.
    ASSERT_EQ(sums.rows.size(), 1);
    EXPECT_EQ(sums.value(0, 0).toString(), "Z7");
    EXPECT_DOUBLE_EQ(sums.value(0, 1).toDouble(), 40.0);
}

POS_DB_TEST_SUITE(BillSchemaTest);

} // namespace
} // namespace pos::test
