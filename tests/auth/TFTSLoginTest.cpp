/*
 * Exercises the touch terminal login window. A waiter's card number is typed on the keypad or read
 * from a serial card reader and checked. A department is then either chosen from those the waiter
 * may use or taken at once from the station's automatic department. The fixture sets up three
 * departments and one waiter allowed in two of them, and counts process halts instead of ending
 * the process. Each test queues a modal handler that taps the window's buttons and returns its
 * result, and TFTSLogin::run reports whether a login happened.
 */
#include "auth/TFTSLogin.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/support/SerialPair.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace pos::test {
namespace {

class TFTSLoginTest : public AuthTest {
protected:
    void AfterStart() override {
        AuthTest::AfterStart();
        addDepartment("1", "BAR");
        addDepartment("10", "RESTORAN");
        addDepartment("12", "TERAS");
        // Waiter G7 may work only in departments 10 and 12, which decides both the list shown and
        // whether the automatic department applies. Group id 4 is read back as WaiterGroupId.
        addWaiter("G7", "AYŞE", "2580", "10,12", "SEF", 4);
        TFSDM::haltProcess() = [this] { ++halts_; };
    }
    int halts_ = 0;
};

TEST_P(TFTSLoginTest, TheKeypadLogsAWaiterIntoAChosenDepartment) {
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "1"); // not the waiter's
    QStringList seen;
    Responder().expectModal("pos::TFTSLogin", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Zelvori VASO ");
        EXPECT_TRUE(qobject_cast<QWidget*>(window)->windowState() & Qt::WindowMaximized);
        auto* card = widget<QLineEdit>(window, "ESifre");
        EXPECT_EQ(card->echoMode(), QLineEdit::Password);
        // A wrong card: the message line says so and the field is ready for the next one.
        tapDigits(window, "2581");
        EXPECT_EQ(card->text(), "2581");
        tap(window, "BtnLogin");
        seen << textOf(window, "LMesaj");
        // A refused card empties the field, so the next card can be typed straight away.
        EXPECT_TRUE(card->text().isEmpty());
        // "Sil" clears what was typed.
        tapDigits(window, "99");
        tap(window, "BtnSil");
        EXPECT_TRUE(card->text().isEmpty());
        tapDigits(window, "2580");
        tap(window, "BtnLogin");
        seen << textOf(window, "LMesaj");
        // Department 1 is missing because the waiter's list holds only 10 and 12. For the same
        // reason the automatic department 1 is not taken, so the window waits for a choice.
        auto* list = widget<QListWidget>(window, "DBDepKodu");
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        EXPECT_EQ(rows, (QStringList{"10 - RESTORAN", "12 - TERAS"}));
        EXPECT_TRUE(widget<QLineEdit>(window, "EDepKodu")->text().isEmpty());
        EXPECT_EQ(result(window), QDialog::Rejected) << "still open";
        // Touching a row copies its code into EDepKodu; only the OK button then completes the
        // login.
        touchRow(list, "12 - TERAS");
        EXPECT_EQ(widget<QLineEdit>(window, "EDepKodu")->text(), "12");
        tap(window, "BtnTamam");
        return result(window);
    });
    EXPECT_TRUE(TFTSLogin::run());
    EXPECT_EQ(seen,
              (QStringList{"Kart Onaylanmadı...", "Kartınız Onaylandı. Departman Seçiniz...."}));
    const LoginContext& login = LoginContext::current();
    EXPECT_EQ(login.DepartmentCode, "12");
    EXPECT_EQ(login.DepartmentName, "TERAS");
    EXPECT_EQ(login.WaiterCode, "G7");
    EXPECT_EQ(login.WaiterGroupId, 4);
    EXPECT_EQ(halts_, 0);
}

TEST_P(TFTSLoginTest, AnAutomaticDepartmentLogsInAtOnceAndCancelEndsTheProgram) {
    // 10 is among the waiter's departments, so Return in the card field logs in without offering a
    // choice.
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "10");
    Responder().expectModal("pos::TFTSLogin", [&](QObject* window) {
        tapDigits(window, "2580");
        press(window, "ESifre", Qt::Key_Return);
        return result(window);
    });
    EXPECT_TRUE(TFTSLogin::run());
    EXPECT_EQ(LoginContext::current().DepartmentCode, "10");

    Responder().expectModal("pos::TFTSLogin", [&](QObject* window) {
        EXPECT_TRUE(LoginContext::current().DepartmentCode.isEmpty()) << "cleared on show";
        // Cancel ends the program through the halt hook without any confirmation being queued.
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFTSLogin::run());
    EXPECT_EQ(halts_, 1);
}

