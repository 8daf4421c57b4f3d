/*
 * Drives the user login window through TFLogin::run with a queued modal handler. A password with a
 * trailing blank is refused, closing without a login is ignored, and the correct password logs in
 * and replaces the stored clear password with a hash. Cancelling twice with confirmation ends the
 * program through the halt hook, which the fixture counts.
 */
#include "auth/TFLogin.h"
#include "core/LoginContext.h"
#include "core/PasswordHash.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace pos::test {
namespace {

class TFLoginTest : public AuthTest {
protected:
    void AfterStart() override {
        AuthTest::AfterStart();
        // Replaces the process halt with a counter, so a cancelled login can be observed without
        // ending the test run.
        TFSDM::haltProcess() = [this] { ++halts_; };
    }
    int halts_ = 0;
};

TEST_P(TFLoginTest, TheLoginWindowLogsInAndUpgradesAClearPassword) {
    sql(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,DIL) VALUES (?,?,?,?,?)"),
        {"MEHMET", "Mehmet Can", "1234", 4, "EN"});
    LoginContext::current().UserCode = "MEHMET";
    Responder().expectMessage(MessageKind::Error, "Wrong User Password !");
    Responder().expectModal("pos::TFLogin", [&](QObject* window) {
        auto* code = widget<QLineEdit>(window, "EUserKodu");
        EXPECT_EQ(code->text(), "MEHMET") << "the previous user is proposed";
        EXPECT_EQ(widget<QLineEdit>(window, "ESifre")->echoMode(), QLineEdit::Password);
        // Leaving the code field loads the user's language, so DBLLang shows EN before any
        // password is typed.
        Q_EMIT code->editingFinished();
        EXPECT_EQ(widget<QComboBox>(window, "DBLLang")->currentText(), "EN");
        // The trailing blank makes the password wrong, because passwords are matched exactly.
        typeKeys(window, "ESifre", "1234 ");
        tap(window, "BtnOk");
        EXPECT_EQ(result(window), QDialog::Rejected);
        // Closing without a login is swallowed.
        EXPECT_FALSE(qobject_cast<QWidget*>(window)->close());
        type(window, "ESifre", "1234");
        tap(window, "BtnOk");
        return result(window);
    });
    EXPECT_TRUE(TFLogin::run());
    EXPECT_EQ(halts_, 0);
    const QString stored = this->stored("USER", "SIFRESI", "KODU", "MEHMET");
    EXPECT_TRUE(VerifyPassword(stored, "1234")) << "stored as a hash now";
    EXPECT_NE(stored, "1234");
    EXPECT_EQ(LoginContext::current().UserPasswordHash, stored);
    EXPECT_EQ(LoginContext::current().Language, "EN");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFLoginTest, CancelAsksAndEndsTheProgram) {
    // The first confirmation is answered no, so the window stays open; the second is answered yes
    // and ends the program.
    Responder().expectMessage(MessageKind::Confirm, "Program Kapanacaktır ; Emin misiniz ?", false);
    Responder().expectMessage(MessageKind::Confirm, "Program Kapanacaktır ; Emin misiniz ?", true);
    Responder().expectModal("pos::TFLogin", [&](QObject* window) {
        tap(window, "BtnCancel");
        EXPECT_EQ(result(window), QDialog::Rejected);
        tap(window, "BtnCancel");
        return result(window);
    });
    EXPECT_FALSE(TFLogin::run());
    EXPECT_EQ(halts_, 1);
}

POS_DB_TEST_SUITE(TFLoginTest);

} // namespace
} // namespace pos::test
