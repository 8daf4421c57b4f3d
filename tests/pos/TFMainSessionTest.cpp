// A waiter's screen on the demo restaurant: no SQL on the status bar, logging out back to the
// terminal login, and table placement only for a group given the placement right.
#include "core/CoreSettings.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/StatementLogger.h"
#include "core/TFSDM.h"
#include "pos/TFMain.h"
#include "pos/TableMapView.h"
#include "tests/pos/TFMainLogin.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QCheckBox>
#include <QFile>
#include <QMenuBar>

namespace pos::test {
namespace {

class TFMainSessionTest : public DemoTerminal {
protected:
    void logIn(const QString& card) {
        Responder().expectModal("pos::TFTSLogin", [card](QObject* login) {
            tapDigits(login, card);
            press(login, "ESifre", Qt::Key_Return);
            return result(login);
        });
    }
    static QString traced() {
        QFile file(StatementTraceFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(TFMainSessionTest, AWaiterSeesNoSqlLogsOutAndOnlyAChiefPlacesTables) {
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
    QFile::remove(StatementTraceFile());
    program->module().SqlTraceOn = true; // as "Sistem"/"SQL İzleme Dosyası Aktif" switches it
    TFMain window(*fdm);
    OpenMainWindowWithCard(window, "1111", {1024, 768});
    ASSERT_EQ(LoginContext::current().WaiterCode, "AYSE");
    EXPECT_GT(LoginContext::current().Level, 5) << "a waiter without a user row: level 7";
    auto* placement = widget<QCheckBox>(&window, "CbYerlestirmeModu");
    ASSERT_TRUE(placement);
    EXPECT_FALSE(placement->isVisible());
    EXPECT_EQ(value("SELECT YETKIVAR FROM GARSONGRUPYETKI WHERE ISLEMADI='MASA YERLESTIRME' AND "
                    "GGRUPID=?",
                    {LoginContext::current().WaiterGroupId})
                  .toInt(),
              0);
    // A bill on screen keeps the waiter in: the button is on the table map only.
    Responder().expectModal("pos::TFMasaIslem", [](QObject* dialog) {
        choose(dialog, "CbKisi", "2");
        choose(dialog, "CbGarson", "AYSE", Qt::MatchStartsWith);
        tap(dialog, "BtnYeniCek");
        return result(dialog);
    });
    window.tableMap()->icon(freeTable())->click();
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_FALSE(widget<QWidget>(&window, "BtnOturumuKapat")->isVisible());
    tap(&window, "BtnVazgec"); // a bill without lines goes without a question
    ASSERT_FALSE(fdm->hasBill());
    SaveScreenshot(&window, "session-waiter");

    // The statements went to the trace file, none to the screen.
    EXPECT_TRUE(traced().contains("SELECT")) << "the trace is on for level 7";
    for (const QString& status : Responder().statusTexts())
        EXPECT_FALSE(status.contains("SELECT") || status.contains("INSERT") ||
                     status.contains("FROM "))
            << status.toStdString();

    // "Oturumu Kapat": the terminal login again; the chief gets the menu and the placement box.
    logIn("9999");
    tap(&window, "BtnOturumuKapat");
    EXPECT_EQ(LoginContext::current().WaiterCode, "SEF");
    EXPECT_TRUE(window.menuBar()->isVisible());
    ASSERT_TRUE(placement->isVisible());
    placement->click();
    EXPECT_TRUE(window.tableMap()->placementMode());
    SaveScreenshot(&window, "session-chief-placing");
    placement->click();
    EXPECT_FALSE(window.tableMap()->placementMode());

    // A right taken away meanwhile refuses the tick.
    program->module().DB.exec("UPDATE GARSONGRUPYETKI SET YETKIVAR=0 WHERE "
                              "ISLEMADI='MASA YERLESTIRME'");
    Responder().expectMessage(MessageKind::Info, "Masa Yerleştirme Yetkiniz Yok.");
    placement->click();
    EXPECT_FALSE(placement->isChecked());
    EXPECT_FALSE(window.tableMap()->placementMode());

    // Back to a waiter: the box goes.
    logIn("2222");
    tap(&window, "BtnOturumuKapat");
    EXPECT_EQ(LoginContext::current().WaiterCode, "MEHMET");
    EXPECT_FALSE(placement->isVisible());
    EXPECT_FALSE(window.menuBar()->isVisible());
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(", ").toStdString();
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
    program->module().SqlTraceOn = false;
}

} // namespace
} // namespace pos::test