TEST_P(TFTSLoginTest, TheLoginPictureIsTakenFromTheProgramFolderOnly) {
    QTemporaryDir outside;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(outside.path() + "/giris.png", "PNG"));
    QDir().mkpath(program().path("LOGO"));
    ASSERT_TRUE(picture.save(program().path("LOGO/giris.png"), "PNG"));
    // Each picture setting is tried in turn. An absolute path, and a relative path that climbs out
    // of the program folder, are both refused with an error and leave the label empty; a path
    // inside the program folder loads.
    const struct {
        QString setting;
        const char* reason; // the refusal, or none
    } cases[] = {
        {outside.path() + "/giris.png", "tam yol verilemez"},
        {"../" + QFileInfo(outside.path()).fileName() + "/giris.png",
         "ile program klasörünün dışına çıkılamaz"},
        {QStringLiteral("LOGO/giris.png"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        WriteParam("Login", "Giris Resmi", c.setting);
        // A message is expected only for the refused cases; the pending-expectations check below
        // fails if an expected message was never raised.
        if (c.reason)
            Responder().expectMessage(MessageKind::Error, QString::fromUtf8(c.reason));
        // Constructing the window is enough to load the picture; no run is needed.
        TFTSLogin window;
        const QPixmap shown = widget<QLabel>(&window, "Resim")->pixmap();
        EXPECT_EQ(shown.isNull(), c.reason != nullptr);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
}

TEST_P(TFTSLoginTest, ACardReadThroughTheSerialPortLogsTheWaiterIn) {
    SerialPair pair;
    // The pair is two linked pseudo-terminals: the window reads one end while the test writes card
    // data to the other.
    if (!pair.ready())
        GTEST_SKIP()
            << "socat is missing or made no pseudo-terminal pair; tools/ensure-packages.sh "
               "installs it";
    addWaiter("G8", "KART GARSON", "XY12345678", "", "3", 2);
    // The reader is switched on and pointed at the pair's device, and ';' and '?' are set as
    // characters to strip from what it reads.
    WriteStationParam("Manyetik", " Manyetik Okuyucu Aktif", "1");
    WriteStationParam("Manyetik", " Port", pair.device());
    WriteStationParam("Kart Okuyucu", " 1. Temizlenecek Karakter", ";");
    WriteStationParam("Kart Okuyucu", " 2. Temizlenecek Karakter", "?");
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "10");
    Responder().expectModal("pos::TFTSLogin", [&](QObject* window) {
        EXPECT_TRUE(textOf(window, "LMesaj").isEmpty()) << "the reader opened";
        // A wrong card first: refused on the message line.
        EXPECT_TRUE(pair.write("%BXY0000;0000?00\r\n"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return textOf(window, "LMesaj") == "Kart Onaylanmadı..."; }, 5000));
        // The card arrives in pieces, with noise before the start marker.
        EXPECT_TRUE(pair.write("zzXY1234;"));
        // The pause between the two writes makes the card arrive in separate chunks, which the
        // reader must join before it checks the card.
        QTest::qWait(50);
        EXPECT_TRUE(pair.write("5678?90\r\n"));
        // The reader works through the event loop, so the test taps nothing and waits for the
        // dialog to accept. The automatic department 10 finishes the login.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result(window) == QDialog::Accepted; }, 5000));
        return result(window);
    });
    EXPECT_TRUE(TFTSLogin::run());
    EXPECT_EQ(LoginContext::current().WaiterCode, "G8");
    EXPECT_EQ(LoginContext::current().DepartmentCode, "10");
}

TEST_P(TFTSLoginTest, AReaderThatCannotOpenLeavesTheKeypadWorking) {
    WriteStationParam("Manyetik", " Manyetik Okuyucu Aktif", "1");
    // A device path that does not exist makes the reader fail to open. The reason appears on the
    // message line and the keypad still works.
    WriteStationParam("Manyetik", " Port", program().path("no-such-tty"));
    Responder().expectModal("pos::TFTSLogin", [&](QObject* window) {
        EXPECT_TRUE(textOf(window, "LMesaj").startsWith("Kart okuyucu açılamadı"));
        tapDigits(window, "2580");
        tap(window, "BtnLogin");
        // Typing a code into EDepKodu works just as touching a list row does.
        type(window, "EDepKodu", "10");
        tap(window, "BtnTamam");
        return result(window);
    });
    EXPECT_TRUE(TFTSLogin::run());
}

POS_DB_TEST_SUITE(TFTSLoginTest);

} // namespace
} // namespace pos::test
