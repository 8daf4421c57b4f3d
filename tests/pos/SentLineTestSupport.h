#pragma once

#include "tests/support/BillTest.h"

namespace pos::test {

// A bill of 3 × "Köfte" (product 1, 10.00, revenue group "01") whose line has already gone
// to the kitchen; its working copy is open on that line. A test sets `sentMarks` in its
// constructor for other marks of the stored line.
class SentLineTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) VALUES "
            "(1,'1','Köfte','Mamul',10,'01')");
        id = billWith({{1, 3}});
        sql("UPDATE ADSSATIR SET " + sentMarks + " WHERE FISCOUNTER=?", {id});
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdsSatir.first();
    }
    // The stored lines of the bill in their order, with these columns.
    QList<QVariantList> storedLines(const QString& columns) {
        return sql("SELECT " + columns + " FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER", {id})
            .rows;
    }

    QString sentMarks = QStringLiteral("SIP=1");
    int id = 0;
};

} // namespace pos::test
