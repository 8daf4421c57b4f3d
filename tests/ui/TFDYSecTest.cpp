/*
 * Tests the TFDYSec database chooser through TFDYSec::choose(). Each test first queues its answers
 * on the Responder: the system-password text prompt, a handler for the modal window, and the
 * messages that follow. It then calls choose(), which shows those prompts in turn. The modal
 * handler works the window's widgets and returns the dialog result. Afterwards the tests check the
 * database ini file, ParamCache and LoginContext, and most confirm that every queued expectation
 * was used. POS_DB_TEST_SUITE runs the main suite per backend, while the server-only suite runs on
 * PostgreSQL and drops any database it made in BeforeStop.
 */
#include "ui/TFDYSec.h"
#include "core/DatabaseOperations.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/schema/DatabaseFactory.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace pos::test {
namespace {

// The exact YesNo question choose() asks once a file or database is picked; %1 takes the chosen
// name, e.g. arg("SUBE2.db"), and \r splits it into two lines.
const QString kChoiceQuestion = QStringLiteral(
    "Açılıştaki Varsayılan Olarak Seçilen Şirket : %1\rTüm Kullanıcılar Sisteme Tekrar "
    "Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");

// Returns the first column of the current row, or an empty string when nothing is current, so a
// comparison fails instead of dereferencing null.
QString currentRow(const QTreeWidget* list) {
    return list->currentItem() ? list->currentItem()->text(0) : QString();
}

// Same as the tree version for a flat list: empty when no item is current.
QString currentRow(const QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
}

// Caption of the text prompt the Responder answers with the system password.
const QString kSystemPasswordCaption = QStringLiteral("Please Enter System Password");

class TFDYSecTest : public DbTest {
protected:
    // The window opens after the system password.
    void expectSystemPassword() {
        // Stores only the hash of "2468"; the Responder types the plain text, so choose() must
        // hash the answer to match it.
        WriteParam("Sistem", "Sistem Şifresi", HashPassword(QStringLiteral("2468")));
        Responder().expectText(kSystemPasswordCaption, QStringLiteral("2468"));
    }
    // A second company file beside the one in use.
    void addCompanyFile() {
        QString error;
        // ASSERT_TRUE inside a void helper returns from the helper only, and the factory's error
        // text is printed on failure.
        ASSERT_TRUE(DatabaseFactory::createFile(program().path(QStringLiteral("DB/SUBE2.db")),
                                                DatabaseRole::Main, &error))
            << error.toStdString();
    }
};

TEST_P(TFDYSecTest, OpensOnTheDatabaseInUseAndChoosesAFile) {
    addCompanyFile();
    // The window opens on the page that matches the backend: page 1 with the server radio on
    // PostgreSQL, page 0 for a file database.
    const bool server = GetParam() == Backend::PostgreSQL;
    expectSystemPassword();
    // The handler runs while the window is modal; the int it returns is taken as the dialog
    // result.
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        auto* pages = widget<QStackedWidget>(window, "Pages");
        auto* serverRadio = widget<QRadioButton>(window, "RGDBServer");
        auto* files = widget<QListWidget>(window, "FileList");
        auto* databases = widget<QTreeWidget>(window, "DBList");
        EXPECT_EQ(pages->currentIndex(), server ? 1 : 0);
        EXPECT_EQ(serverRadio->isChecked(), server);
        EXPECT_EQ(widget<QLineEdit>(window, "ESQLServerPsd")->echoMode(), QLineEdit::Password);
        if (server) {
            const ConnectionTarget pg = TestServer();
            // The name field joins host and port, e.g. host "localhost" with port 5432 shows
            // "localhost:5432".
            EXPECT_EQ(widget<QLineEdit>(window, "ESQLServerName")->text(),
                      pg.host + ':' + QString::number(pg.port));
            EXPECT_EQ(widget<QLineEdit>(window, "ESQLServerUser")->text(), pg.user);
            // Never the stored password; the list below was loaded with it all the same.
            EXPECT_TRUE(widget<QLineEdit>(window, "ESQLServerPsd")->text().isEmpty());
            // The list is loaded with the database in use as the current row.
            EXPECT_EQ(currentRow(databases), program().target().database);
        } else {
            // On the file backend the file in use is the current row.
            EXPECT_EQ(currentRow(files), "ZELVORI.db");
        }
        // The radios switch pages both ways, whatever page the window opened on.
        tap(window, "RGDBServer");
        EXPECT_EQ(pages->currentIndex(), 1);
        tap(window, "RGDBFile");
        EXPECT_EQ(pages->currentIndex(), 0);
        // Picks the second company file on the file page even on PostgreSQL, so posting switches
        // the program to a file database.
        touchRow(files, QStringLiteral("SUBE2.db"));
        EXPECT_EQ(currentRow(files), "SUBE2.db");
        tap(window, "BtnPost");
        return result(window);
    });
    // Answering true to the question is what lets choose() write the ini file.
    Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg("SUBE2.db"), true);

    EXPECT_TRUE(TFDYSec::choose());
    // "0" under SQL Server 2000 marks the file backend; the file is stored relative to the program
    // folder.
    EXPECT_EQ(program().databaseIni("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(program().databaseIni("Hotel", "Veri Tabanı Dosyası"), "DB/SUBE2.db");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFDYSecTest, OpensOnlyAfterTheSystemPasswordAndEmptiesTheSettingsCache) {
    WriteParam("Sistem", "Sistem Şifresi", HashPassword(QStringLiteral("2468")));
    // Raw bytes, so any write at all to the ini file is caught, not just changed values.
    const QByteArray iniBefore = program().databaseIniBytes();
    // A wrong password or none: no window (an unscripted one would fail the test).
    for (const std::optional<QString>& typed :
         {std::optional<QString>(QStringLiteral("1357")), std::optional<QString>()}) {
        SCOPED_TRACE(typed ? "wrong password" : "cancelled");
        Responder().expectText(kSystemPasswordCaption, typed);
        // Both refusals show the same rights message and no window; an unexpected window would
        // fail the test.
        Responder().expectMessage(MessageKind::Info, "Bu İşlemi Yapmak İçin Yetkiniz Yok !");
        EXPECT_FALSE(TFDYSec::choose());
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    EXPECT_EQ(program().databaseIniBytes(), iniBefore);

    // The right one opens it; the settings read meanwhile are read again after it.
    ParamCache::instance().add(QStringLiteral("Sistem"), QStringLiteral("Bir Ayar"), "eski");
    expectSystemPassword();
    bool shown = false;
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        shown = true;
        // Cancelling still counts as opened, so the cache is cleared even though choose() returns
        // false.
        tap(window, "BtnCancel");
        return result(window);
    });
    EXPECT_FALSE(TFDYSec::choose());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ParamCache::instance().find(QStringLiteral("Sistem"), QStringLiteral("Bir Ayar")));
}

