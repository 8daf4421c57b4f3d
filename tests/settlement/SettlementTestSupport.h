/*
 * Provides settlement test fixtures. HotelBillTest seeds a department, two revenue groups, three
 * products and an agency after the base start, and adds helpers that insert stays, accounts and
 * bills of table 12. PaymentTest builds on it with the desks, the outlet folios, a two-person
 * guest stay in room 101 and a 100.00 bill. A test then types payment amounts, closes the bill and
 * reads back the folio and account rows the close wrote. The helpers need AfterStart to have run,
 * since they use the seeded rows and agency_. pay() reopens the bill into fdm's working copy and
 * leaves tAdisyon in edit, so close() comes after it.
 */
#pragma once

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "settlement/BillClosing.h"
#include "settlement/HotelFolios.h"
#include "tests/support/BillTest.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"

#include <QDateTime>
#include <map>

namespace pos::test {

// A hotel beside the bill terminal: department "05" (RESTORAN), revenue groups "01" and "02",
// products 1 (food, 10.00), 2 (soft drink, all-inclusive, 5.00) and 3 (no revenue group, 7.00),
// and stays made by stay().
class HotelBillTest : public BillTest {
protected:
    // The base fixture's start runs first, and the rows below are seeded on top of it.
    void AfterStart() override {
        BillTest::AfterStart();
        sql("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('05','RESTORAN ANA SALON','B')");
        sql("INSERT INTO GELIRGRUP (KODU,ADI,KDV) VALUES ('01','YIYECEK',10),('02','ICECEK',20)");
        product(1, 10, "01", false);
        product(2, 5, "02", true);
        product(3, 7, "", false);
        // stay() writes this generated ACENTAID into each reservation, while CIN names the agency
        // by its code 'TUI'.
        agency_ = sql("INSERT INTO ACENTA (KODU,ADI) VALUES ('TUI','TUI') RETURNING ACENTAID")
                      .value()
                      .toInt();
    }
    // Uses id as both STOKID and KODU and names the product 'Ürün <id>'. allInclusive becomes AI 1
    // or 0, and ODENMEZ is always 0.
    void product(int id, double price, const QString& group, bool allInclusive) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP,AI,ODENMEZ) VALUES "
            "(?,?,?,'Mamul',?,?,?,0)",
            {id, QString::number(id), QString("Ürün %1").arg(id), price, group,
             allInclusive ? 1 : 0});
    }
    // The defaults make a one-person BB stay with a 500 limit, in durum 'I' and outside any group
    // (TKNO 0). Braced initialisation fills the fields in order, so stay({"101", 2, 500, "AI"})
    // sets room, persons, limit and board.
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
        // Dates are relative to the program date: arrival is the day before and departure three
        // days after, with checkout at 11:30, so the program day falls inside the stay.
        const QDate day = ProgramDate();
        // One guest record serves every person of the stay. The surname carries the room, for
        // example 'Şahin 101', so guests of different rooms differ.
        const int mid = sql("INSERT INTO MISAFIR (AD,SOYAD,ADI) VALUES (?,?,?) RETURNING MID",
                            {"Elif", "Şahin " + s.room, "Elif Şahin"})
                            .value()
                            .toInt();
        // RES and CIN get the same room, name, limit, board, kind and group, and CIN is keyed by
        // the KNO generated here.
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
        // Room 101 with two persons gets cards '101-1' (limit 100) and '101-2' (limit 200). With
        // persons 0 the loop writes no REZKISI row.
        for (int n = 1; n <= s.persons; ++n)
            sql("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO,KLIMITI) VALUES (?,?,?,?,?)",
                {kno, n, mid, QString("%1-%2").arg(s.room).arg(n), 100.0 * n});
        return kno;
    }
    // Puts card into KARTNO and kind into KARTTURU. TIP is always 'CARI', ASIMORAN always 10 and
    // KODU is the id as text.
    void account(int id, const QString& card, const QString& kind, const QString& title,
                 double limit = 1000, double stdDiscount = 0) {
        sql("INSERT INTO CARI (CARIID,KODU,UNVANI,TIP,KARTTURU,KARTNO,KLIMITI,ASIMORAN,STDIND) "
            "VALUES (?,?,?,'CARI',?,?,?,10,?)",
            {id, QString::number(id), title, kind, card, limit, stdDiscount});
    }
    // A saved bill of table 12 with lines of (product, quantity), opened at noon.
    int bill(const QList<QPair<int, double>>& lines, const QTime& opened = QTime(12, 0)) {
        return billWith(lines, opened);
    }
    // The same instead of the open bill the table has: a table takes one open bill.
    int billInstead(int replaced, const QList<QPair<int, double>>& lines,
                    const QTime& opened = QTime(12, 0)) {
        // The bill view is closed first so fdm holds no copy of the removed bill. The lines in
        // ADSSATIR are then deleted before their ADISYON header.
        fdm->CloseBillView();
        sql("DELETE FROM ADSSATIR WHERE FISCOUNTER=?", {replaced});
        sql("DELETE FROM ADISYON WHERE FISCOUNTER=?", {replaced});
        return billWith(lines, opened);
    }
    // Reads from the bill loaded in fdm's working copy, not from the stored row.
    QVariant header(const char* field) { return fdm->tAdisyon.value(field); }
    // The cash and card desks, two card types and the outlets' cash and staff folios.
    void desksAndFolios() {
        // '092' and '91' have no group and act as desks. 'K1' and 'K2' carry GRUBU 'KK', which
        // makes them card types.
        sql("INSERT INTO DEPART (KODU,ADI,TUR,GRUBU) VALUES ('092','POS KASA','K',NULL),"
            "('91','KREDI KARTI','K',NULL),('K1','VISA','K','KK'),('K2','AMEX','K','KK')");
        QString error;
        // In a void helper a failing ASSERT_TRUE only returns from the helper, so the calling test
        // goes on. The streamed error text says why it failed.
        ASSERT_TRUE(EnsureHotelFoliosOn(db(), RequiredHotelFolios(), &error))
            << error.toStdString();
    }

    // Stays 0 until AfterStart stores the agency's generated id.
    int agency_ = 0;
};

