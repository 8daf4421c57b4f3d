/*
 * Tests TFProgramTarihi::run, which shows the business date window with the current program date
 * in Turkish format. It then asks for confirmation, asks whether to give up (answered no), reports
 * the change and stores the new date.
 */
#include "ui/TFProgramTarihi.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QDateEdit>

namespace pos::test {
namespace {

class TFProgramTarihiTest : public DbTest {};

TEST_P(TFProgramTarihiTest, TheBusinessDateWindowChangesTheDate) {
    // Starts on 1 March 2026, so the window must show it in its Turkish month form.
    ASSERT_TRUE(SetProgramDate(QDate(2026, 3, 1)));
    LoginContext::current().UserCode = QStringLiteral("ADMIN");
    Responder().expectModal("pos::TFProgramTarihi", [&](QObject* window) {
        auto* date = widget<QDateEdit>(window, "DTTarih");
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Program Tarihi");
        EXPECT_EQ(date->date(), QDate(2026, 3, 1));
        EXPECT_TRUE(date->text().contains(QStringLiteral("Mart 2026")))
            << date->text().toStdString();
        date->setDate(QDate(2026, 3, 5));
        tap(window, "BtnDegistir");
        return result(window);
    });
    // Three prompts in order: yes to the change, no to giving up, then the done notice with the
    // new date as dd.MM.yyyy.
    Responder().expectMessage(MessageKind::YesNo, "05.03.2026 olarak değiştirilecektir", true);
    Responder().expectMessage(MessageKind::Confirm, "Vazgeçmek İster misiniz ?", false);
    Responder().expectMessage(MessageKind::Info, "Program tarihi 05.03.2026 olarak değiştirildi");

    EXPECT_TRUE(TFProgramTarihi::run());
    EXPECT_EQ(ProgramDate(), QDate(2026, 3, 5));
}

POS_DB_TEST_SUITE(TFProgramTarihiTest);

} // namespace
} // namespace pos::test
