// The back-office lists the working screen opens: the audit log from the settings menu, the
// message list when a login finds unread messages.
#include "auth/UserLogin.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "pos/TFMain.h"
#include "tests/support/BillTest.h"
#include "tests/support/WindowDriving.h"

namespace pos::test {
namespace {

class TFMainBackOfficeTest : public BillTest {
protected:
    // Constructing TFMain sets UserLogin::messageList, as the second test asserts. It is cleared
    // before the base teardown so no later test finds it set.
    void BeforeStop() override {
        UserLogin::messageList() = nullptr;
        BillTest::BeforeStop();
    }
};

TEST_P(TFMainBackOfficeTest, TheLogListOpensFromTheSettingsMenuAfterTheSystemPassword) {
    // The system password is stored hashed, and "Log Listesi" asks for it each time.
    WriteParam("Sistem", "Sistem Şifresi", HashPassword("4711"));
    TFMain window(*fdm);
    // A wrong password opens nothing.
    Responder().expectText("Please Enter System Password", QStringLiteral("1"));
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    triggerCaption(&window, "Log Listesi");
    QString caption;
    Responder().expectText("Please Enter System Password", QStringLiteral("4711"));
    Responder().expectModal("pos::TFLog", [&caption](QObject* screen) {
        caption = qobject_cast<QWidget*>(screen)->windowTitle();
        return 0;
    });
    triggerCaption(&window, "Log Listesi");
    EXPECT_EQ(caption, "Log Listesi");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFMainBackOfficeTest, ALoginWithUnreadMessagesOpensTheMessageList) {
    TFMain window(*fdm);
    ASSERT_TRUE(UserLogin::messageList());
    Responder().expectModal("pos::TFMesajListesi", [](QObject* screen) {
        EXPECT_EQ(qobject_cast<QWidget*>(screen)->windowTitle(), "Mesaj Listesi");
        return 0;
    });
    // Calling the hook opens TFMesajListesi, which the expectation closes at once with result 0.
    UserLogin::messageList()();
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFMainBackOfficeTest, RevenueGroupsAreEditedInAGenericScreen) {
    TFMain window(*fdm);
    // TFStdDev opens for revenue groups. A new row is added with code, name and rate and saved,
    // and it must then be found in GELIRGRUP.
    Responder().expectModal("pos::TFStdDev", [](QObject* screen) {
        EXPECT_EQ(qobject_cast<QWidget*>(screen)->windowTitle(), "Gelir Grup Tanımları");
        trigger(screen, "AEkle");
        type(screen, "Edit_KODU", "YI");
        type(screen, "Edit_ADI", "Yiyecek");
        type(screen, "Edit_KDV", "10");
        tap(screen, "BtnKaydet");
        return 0;
    });
    triggerCaption(&window, "Gelir Grup Tanımları");
    EXPECT_EQ(sql("SELECT ADI FROM GELIRGRUP WHERE KODU='YI'").value().toString(), "Yiyecek");
}

POS_DB_TEST_SUITE(TFMainBackOfficeTest);

} // namespace
} // namespace pos::test
