// Every window of the POS screens on the demo restaurant, at the terminals' screen sizes: nothing
// lies outside the window or under another control, and every caption fits.
#include "pos/MenuPage.h"
#include "pos/TFAListe.h"
#include "pos/TFEk.h"
#include "pos/TFMain.h"
#include "pos/TFMasaIslem.h"
#include "pos/TFSalonMasaGarson.h"
#include "pos/TableMapView.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

#include "core/ParamStore.h"
#include "platform/ScriptedResponder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace pos::test {
namespace {

// Runs on the demo restaurant; mainWindow() logs a waiter in, and expectFit() gathers every layout
// fault at every terminal size into one expectation.
class PosWindowSizesTest : public DemoTerminal {
protected:
    // The working screen after a waiter's PIN at the terminal login.
    std::unique_ptr<TFMain> mainWindow() {
        // The terminal's auto-opened department is written before TFMain is constructed.
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
        auto window = std::make_unique<TFMain>(*fdm);
        // The scripted answer must be registered before Open(), which shows the login modal. It
        // presses Btn1 four times for the PIN 1111, sends Enter on ESifre and returns the dialog's
        // own result.
        Responder().expectModal("pos::TFTSLogin", [](QObject* login) {
            for (const QChar digit : QStringLiteral("1111"))
                login->findChild<QPushButton*>(QStringLiteral("Btn") + digit)->click();
            QTest::keyClick(login->findChild<QLineEdit*>("ESifre"), Qt::Key_Return);
            return qobject_cast<QDialog*>(login)->result();
        });
        window->Open();
        return window;
    }
    void expectFit(QWidget* window, const QString& name,
                   const std::function<void(const QSize&)>& atSize = {}) {
        // atSize runs at each screen size for checks beyond the generic fit. All faults are joined
        // one per line, so a failure lists them together rather than stopping at the first.
        const QStringList faults = FaultsAtTerminalSizes(window, name, atSize);
        EXPECT_TRUE(faults.isEmpty())
            << name.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
};

TEST_F(PosWindowSizesTest, TheTableMapShowsEveryTableOrScrollsToItWithAFingerSizedBar) {
    const std::unique_ptr<TFMain> window = mainWindow();
    ASSERT_EQ(window->MR->currentIndex(), TFMain::MasaPage);
    // At least ten tables, so the per-table check below has something to prove.
    ASSERT_GE(window->tableMap()->entries().size(), 10u);
    // The demo's salon is six tables wide: all of them in view without scrolling sideways.
    expectFit(window.get(), "TFMain-masa", [&window](const QSize& screen) {
        const QWidget* view = window->findChild<QScrollArea*>("TableMapScroll")->viewport();
        for (const TableMapEntry& table : window->tableMap()->entries()) {
            const TableIcon* icon = window->tableMap()->icon(table.table);
            // Each icon's rectangle is mapped into viewport coordinates; lying inside the
            // viewport's rect means it is visible without scrolling at this size.
            const QRect shown(icon->mapTo(view, QPoint(0, 0)), icon->size());
            EXPECT_TRUE(view->rect().contains(shown)) << screen.width() << "x" << screen.height()
                                                      << ": table " << table.table.toStdString();
        }
    });
}

TEST_F(PosWindowSizesTest, TheMenuPageWithALongBillKeepsItsButtonsOnTheScreen) {
    const std::unique_ptr<TFMain> window = mainWindow();
    // Twenty-five lines test the menu page with a long bill list.
    billWithLines(25);
    window->ShowWorkPage();
    ASSERT_EQ(window->MR->currentIndex(), TFMain::MenuPageIndex);
    expectFit(window.get(), "TFMain-menu");
}

TEST_F(PosWindowSizesTest, TheWaiterPageFits) {
    const std::unique_ptr<TFMain> window = mainWindow();
    billWithLines(2);
    // The waiter page is selected by index directly, with a two-line bill open.
    window->MR->setCurrentIndex(TFMain::GarsonPage);
    expectFit(window.get(), "TFMain-garson");
}

TEST_F(PosWindowSizesTest, TheTableDialogFits) {
    TFMasaIslem dialog(*fdm, freeTable());
    expectFit(&dialog, "TFMasaIslem");
}

TEST_F(PosWindowSizesTest, TheBillChooserFits) {
    const QString table = freeTable();
    // Three split bills /1, /2 and /3 of one free table. Each FISCOUNTER is computed as the
    // current maximum plus one inside its insert, so every row gets a new number.
    for (const QString& part : {QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3")})
        value("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM) VALUES "
              "((SELECT COALESCE(MAX(FISCOUNTER),0)+1 FROM ADISYON),'01',?,2,'AYSE',450)",
              {table + part});
    TFAListe dialog(*fdm, "01", table);
    ASSERT_EQ(dialog.bills().size(), 3u);
    expectFit(&dialog, "TFAListe");
}

TEST_F(PosWindowSizesTest, TheExtraRequestWindowFits) {
    billWithLines(1);
    TFEk dialog(*fdm);
    expectFit(&dialog, "TFEk");
}

TEST_F(PosWindowSizesTest, TheSalonAndWaiterDefinitionsFit) {
    TFSalonMasaGarson dialog;
    // The dialog must be ready first, so the fit is measured on a loaded dialog.
    ASSERT_TRUE(dialog.isReady());
    expectFit(&dialog, "TFSalonMasaGarson");
}

} // namespace
} // namespace pos::test