TEST_P(TFDYSecTest, CancelWritesNothing) {
    addCompanyFile();
    const QByteArray iniBefore = program().databaseIniBytes();
    expectSystemPassword();
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        tap(window, "RGDBFile");
        touchRow(widget<QListWidget>(window, "FileList"), QStringLiteral("SUBE2.db"));
        // A typed server name and a chosen row must not reach the ini file when the window is
        // cancelled.
        type(window, "ESQLServerName", QStringLiteral("baska-sunucu"));
        tap(window, "BtnCancel");
        return result(window);
    });
    EXPECT_FALSE(TFDYSec::choose());
    EXPECT_EQ(program().databaseIniBytes(), iniBefore);
}

TEST_P(TFDYSecTest, KeyboardRulesOfTheServerPage) {
    expectSystemPassword();
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        tap(window, "RGDBServer");
        auto* name = widget<QLineEdit>(window, "EDBName");
        // A key event with no key code and only the text "Ş" checks that the name field filters by
        // the typed text.
        QKeyEvent turkishLetter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                                QStringLiteral("Ş"));
        QCoreApplication::sendEvent(name, &turkishLetter);
        // Together with the "Ş" before it, only ASCII letters and digits survive: "Şube 2-a_B"
        // loses Ş, space, '-' and '_', leaving "ube2aB".
        typeKeys(window, "EDBName", QStringLiteral("ube 2-a_B"));
        EXPECT_EQ(name->text(), "ube2aB");
        // Enter in the server field lists the databases, which needs a server first.
        type(window, "ESQLServerName", QString());
        // Enter in an empty server field shows the error right away, while the window is still
        // open.
        press(window, "ESQLServerName", Qt::Key_Return);
        EXPECT_EQ(Responder().messages(MessageKind::Error),
                  QStringList{"Please Enter Server Name or IP Address"});
        // Returns Rejected without pressing a button, so choose() sees a cancelled window.
        return int(QDialog::Rejected);
    });
    // Queued before choose() runs, so the error raised inside the handler finds its expectation.
    Responder().expectMessage(MessageKind::Error, "Please Enter Server Name or IP Address");
    EXPECT_FALSE(TFDYSec::choose());
}