// A bill of 100.00 (8 × 10.00 food, 4 × 5.00 drink) on table 12 for the guest of room 101,
// with the outlets' cash folio, the desks and two card types.
class PaymentTest : public HotelBillTest {
protected:
    // The order matters: the desks and folios must exist before the folio lookups, and the bill
    // comes last.
    void AfterStart() override {
        HotelBillTest::AfterStart();
        desksAndFolios();
        // Finds the outlet folios by their room codes, 'T9999' for cash and 'TPERSONEL' for staff,
        // so this must follow desksAndFolios().
        cashFolio = sql("SELECT KNO FROM CIN WHERE ODANO='T9999'").value().toInt();
        staffFolio = sql("SELECT KNO FROM CIN WHERE ODANO='TPERSONEL'").value().toInt();
        guestFolio = stay({"101", 2, 5000});
        // Points the department-05 bill printer at the listener, so prints sent during a close
        // reach it.
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", printer.address());
        // 8 × 10.00 + 4 × 5.00 makes the 100.00 total.
        id = bill({{1, 8}, {2, 4}});
    }
    // The payer and the amounts typed on the payment screen.
    void pay(double cash, double card, double credit, int folio = 0, const QString& cardType = {}) {
        // A folio of 0 means the guest folio of room 101. MODANO and FKISINO are always '101' and
        // '1', whatever folio is given.
        sql("UPDATE ADISYON SET TUR='SATIS',MKNO=?,FKISINO='1',MODANO='101' WHERE FISCOUNTER=?",
            {folio ? folio : guestFolio, id});
        // The bill is reopened after the UPDATE so the working copy carries the new payer. A
        // failure here ends only pay(), not the test.
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        // No post follows: the typed amounts stay unposted in the working copy for close().
        fdm->tAdisyon.edit();
        fdm->tAdisyon.setValue("ONAKIT", cash);
        fdm->tAdisyon.setValue("OKK", card);
        fdm->tAdisyon.setValue("OACIK", credit);
        fdm->tAdisyon.setValue("KKTURU", cardType);
    }
    bool close(const QString& cardType = "K1") {
        // The card-type picker is replaced by a lambda that returns cardType, so a close that asks
        // for a card type opens no window. CloseBill's result then passes through Finish.
        BillCloseOptions options;
        options.chooseCardType = [cardType] { return cardType; };
        return Finish(CloseBill(*fdm, options));
    }
    // COALESCE makes a folio with no rows give 0. The default filter counts only revenue lines,
    // and where is pasted into the SQL as text.
    double folioSum(int folio, const QString& where = "GELIRGRUBU IS NOT NULL") {
        return sql("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE FOLYONO=? AND " + where,
                   {folio})
            .value()
            .toDouble();
    }
    // Payment rows (no revenue group) by desk.
    std::map<QString, double> payments() {
        // Sums the cash folio's rows per DEPT, so two '092' rows of 30 and 20 give {'092': 50}.
        std::map<QString, double> byDesk;
        for (const QVariantList& row :
             sql("SELECT DEPT,BORC FROM FOLYOISL WHERE GELIRGRUBU IS NULL AND FOLYONO=?",
                 {cashFolio})
                 .rows)
            byDesk[row[0].toString()] += row[1].toDouble();
        return byDesk;
    }
    // Counts the folio and account rows tied to this bill; 0 means the close wrote nothing.
    int rowsOfClose() {
        return sql("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?", {id}).value().toInt() +
               sql("SELECT COUNT(*) FROM CARIISL WHERE ADISYONID=?", {id}).value().toInt();
    }
    void expectOpen() {
        EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(),
                  "12");
        // COALESCE turns a NULL FISNO into 0, so one comparison covers both the unset and the zero
        // case.
        EXPECT_EQ(sql("SELECT COALESCE(FISNO,0) FROM ADISYON WHERE FISCOUNTER=?", {id}).value(), 0);
        EXPECT_EQ(rowsOfClose(), 0);
        ASSERT_TRUE(fdm->hasBill());
        EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "12") << "shown as stored";
    }

    // Receives the bill prints; AfterStart writes its address as the department-05 printer.
    PrinterListener printer;
    // All are 0 until AfterStart. id is the bill that every helper here works on.
    int cashFolio = 0, staffFolio = 0, guestFolio = 0, id = 0;
};

} // namespace pos::test
