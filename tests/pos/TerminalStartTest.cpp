/*
 * Checks the three start-up steps of a terminal. PrepareTerminal, run before the login, resets the
 * currency rates and writes the report files and departments. FinishTerminalStart, run after it,
 * reports products without a revenue group, makes the hotel folios and sets the ADSONODEME
 * parameter. AskForZReport offers the Z report when the program date is behind. Confirm questions
 * are counted through the Responder.
 */
#include "pos/TerminalStart.h"

#include "core/ParamStore.h"
#include "platform/FixedClock.h"
#include "printing/ReportLayouts.h"
#include "tests/support/BillTest.h"

#include <QFileInfo>

namespace pos::test {
namespace {

class TerminalStartTest : public BillTest {
protected:
    // Counts every Confirm message recorded so far, so a test compares the counts before and after
    // a call.
    qsizetype asked() const { return Responder().messages(MessageKind::Confirm).size(); }
    // Counts the CIN rows whose ODANO is 'T9999' or 'TPERSONEL'.
    int folios() {
        return sql("SELECT COUNT(*) FROM CIN WHERE ODANO IN ('T9999','TPERSONEL')").value().toInt();
    }
};

TEST_P(TerminalStartTest, BeforeTheLoginTheRatesStartAtOneAndTheDesignsAndDepartmentsAreMade) {
    // DEPART is emptied first, so the four TUR 'B' rows counted afterwards can only come from
    // PrepareTerminal.
    sql("DELETE FROM DEPART");
    PosState::current().BillUsdRate = 32.5;
    PosState::current().BillEuroRate = 35.25;
    PrepareTerminal();
    EXPECT_EQ(PosState::current().BillUsdRate, 1.0);
    EXPECT_EQ(PosState::current().BillEuroRate, 1.0);
    EXPECT_TRUE(QFileInfo::exists(program().path("Tsr/ADISYON.RPF")));
    for (const QString& layout : DefaultLayoutNames())
        EXPECT_TRUE(QFileInfo::exists(program().path("FR3/" + layout))) << layout.toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM DEPART WHERE TUR='B'").value().toInt(), 4);
}

TEST_P(TerminalStartTest, AfterTheLoginProductsWithoutRevenueGroupAreToldAndHotelFoliosMade) {
    // Mercimek and Pilav are MAMUL with an empty and a NULL GGRUP and are listed, giving a count
    // of 2. Kola is TICARI and is not listed although its group is empty, and Köfte has a group.
    sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP,AI,ODENMEZ) VALUES "
        "(1,'1','Mercimek','MAMUL',10,'',0,0),(2,'2','Pilav','MAMUL',8,NULL,0,0),"
        "(3,'3','Kola','TICARI',5,'',0,0),(4,'4','Köfte','MAMUL',20,'01',0,0)");
    const struct {
        const char* mode; // "Entegrasyon"/"Otel/Restoran/Uye (0/1/2)"
        int folios;       // the outlets' cash and staff folios after the start
    } cases[] = {{"1", 0}, {"0", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // CIN and the parameter are reset, so each case starts alike; after the start the
        // parameter reads "1".
        sql("DELETE FROM CIN");
        WriteParam("Sistem", "ADSONODEME Tablosu Olusturuldu", "0");
        PosState::current().IntegrationMode = c.mode;
        Responder().expectMessage(MessageKind::Big,
                                  "Gelir Grubu Tanımsız Urunler Var Adet :2 Mercimek Pilav");
        FinishTerminalStart(*fdm);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
        EXPECT_EQ(folios(), c.folios);
        EXPECT_EQ(ReadParam("Sistem", "ADSONODEME Tablosu Olusturuldu", "0"), "1");
    }
}

TEST_P(TerminalStartTest, OutsideHotelModeABusinessDateBehindTodayOffersTheZReport) {
    const QDate today(2026, 3, 5);
    Clock::install(std::make_unique<FixedClock>(QDateTime(today, QTime(9, 0))));
    const struct {
        const char* name;
        const char* mode;
        int daysBehind;
        bool answer;
        bool asked, wanted;
    } cases[] = {
        {"hotel mode ends its day otherwise", "0", 1, true, false, false},
        {"the business date is today", "1", 0, true, false, false},
        {"a day behind, the Z report wanted", "1", 1, true, true, true},
        {"two days behind, not now", "2", 2, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The program date is set to today minus daysBehind. Mode "0" is never asked; the other
        // modes are asked only when the date is behind, and the answer given is what AskForZReport
        // returns.
        ASSERT_TRUE(SetProgramDate(today.addDays(-c.daysBehind)));
        PosState::current().IntegrationMode = c.mode;
        const qsizetype before = asked();
        if (c.asked)
            Responder().expectMessage(MessageKind::Confirm,
                                      "Program tarihi " +
                                          today.addDays(-c.daysBehind).toString("dd.MM.yyyy") +
                                          " Yenilemek İçin Z Raporu Almak İster misiniz ?",
                                      c.answer);
        EXPECT_EQ(AskForZReport(), c.wanted);
        // Exactly one Confirm is added when a question is expected, and none otherwise.
        EXPECT_EQ(asked() - before, c.asked ? 1 : 0);
    }
}

POS_DB_TEST_SUITE(TerminalStartTest);

} // namespace
} // namespace pos::test