TEST_P(TFDYSecTest, AUserWithoutRightsInTheChosenDatabaseLogsInAgain) {
    addCompanyFile();
    // Runs once without and once with a login-window hook installed.
    for (const bool windowInstalled : {false, true}) {
        SCOPED_TRACE(windowInstalled ? "login window installed" : "no login window yet");
        // MEHMET has no row in SUBE2.db.
        LoginContext& login = LoginContext::current();
        login.UserCode = QStringLiteral("MEHMET");
        login.UserPasswordHash = HashPassword(QStringLiteral("1"));
        login.Level = 7;
        int shown = 0;
        // The hook is global, so it is reset on each pass and the first pass really has none.
        DatabaseOperations::loginWindow() = nullptr;
        if (windowInstalled)
            DatabaseOperations::loginWindow() = [&] { ++shown; };
        expectSystemPassword();
        Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
            tap(window, "RGDBFile");
            touchRow(widget<QListWidget>(window, "FileList"), QStringLiteral("SUBE2.db"));
            tap(window, "BtnPost");
            return result(window);
        });
        Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg("SUBE2.db"), true);

        EXPECT_TRUE(TFDYSec::choose());
        EXPECT_EQ(shown, windowInstalled ? 1 : 0);
        // With no login window the login is cleared (empty user, level 0); with one, the hook is
        // called once and the context is left as it was.
        EXPECT_EQ(login.UserCode.isEmpty(), !windowInstalled);
        EXPECT_EQ(login.Level, windowInstalled ? 7 : 0);
    }
    // Resets the global hook so later tests do not call into this test's lambda.
    DatabaseOperations::loginWindow() = nullptr;
}

POS_DB_TEST_SUITE(TFDYSecTest);

// Creating from the window needs the PostgreSQL test server.
class TFDYSecServerTest : public TFDYSecTest {
protected:
    // Drops the database the test created, through a separate admin connection; the error is
    // ignored, and nothing is done when made_ is empty.
    void BeforeStop() override {
        if (!made_.isEmpty()) {
            TZelvoriDB admin(QStringLiteral("drop-admin"));
            QString error;
            DatabaseFactory::dropServerDatabase(admin, TestServer(), made_, &error);
        }
    }
    // Name of the database the test created; empty when it made none.
    QString made_;
};

TEST_P(TFDYSecServerTest, ANewDatabaseAppearsInTheListReadyToSelect) {
    // The process id makes the name unique per run, e.g. pid 4321 gives "ztwin4321".
    made_ = QStringLiteral("ztwin%1").arg(QCoreApplication::applicationPid());
    expectSystemPassword();
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        type(window, "EDBName", made_);
        // YSKur creates the database, which then shows as the current row while the window stays
        // open (result 0).
        tap(window, "YSKur");
        auto* databases = widget<QTreeWidget>(window, "DBList");
        EXPECT_EQ(currentRow(databases), made_);
        EXPECT_EQ(result(window), 0) << "the window stays open";
        tap(window, "BtnCancel");
        return result(window);
    });
    // Declining to make it the default keeps the ini file on the current database; the success
    // message follows.
    Responder().expectMessage(MessageKind::Confirm, "Make New Database Default For All Users ?",
                              false);
    Responder().expectMessage(MessageKind::Plain, made_ + " Named Database Successfully Created.");
    EXPECT_FALSE(TFDYSec::choose());
}

TEST_P(TFDYSecServerTest, ThePasswordFieldStartsEmptyAndLeftEmptyKeepsTheStoredOne) {
    const QString params = QStringLiteral("SQL Server Params");
    // Read before the window opens, to prove afterwards that an empty field left it unchanged.
    const QString stored = program().databaseIni(params, "Numeric Pswd Encrypted");
    const QString current = program().target().database;
    expectSystemPassword();
    Responder().expectModal("pos::TFDYSec", [&](QObject* window) {
        auto* password = widget<QLineEdit>(window, "ESQLServerPsd");
        auto* databases = widget<QTreeWidget>(window, "DBList");
        EXPECT_TRUE(password->text().isEmpty());
        EXPECT_FALSE(password->placeholderText().isEmpty());
        // Listed on opening with the stored password.
        EXPECT_EQ(currentRow(databases), current);
        // A typed password is the one used: a wrong one is refused by the server.
        type(password, QStringLiteral("yanlis-sifre"));
        // RServer lists again with the typed password; the server refuses the wrong one, so the
        // list is empty.
        tap(window, "RServer");
        EXPECT_EQ(databases->topLevelItemCount(), 0);
        // An emptied field falls back to the stored password, and the current database is listed
        // again exactly once.
        type(password, QString());
        tap(window, "RServer");
        EXPECT_EQ(databases->findItems(current, Qt::MatchExactly).size(), 1);
        touchRow(databases, current);
        tap(window, "BtnPost");
        return result(window);
    });
    // One Plain message of any text is expected before the question.
    Responder().expectMessage(MessageKind::Plain);
    Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg(current), true);
    EXPECT_TRUE(TFDYSec::choose());
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // Leaving the field empty keeps the stored encrypted password and records the chosen database
    // name.
    EXPECT_EQ(program().databaseIni(params, "Numeric Pswd Encrypted"), stored);
    EXPECT_EQ(program().databaseIni(params, "Database Name"), current);
}

// The creating suite runs only on the PostgreSQL backend.
INSTANTIATE_TEST_SUITE_P(Server, TFDYSecServerTest, ::testing::Values(Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace pos::test
