/*
 * Checks how screens are opened under the rights system. ShowModalChecked and OpenForm refuse or
 * show a screen depending on the login's group, level and stored rights. They drive the screen
 * through GenericScreenAccess calls chosen by the mode argument, then either run it modally or
 * hand it to the main window as a tab. ApplyFormRights turns stored rights into action states on
 * the screen and enabled states on a menu. RecordingScreen logs every call into one static list,
 * which each step clears before it checks, and Responder queues the expected dialogs and messages
 * in the order the code raises them.
 */
#include "auth/ScreenOpening.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace pos::test {
namespace {

class ScreenOpeningTest : public AuthTest {};

// A generic screen stand-in that records what OpenForm asked of it.
class RecordingScreen : public QDialog, public GenericScreenAccess {
public:
    // hasRecords sets what editFirstRecord reports, so passing false makes the filtered edit find
    // nothing. The caption shows up in the refusal messages and as the tab caption.
    explicit RecordingScreen(const QString& caption, bool hasRecords = true)
        : hasRecords_(hasRecords) {
        setWindowTitle(caption);
    }
    void addFilter(const QString& filter) override { calls << "filter " + filter; }
    void startNewRecord() override { calls << "new"; }
    bool editFirstRecord() override {
        calls << "edit";
        return hasRecords_;
    }
    void showPage(int page) override { calls << "page " + QString::number(page); }
    void setActionEnabled(Action action, bool enabled) override {
        calls << QStringLiteral("action %1 %2").arg(int(action)).arg(enabled);
    }
    void setReadOnly(bool readOnly) override {
        calls << QStringLiteral("read-only %1").arg(readOnly);
    }
    // Static, so the record outlives the screen itself, which OpenForm or the tab host may delete.
    // Every RecordingScreen shares this one list, hence the clear() before each checked step.
    static inline QStringList calls;

private:
    bool hasRecords_;
};

TEST_P(ScreenOpeningTest, ScreensOpenOnlyWithTheRight) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.Level = 1;
    login.SecurityOn = true;
    // Answers the modal run as if the user closed the screen with OK, so a screen that is allowed
    // to open returns Accepted.
    const auto modalAccepted = [](QObject*) { return int(QDialog::Accepted); };

    // List page with level 1: allowed; the update page needs level 3.
    Responder().expectModal("", modalAccepted);
    // Level 1 is enough for mode 0 of a generic list, so the screen runs modally.
    EXPECT_EQ(ShowModalChecked(new RecordingScreen("Kurlar"), ScreenKind::GenericList, 0),
              QDialog::Accepted);
    Responder().expectMessage(MessageKind::Info,
                              "KASA Kodlu Grup veya Kullanicinin Kurlar Formunu Acma Yetkisi Yok");
    // Mode 1 of the same screen needs a higher level, so it is refused with the group and caption
    // message and returns Rejected.
    EXPECT_EQ(ShowModalChecked(new RecordingScreen("Kurlar"), ScreenKind::GenericList, 1),
              QDialog::Rejected);
    Responder().expectMessage(MessageKind::Error, "Yetki Seviyeniz 4 ten büyük olmalıdır");
    // The user definitions screen asks for a level above 4 even in mode 0, so level 1 gets an
    // error instead of an info message.
    EXPECT_EQ(ShowModalChecked(new RecordingScreen("Kullanıcı Tanımları"),
                               ScreenKind::UserDefinitions, 0),
              QDialog::Rejected);

