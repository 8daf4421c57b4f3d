/*
 * Seeds the bill fixture with two stock groups, five products and one feature priced 3 on product
 * 4, and gives the menu tests two helpers. openBill starts and posts a new bill. savedLines saves
 * the bill and reads the lines back as (product, quantity). Each product's barcode is "86900"
 * followed by its id, so product 1 scans as 869001. Product 4 is the only one with ACKZORUNLU set.
 */
#pragma once

#include "core/SqlServices.h"
#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"

#include <QList>
#include <QPair>

namespace pos::test {

// Bill tests with a menu: groups "10" and "20", five products, a feature of product 4.
class MenuTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','İçecekler')");
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('20','Yemekler')");
        product(1, "10", "Kola", 10);
        product(2, "10", "Ayran", 5);
        product(3, "20", "Kebap", 50);
        product(4, "20", "Köfte", 40, 1);
        product(5, "20", "Lahmacun", 30);
        sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Acılı',3,4)");
    }
    // note goes to ACKZORUNLU; TURU is always 'Mamul'.
    void product(int id, const QString& grp, const QString& name, double price, int note = 0) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,GRUP,SFIYAT1,ACKZORUNLU,BARKOD) "
            "VALUES (?,?,?,'Mamul',?,?,?,?)",
            {id, QString::number(id), name, grp, price, note, QString("86900%1").arg(id)});
    }
    void openBill() {
        ASSERT_TRUE(fdm->NewBill());
        ASSERT_TRUE(fdm->tAdisyon.post());
    }
    // (product, quantity) of the saved lines.
    QList<QPair<int, double>> savedLines() {
        // Saving first means lines still only in the working copy are included; rows come back in
        // COUNTER order.
        EXPECT_TRUE(fdm->SaveBill());
        QList<QPair<int, double>> list;
        const StatementResult r = sql("SELECT STOKID,ADET FROM ADSSATIR ORDER BY COUNTER");
        for (int i = 0; i < r.rows.size(); ++i)
            list.append({r.value(i, 0).toInt(), r.value(i, 1).toDouble()});
        return list;
    }
};

} // namespace pos::test
