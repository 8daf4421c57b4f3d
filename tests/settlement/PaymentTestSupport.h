#pragma once

#include "core/SqlDialect.h"
#include "tests/settlement/SettlementTestSupport.h"

namespace pos::test {

// Payment tests: the day's currency rates, saved bills with their payments, stored columns.
class PaymentFixture : public HotelBillTest {
protected:
    void rate(const QString& currency, double kur1, double kur2) {
        sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,1,1)",
            {SqlDialect::bindDate(ProgramDate()), currency, kur1, kur2});
    }
    // A saved bill of product 1 (10.00) with the given payment amounts.
    int paidBill(double quantity, double cash, double card) {
        WriteParam("Adisyon", "Max Adet", "99999"); // large bills of one product
        const int id = bill({{1, quantity}});
        fdm->tAdisyon.setValue("ONAKIT", cash);
        fdm->tAdisyon.setValue("OKK", card);
        QString error;
        EXPECT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
        return id;
    }
    QVariant stored(const char* column, int id) {
        return sql(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?")
                       .arg(QString::fromLatin1(column)),
                   {id})
            .value();
    }
};

} // namespace pos::test