    // With the tabbed main window switched off, OpenForm runs screens modally and refuses a low
    // level in the same way.
    WriteParam("Sistem", "MDI Sistem Std Olarak Aktif", "0");
    Responder().expectMessage(MessageKind::Info,
                              "KASA Kodlu Grup veya Kullanıcının Kurlar Formunu Açma Yetkisi Yok");
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar"), ScreenKind::GenericList, 1, false, "A=1"),
              QDialog::Rejected);
    // A non-empty custom refusal setting replaces the generated text, here for ScreenKind::Other
    // as well.
    WriteParam("Sistem", "Ozel Yetkiniz Yok Mesajı", "Yetkiniz yok.");
    Responder().expectMessage(MessageKind::Info, "Yetkiniz yok.");
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar"), ScreenKind::Other, 0, false, ""),
              QDialog::Rejected);

    // Level 3: mode 1 edits the filtered record or starts a new one.
    login.Level = 3;
    RecordingScreen::calls.clear();
    Responder().expectModal("", modalAccepted);
    // Level 3 passes, but this screen has no records, so editFirstRecord fails; OpenForm warns and
    // starts a new record instead.
    Responder().expectMessage(MessageKind::Warning, "yeni kayıt açılacaktır!");
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar", false), ScreenKind::GenericList, 1, true,
                       "KODU='USD'"),
              QDialog::Accepted);
    // The order of calls is checked: the filter first, then the edit attempt, the fallback new
    // record, and page 1 for mode 1.
    EXPECT_EQ(RecordingScreen::calls, (QStringList{"filter KODU='USD'", "edit", "new", "page 1"}));

    // Tabs of the main window when switched on.
    WriteParam("Sistem", "MDI Sistem Std Olarak Aktif", "1");
    QStringList tabs;
    // No existing tab is found, so OpenForm must add one. The stub deletes the screen because the
    // host takes it over.
    MainFormHost().findTab = [](const QString&) { return nullptr; };
    MainFormHost().addTab = [&](QWidget* screen, const QString& caption) {
        tabs << caption;
        delete screen;
    };
    RecordingScreen::calls.clear();
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar"), ScreenKind::GenericList, -1, false, ""),
              QDialog::Accepted);
    EXPECT_EQ(tabs, QStringList{"Kurlar"});
    // Mode -1 without a filter: the filter 1=0 selects no row, a new record is started, and page 1
    // (the mode's absolute value) is shown.
    EXPECT_EQ(RecordingScreen::calls, (QStringList{"filter 1=0", "new", "page 1"}));
    // Another mode adds the filter to the list and shows the page of its absolute value.
    RecordingScreen::calls.clear();
    OpenForm(new RecordingScreen("Kurlar"), ScreenKind::GenericList, -2, false, "A=1");
    // Mode -2 applies the given filter, starts no record and shows page 2.
    EXPECT_EQ(RecordingScreen::calls, (QStringList{"filter A=1", "page 2"}));
    // Restores the default host, so later tests never reach these lambdas, which capture the local
    // tab list.
    MainFormHost() = FormHost{};
}

TEST_P(ScreenOpeningTest, ANewRecordOpensOnlyWithTheAddRight) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.Level = 7;
    login.SecurityOn = true;
    WriteParam("Sistem", "MDI Sistem Std Olarak Aktif", "0");
    // Lists and edits exchange rates, adds none.
    addRights("KASA", "Kurlar", {1, 0, 1, 1, 1, 1, 1, 1, 1});
    RecordingScreen::calls.clear();
    Responder().expectMessage(MessageKind::Info,
                              "KASA Kodlu Grup veya Kullanıcının Kurlar Formunu Açma Yetkisi Yok");
    // Mode -1 starts a new record and so needs the add right, which these rights deny. The refusal
    // comes before any call reaches the screen.
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar"), ScreenKind::GenericList, -1, true, ""),
              QDialog::Rejected);
    EXPECT_TRUE(RecordingScreen::calls.isEmpty());
    Responder().expectModal("", [](QObject*) { return int(QDialog::Accepted); });
    // Mode 1 with a filter only edits, so the same rights let the screen open.
    EXPECT_EQ(OpenForm(new RecordingScreen("Kurlar"), ScreenKind::GenericList, 1, true, "A=1"),
              QDialog::Accepted);
}

TEST_P(ScreenOpeningTest, FormRightsEnableTheScreensActionsAndMenu) {
    LoginContext& login = LoginContext::current();
    login.Level = 2;
    RecordingScreen screen("Stok Kartları");
    QMenu menu;
    for (const char* item : {"Liste", "Ekle", "Sil"})
        menu.addAction(QString::fromLatin1(item))->setEnabled(false);
    RecordingScreen::calls.clear();
    // SecurityOn is still false here, so nothing is applied: there are no screen calls and the
    // menu keeps its disabled items.
    ApplyFormRights("KASA", "Stok Kartları", screen, &menu);
    EXPECT_TRUE(RecordingScreen::calls.isEmpty()) << "the rights system is off";
    EXPECT_FALSE(menu.actions().value(0)->isEnabled());

    login.SecurityOn = true;
    // The rights are stored under the caption with " Menu" appended, while ApplyFormRights is
    // called with the plain caption.
    addRights("KASA", "Stok Kartları Menu", {1, 0, 1, 1, 1, 1, 1, 1, 1});
    ApplyFormRights("KASA", "Stok Kartları", screen, &menu);
    // Add, Edit, Delete, Select, Duplicate, Print, Report, Detail by level 2; no edit: read-only.
    EXPECT_EQ(RecordingScreen::calls,
              (QStringList{"action 0 1", "action 1 0", "action 2 0", "action 3 1", "action 4 1",
                           "action 5 1", "action 6 1", "action 7 1", "read-only 1"}));
    // The middle menu item stays disabled and the other two become enabled, in line with the
    // single zero among the stored rights.
    QList<bool> enabled;
    for (QAction* action : menu.actions())
        enabled << action->isEnabled();
    EXPECT_EQ(enabled, (QList<bool>{true, false, true}));
}

POS_DB_TEST_SUITE(ScreenOpeningTest);

} // namespace
} // namespace pos::test
