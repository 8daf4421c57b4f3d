/*
 * Gives each table test the login department "01", the waiter name "Ali", no current table and a
 * fixed clock, all set after the base start. The clock is removed again before the base stops. The
 * helpers write rows straight through sql(), and bill ids come from a per-fixture counter rather
 * than from the database, so a test knows each id in advance. count and tableState read the
 * results back.
 */
#pragma once

#include "auth/CardIdentity.h"
#include "core/LoginContext.h"
#include "core/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"

#include <memory>

namespace pos::test {

// Database tests of the table service: department "01", waiter "G1", a fixed clock, the POS
// data module, and helpers that write tables, bills and waiters as other terminals would.
class TableTest : public BillTest {
protected:
    // Bills take this date, and with the default opening time of 20:30 each one has been open for
    // 1:15 at 21:45.
    static QDateTime now() { return QDateTime(QDate(2026, 12, 13), QTime(21, 45)); }

    void AfterStart() override {
        BillTest::AfterStart();
        LoginContext& login = LoginContext::current();
        login.DepartmentCode = "01";
        login.WaiterName = "Ali";
        PosState::current().CurrentTable.clear();
        Clock::install(std::make_unique<FixedClock>(now()));
    }
    // The clock is removed before the base stops, the reverse of the start order.
    void BeforeStop() override {
        Clock::install(nullptr);
        BillTest::BeforeStop();
    }

    // By default a table has 4 seats, state 0 and department "01".
    void table(const QString& number, int seats = 4, int state = 0, const QString& note = {},
               const QString& salon = {}, const QString& department = "01", int x = 0, int y = 0) {
        sql("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,ACIKLAMA,MASAGRUP,XPOS,YPOS) VALUES "
            "(?,?,?,?,?,?,?,?)",
            {department, number, seats, state, note, salon, x, y});
    }
    // An open (or, with a "Z" number, closed) bill as another terminal saved it.
    int bill(const QString& number, int persons = 2, const QString& waiter = "G1", double total = 0,
             const QString& department = "01", const QString& name = {},
             const QString& owner = "K1", const QTime& opened = QTime(20, 30)) {
        // Ids count up from 1000001 within one fixture, so repeated calls never collide.
        const int id = ++lastBill_;
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM,ADISYONNO,"
            "YETKILIKODU,ASAATI,TUR) VALUES (?,?,?,?,?,?,?,?,?,'SATIS')",
            {id, department, number, persons, waiter, total, name, owner,
             SqlDialect::bindDateTime(QDateTime(now().date(), opened))});
        return id;
    }
    // Adds one unit at 10 with YAZ 0; sent goes to SIP.
    void line(int billId, int product = 1, int sent = 0) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ) VALUES "
            "(?,?,1,10,?,0)",
            {billId, product, sent});
    }
    // The product code is its id as text, and its name is "Ürün" followed by the id.
    void product(int id, double price) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) VALUES "
            "(?,?,?,'Mamul',?,'YY')",
            {id, QString::number(id), QString("Ürün %1").arg(id), price});
    }
    void waiter(const QString& code, const QString& name, const QString& card,
                const QString& departments = {}, const QString& level = {}) {
        // With an empty card GSIFRE stays null; otherwise it holds WaiterSecretHash of the card,
        // which a card typed later in a test is compared against.
        sql("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU,GYETKI,GGRUPID) VALUES (?,?,?,?,?,0)",
            {code, name, card.isEmpty() ? QString() : WaiterSecretHash(card), departments, level});
    }
    int count(const QString& table, const QString& where = "1=1", const QVariantList& p = {}) {
        // The table name and condition are pasted into the text, and only the values in p are
        // bound.
        return sql(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), p)
            .value()
            .toInt();
    }
    // Looks only at department "01".
    int tableState(const QString& number) {
        return sql("SELECT STATU FROM MASALAR WHERE MASANO=? AND DEPART='01'", {number})
            .value()
            .toInt();
    }

private:
    int lastBill_ = 1000000;
};

} // namespace pos::test
