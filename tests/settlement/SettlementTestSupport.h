#pragma once

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "tests/support/BillTest.h"

#include <QDateTime>

namespace pos::test {

// A hotel beside the bill terminal: department "05" (RESTORAN), revenue groups "01" and "02",
// products 1 (food, 10.00), 2 (soft drink, all-inclusive, 5.00) and 3 (no revenue group, 7.00),
// and stays made by stay().
class HotelBillTest : public BillTest {
protected:
    void SetUp() override {
        BillTest::SetUp();
        if (!program_)
            return;
        sql("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('05','RESTORAN ANA SALON','B')");
        sql("INSERT INTO GELIRGRUP (KODU,ADI,KDV) VALUES ('01','YIYECEK',10),('02','ICECEK',20)");
        product(1, 10, "01", false);
        product(2, 5, "02", true);
        product(3, 7, "", false);
        agency_ = sql("INSERT INTO ACENTA (KODU,ADI) VALUES ('TUI','TUI') RETURNING ACENTAID")
                      .value()
                      .toInt();
    }
    void product(int id, double price, const QString& group, bool allInclusive) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP,AI,ODENMEZ) VALUES "
            "(?,?,?,'Mamul',?,?,?,0)",
            {id, QString::number(id), QString("Ürün %1").arg(id), price, group,
             allInclusive ? 1 : 0});
    }
    struct Stay {
        QString room;
        int persons = 1;
        double limit = 500;
        QString board = "BB";
        QString kind = "STD";
        QString auth = "";
        QString durum = "I";
        int group = 0; // TKNO
    };
    // RES, CIN and the persons (cards "<room>-<n>", person limit 100 × n); the folio number.
    int stay(const Stay& s) {
        const QDate day = ProgramDate();
        const int mid = sql("INSERT INTO MISAFIR (AD,SOYAD,ADI) VALUES (?,?,?) RETURNING MID",
                            {"Elif", "Şahin " + s.room, "Elif Şahin"})
                            .value()
                            .toInt();
        const int kno =
            sql("INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID,CITARIHI,COUTTARIHI,HLIMITI,PAN,"
                "KONAKLAMA,AUTHCODE,MID,CCTYPE,RGUEST,MUYRUK1,TKNO,COSAATI) VALUES "
                "(?,?,?,?,?,?,?,?,?,?,?,'GOLD',3,'TR',?,?) RETURNING KNO",
                {s.durum, s.room, "ŞAHİN ELİF " + s.room, agency_,
                 SqlDialect::bindDate(day.addDays(-1)), SqlDialect::bindDate(day.addDays(3)),
                 s.limit, s.board, s.kind, s.auth, mid, s.group,
                 SqlDialect::bindDateTime(QDateTime(day.addDays(3), QTime(11, 30)))})
                .value()
                .toInt();
        sql("INSERT INTO CIN (KNO,ODANO,MADI1,ACENTA,HLIMITI,PAN,KONAKLAMA,TKNO) VALUES "
            "(?,?,?,'TUI',?,?,?,?)",
            {kno, s.room, "ŞAHİN ELİF " + s.room, s.limit, s.board, s.kind, s.group});
        for (int n = 1; n <= s.persons; ++n)
            sql("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO,KLIMITI) VALUES (?,?,?,?,?)",
                {kno, n, mid, QString("%1-%2").arg(s.room).arg(n), 100.0 * n});
        return kno;
    }
    void account(int id, const QString& card, const QString& kind, const QString& title,
                 double limit = 1000, double stdDiscount = 0) {
        sql("INSERT INTO CARI (CARIID,KODU,UNVANI,TIP,KARTTURU,KARTNO,KLIMITI,ASIMORAN,STDIND) "
            "VALUES (?,?,?,'CARI',?,?,?,10,?)",
            {id, QString::number(id), title, kind, card, limit, stdDiscount});
    }
    // A saved bill of table 12 with lines of (product, quantity).
    int bill(const QList<QPair<int, double>>& lines, const QTime& opened = QTime(12, 0)) {
        EXPECT_TRUE(fdm->NewBill());
        fdm->tAdisyon.setValue("ASAATI", QDateTime(ProgramDate(), opened));
        for (const auto& [id, quantity] : lines) {
            EXPECT_TRUE(fdm->NewLine(id));
            fdm->tAdsSatir.setValue("ADET", quantity);
            EXPECT_TRUE(fdm->tAdsSatir.post()) << fdm->tAdsSatir.lastError().toStdString();
        }
        fdm->RecomputeBillTotals();
        QString error;
        EXPECT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
        return fdm->billId();
    }
    QVariant header(const char* field) { return fdm->tAdisyon.value(field); }

    int agency_ = 0;
};

} // namespace pos::test
