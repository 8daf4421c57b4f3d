/*
 * Database and window tests of the operation rights kept per waiter group in GARSONGRUPYETKI, of
 * waiter identification, and of the per-form screen rights in USERD and the editor that fills
 * them. Modal windows are answered through Responder: a callback registered with expectModal
 * drives the named window by tapping its keypad and buttons and returns its result, while
 * expectMessage queues the answers to messages. HasPosRight registers a missing row as allowed and
 * asks for a cashier when the group is denied; HasGrantedPosRight registers a missing row as
 * denied and never asks. Screen rights come from a USERD row for the group and caption when one
 * exists, otherwise from the login level.
 */
#include "auth/Rights.h"
#include "auth/TFKasiyerSifre.h"
#include "auth/TFYetkiKontrol.h"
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

class RightsTest : public AuthTest {
protected:
    // Returns the group's YETKIVAR for the operation, or -1 when no row exists, and fails the test
    // on a second row, since checks must keep one row per group and operation.
    int yetkivar(int group, const QString& operation) {
        const StatementResult r = sql(QStringLiteral("SELECT YETKIVAR FROM GARSONGRUPYETKI "
                                                     "WHERE GGRUPID=? AND ISLEMADI=?"),
                                      {group, operation});
        EXPECT_LE(r.rows.size(), 1) << "one row per group and operation";
        return r.hasRows() ? r.value().toInt() : -1;
    }
    // Types the entry on the keypad of the cashier window and presses "&Devam".
    static void typeAndContinue(QObject* window, const QString& digits) {
        tapDigits(window, digits);
        tap(window, "BtnDevam");
    }
};

TEST_P(RightsTest, AFirstCheckRegistersAnAllowedRowAndADeniedOneAsksForACashier) {
    const QString operation = QStringLiteral("MASA TRANSFER");
    addWaiter("G1", "ALI", "1111", "", "1", 12);
    addWaiter("K1", "KASİYER AYŞE", "2468", "", "7", 3);
    addWaiter("K2", "YENI KASIYER", "9753", "", "7", 4);
    sql(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (3,?,1)"),
        {operation});
    sql(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (4,?,0)"),
        {operation});
    LoginContext& login = LoginContext::current();
    login.WaiterGroupId = 12; // a number: "012" and 12 are the same group
    login.WaiterName = QStringLiteral("ALI");

    // Group 12 has no row yet: the first check allows the operation and inserts a row with 1,
    // which the second check reuses without asking anyone.
    EXPECT_TRUE(HasPosRight(operation));
    EXPECT_EQ(yetkivar(12, operation), 1);
    EXPECT_TRUE(HasPosRight(operation));
    EXPECT_EQ(count("GARSONGRUPYETKI", "GGRUPID=12"), 1);
    EXPECT_TRUE(Responder().records().empty());

    // The administrator takes the right away: the same check asks for a cashier's card.
    sql(QStringLiteral("UPDATE GARSONGRUPYETKI SET YETKIVAR=0 WHERE GGRUPID=12"));
    QStringList messages;
    // One callback answers the whole window: 1111 is refused because it is the waiter's own denied
    // group, 9753 is refused because group 4 holds 0, and 2468 from group 3, holding 1, is
    // accepted.
    Responder().expectModal("pos::TFKasiyerSifre", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Kasiyer Şifre");
        EXPECT_EQ(textOf(window, "LBaslik"),
                  "\"MASA TRANSFER\" Yetkiniz Yok.\nDevam Etmek İçin Bu Yetkisi Olan Birinin "
                  "Kartını Okutunuz veya Şifresini Giriniz.");
        typeAndContinue(window, "1111"); // the waiter's own group is denied
        // Only the message after the first refusal is collected.
        messages << textOf(window, "LMesaj");
        // A refused entry is cleared from the field before the next one is typed.
        EXPECT_TRUE(textOf(window, "ESifre").isEmpty());
        typeAndContinue(window, "9753"); // a group without the right
        typeAndContinue(window, "2468");
        return result(window);
    });
    EXPECT_TRUE(HasPosRight(operation));
    EXPECT_EQ(messages, QStringList{"Kart Onaylanmadı..."});
    // The accepted cashier leaves one KASIYERSIFRE row on ADISYON naming the operation, the waiter
    // and the cashier's name, and no LOG row holds the entry 2468.
    const StatementResult log =
        sql(QStringLiteral("SELECT [TABLE],ISLEM,DEGISIKLIK FROM [LOG] WHERE ISLEM=?"),
            {"KASIYERSIFRE"});
    ASSERT_EQ(log.rows.size(), 1);
    EXPECT_EQ(log.value(0, 0).toString(), "ADISYON");
    EXPECT_EQ(log.value(0, 2).toString(), "MASA TRANSFER ALI İçin KASİYER AYŞE Şifresini Kullandı");
    EXPECT_EQ(count("LOG", "ICERIK1 LIKE ? OR DEGISIKLIK LIKE ?", {"%2468%", "%2468%"}), 0);

    // Cancel gives no right and no row.
    Responder().expectModal("pos::TFKasiyerSifre", [&](QObject* window) {
        tap(window, "BtnVazgec");
        return result(window);
    });
    // A cancelled window denies the operation and writes no second KASIYERSIFRE row.
    EXPECT_FALSE(HasPosRight(operation));
    EXPECT_EQ(count("LOG", "ISLEM=?", {"KASIYERSIFRE"}), 1);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(RightsTest, AGrantedRightIsOnlyOneGivenAndNoCashierStandsIn) {
    const QString operation = QStringLiteral("MASA YERLESTIRME");
    LoginContext& login = LoginContext::current();
    const struct {
        int group;
        int stored; // -1: no row yet
        bool granted;
        int afterwards;
    } cases[] = {{21, -1, false, 0}, {22, 0, false, 0}, {23, 1, true, 1}};
    // Group 21 has no row, so the check denies and inserts 0; group 22 keeps its 0; only group 23
    // with a stored 1 is granted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        if (c.stored >= 0)
            sql(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                               "(?,?,?)"),
                {c.group, operation, c.stored});
        login.WaiterGroupId = c.group;
        EXPECT_EQ(HasGrantedPosRight(operation), c.granted);
        EXPECT_EQ(yetkivar(c.group, operation), c.afterwards);
    }
    EXPECT_TRUE(Responder().unexpected().isEmpty()) << "no cashier's card asked";
}

TEST_P(RightsTest, AllKnownOperationsAreCopiedToAGroupDenied) {
    sql(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                       "(1,'ARA HESAP',1),(2,'ARA HESAP',1),(2,'KUR GOR',1),(5,'KUR GOR',1)"));
    // Names already present for any group are copied to group 5 as 0, while its own KUR GOR row
    // keeps 1, and a second call adds nothing; group 5 ends with two rows although
    // PosOperationNames lists 58.
    EXPECT_TRUE(CopyAllOperationsToGroup(5));
    EXPECT_EQ(yetkivar(5, "ARA HESAP"), 0);
    EXPECT_EQ(yetkivar(5, "KUR GOR"), 1) << "an existing row stays";
    EXPECT_EQ(count("GARSONGRUPYETKI", "GGRUPID=5"), 2);
    EXPECT_TRUE(CopyAllOperationsToGroup(5));
    EXPECT_EQ(count("GARSONGRUPYETKI", "GGRUPID=5"), 2);
    EXPECT_EQ(PosOperationNames().size(), 58);
}

TEST_P(RightsTest, IdentifyingAWaiterTakesTheCardsWaiter) {
    addWaiter("G1", "ALI", "1111", "", "3");
    addWaiter("G2", "VELI", "2222", "", "SEF");
    LoginContext& login = LoginContext::current();
    // Each comma-separated entry is typed and continued; a refused entry's message is collected,
    // and the window is cancelled if no entry was accepted.
    const auto identify = [&](const QString& digits, QStringList* messages) {
        Responder().expectModal("pos::TFYetkiKontrol", [=](QObject* window) {
            for (const QString& entry : digits.split(',')) {
                tapDigits(window, entry);
                tap(window, "BtnDevam");
                if (result(window) != QDialog::Accepted)
                    *messages << textOf(window, "LMesaj");
            }
            if (result(window) != QDialog::Accepted)
                tap(window, "BtnVazgec");
            return result(window);
        });
        return IdentifyWaiter();
    };
    QStringList messages;
    // 9999 matches no waiter and gives one message; 2222 then identifies VELI and sets his code
    // and level in LoginContext.
    EXPECT_TRUE(identify("9999,2222", &messages));
    EXPECT_EQ(messages, QStringList{"Tanımsız Kod ! Lütfen Yeniden Deneyiniz..."});
    EXPECT_EQ(login.WaiterCode, "G2");
    EXPECT_EQ(login.WaiterLevel, "SEF");

    // With this station parameter at 1, ALI's valid entry is refused with another message,
    // identification fails and the login keeps G2.
    WriteStationParam("Garson", "Masaya Sadece Açan Garson Devam Edebilsin", "1");
    messages.clear();
    EXPECT_FALSE(identify("1111", &messages));
    EXPECT_EQ(messages, QStringList{"Yanlış Kod ! Lütfen Yeniden Deneyiniz..."});
    EXPECT_EQ(login.WaiterCode, "G2");
}

POS_DB_TEST_SUITE(RightsTest);

class RightsScreensTest : public AuthTest {};

// A USERD row decides for its group and caption: -1 and 1 count as true and 0 as false at any
// level. Without a row the level decides: 0 grants nothing, 2 lists only, 3 lists, updates and
// selects. An empty group grants nothing even at level 7.
TEST_P(RightsScreensTest, ScreenRightsComeFromUserdElseFromTheLevel) {
    addRights("KASA", "Stok Kartları", {-1, 0, 0, 0, 1, 0, 0, 0, 0});
    addRights("KASA", "Cari Kartlar", {0, 1, 1, 1, 0, 1, 1, 1, 1});
    struct Case {
        const char* what;
        QString group;
        QString caption;
        int level;
        bool list, update, select;
    };
    const std::vector<Case> cases = {
        {"row: -1 is true", "KASA", "Stok Kartları", 0, true, false, true},
        {"row: 0 is false whatever the level", "KASA", "Cari Kartlar", 7, false, true, false},
        {"no row, level 0", "KASA", "Kurlar", 0, false, false, false},
        {"no row, level 2", "KASA", "Kurlar", 2, true, false, false},
        {"no row, level 3", "KASA", "Kurlar", 3, true, true, true},
        {"another group's row", "BAR", "Stok Kartları", 3, true, true, true},
        {"empty group", "", "Kurlar", 7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginContext::current().Level = c.level;
        EXPECT_EQ(HasListRight(c.group, c.caption), c.list);
        EXPECT_EQ(HasUpdateRight(c.group, c.caption), c.update);
        EXPECT_EQ(HasSelectRight(c.group, c.caption), c.select);
    }
    // Checks for Kurlar, which has no row for KASA, leave status texts naming group, caption and
    // right.
    EXPECT_TRUE(Responder().statusTexts().contains(
        "KASA İçin Kurlar Formunda Listeleme Yetkisi Kontrol Edildi"));
    EXPECT_TRUE(Responder().statusTexts().contains(
        "KASA İçin Kurlar Formunda Yenileme Yetkisi Kontrol Edildi"));
    // Users.Cfg is not written while the form-name saving parameter is left unset, as here.
    EXPECT_FALSE(QFile::exists(UsersCfgPath())) << "only while the form names are saved";
}

TEST_P(RightsScreensTest, ALevel2UserWithoutRowsMayListAndAddButNotEditOrDelete) {
    LoginContext& login = LoginContext::current();
    login.Level = 2;
    // With LoginContext::SecurityOn false no rights are computed at all.
    EXPECT_FALSE(ComputeFormRights("KASA", "Stok Kartları", 0).has_value()) << "security off";
    login.SecurityOn = true;
    // The third argument sets how many menu items come back; at level 2 with no rows all three are
    // enabled, add is on and edit and remove are off.
    const std::optional<FormRights> rights = ComputeFormRights("KASA", "Stok Kartları", 3);
    ASSERT_TRUE(rights.has_value());
    EXPECT_TRUE(HasListRight("KASA", "Stok Kartları"));
    EXPECT_TRUE(rights->add);
    EXPECT_FALSE(rights->edit);
    EXPECT_FALSE(rights->remove);
    EXPECT_TRUE(rights->select && rights->print && rights->report && rights->detail);
    EXPECT_EQ(rights->menuItems, (std::vector<bool>{true, true, true}));

    // A row decides; its menu row enables items by LISTE..DETAY, later items by RAPOR.
    addRights("KASA", "Stok Kartları", {1, 0, 1, 0, 1, 0, 1, 0, 1});
    std::vector<int> menu = {0, 1, 0, 1, 0, 1, 0, 1, 0}; // LISTE..RAPOR as stored
    addRights("KASA", "Stok Kartları MENU", QList<int>(menu.begin(), menu.end()));
    // Form flags now follow the row: EKLE 0 turns add off though level 2 allowed it, YENILE 1
    // turns edit on. Menu items 0 to 7 take the menu row in query order, item 8 takes DETAY (1)
    // and items 9 and 10 take RAPOR (0).
    const std::optional<FormRights> withRows = ComputeFormRights("KASA", "Stok Kartları", 11);
    ASSERT_TRUE(withRows.has_value());
    EXPECT_FALSE(withRows->add);
    EXPECT_TRUE(withRows->edit);
    EXPECT_FALSE(withRows->remove);
    EXPECT_TRUE(withRows->select);
    EXPECT_FALSE(withRows->duplicate);
    EXPECT_TRUE(withRows->print);
    EXPECT_TRUE(withRows->report) << "RAPOR";
    EXPECT_FALSE(withRows->detail) << "DETAY";
    // Query order: LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY.
    EXPECT_EQ(withRows->menuItems, (std::vector<bool>{false, true, false, true, false, true, false,
                                                      false, true, false, false}));
}

TEST_P(RightsScreensTest, CheckedCaptionsAreSavedOnceAndAllModulesAdded) {
    // Without Users.Cfg the editor shows this error and adds nothing.
    Responder().expectMessage(MessageKind::Error, "Users.Cfg Bulunamıyor");
    EXPECT_FALSE(RightsEditor::AddAllModules("KASA"));
    WriteParam("Sistem", "Form Adı Kaydet Modu", "1");
    for (const QString& caption : QStringList{"Stok Kartları", "Kurlar", "Stok Kartları"})
        HasListRight("KASA", caption);
    HasSelectRight("KASA", "Cari Kartlar");
    // With the saving parameter at 1, each checked caption is saved once in first-use order,
    // whatever right was checked.
    EXPECT_EQ(UsersCfgNames(), (QStringList{"Stok Kartları", "Kurlar", "Cari Kartlar"}));

    sql(QStringLiteral("INSERT INTO [USER] (KODU,YETKISI,YGRUBU) VALUES ('KASA',2,1)"));
    addRights("KASA", "Kurlar", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // KASA gets a row and a Menu row for each of the two names it lacks; its existing Kurlar row
    // is kept and gets no Menu row, giving five.
    EXPECT_TRUE(RightsEditor::AddAllModules("KASA"));
    EXPECT_EQ(count("USERD", "KODU='KASA'"), 5) << "two names, each with its menu row";
    const StatementResult row = sql(
        QStringLiteral(
            "SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR FROM USERD WHERE FORM=?"),
        {"Stok Kartları"});
    QList<int> flags;
    for (const QVariant& v : row.rows.value(0))
        flags << v.toInt();
    // A new form row for this user has every flag 1 except YENILE and SIL, while the Menu row of
    // Cari Kartlar has LISTE, SIL and RAPOR at 1.
    EXPECT_EQ(flags, (QList<int>{1, 1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(count("USERD", "FORM=? AND LISTE=1 AND SIL=1 AND RAPOR=1", {"Cari Kartlar Menu"}), 1);
    // A second call finds every name present and adds no rows.
    EXPECT_TRUE(RightsEditor::AddAllModules("KASA"));
    EXPECT_EQ(count("USERD", "KODU='KASA'"), 5);

    // With this parameter at 0, BAR's new form rows get LISTE and SEC 0 even at YETKISI 7.
    WriteParam("Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin", "0");
    sql(QStringLiteral("INSERT INTO [USER] (KODU,YETKISI,YGRUBU) VALUES ('BAR',7,1)"));
    EXPECT_TRUE(RightsEditor::AddAllModules("BAR"));
    EXPECT_EQ(count("USERD", "KODU='BAR' AND FORM NOT LIKE '% Menu' AND (LISTE<>0 OR SEC<>0)"), 0);
}

TEST_P(RightsScreensTest, UsersAndGroupsAreAddedToAFormsRightsAndRowsGivenOrTaken) {
    sql(QStringLiteral("INSERT INTO [USER] (KODU,YGRUBU) VALUES ('AYSE',0),('MEHMET',NULL),"
                       "('KASA',1),('BAR',-1)"));
    addRights("AYSE", "Kurlar", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Responder().expectMessage(MessageKind::YesNo,
                              "Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?", false);
    // Answering no adds nothing and returns false.
    EXPECT_FALSE(RightsEditor::AddUsers("Kurlar"));
    EXPECT_EQ(count("USERD"), 1);
    Responder().expectMessage(MessageKind::YesNo, "Kullanıcılar Eklenecektir", true);
    // Only MEHMET is added, a user with a NULL YGRUBU and no Kurlar row; AYSE's existing row
    // stays.
    EXPECT_TRUE(RightsEditor::AddUsers("Kurlar"));
    EXPECT_EQ(count("USERD", "FORM='Kurlar' AND LISTE=1 AND RAPOR=1"), 1) << "MEHMET";
    Responder().expectMessage(MessageKind::YesNo, "Gruplar Eklenecektir", true);
    // KASA (YGRUBU 1) and BAR (YGRUBU -1) are added as groups, giving four Kurlar rows.
    EXPECT_TRUE(RightsEditor::AddGroups("Kurlar"));
    EXPECT_EQ(count("USERD", "FORM='Kurlar'"), 4);
    EXPECT_EQ(count("USERD", "KODU IN ('KASA','BAR')"), 2);

    const int ayse =
        sql(QStringLiteral("SELECT USERDID FROM USERD WHERE KODU='AYSE'")).value().toInt();
    // All nine flags of the row with that USERDID are set to 1, then to 0.
    EXPECT_TRUE(RightsEditor::SetAllRights(ayse, true));
    EXPECT_EQ(count("USERD", "KODU='AYSE' AND LISTE=1 AND EKLE=1 AND YENILE=1 AND SIL=1 AND SEC=1 "
                             "AND COGALT=1 AND YAZDIR=1 AND DETAY=1 AND RAPOR=1"),
              1);
    EXPECT_TRUE(RightsEditor::SetAllRights(ayse, false));
    EXPECT_EQ(count("USERD", "KODU='AYSE' AND (LISTE+EKLE+YENILE+SIL+SEC+COGALT+YAZDIR+DETAY+"
                             "RAPOR)=0"),
              1);
    Responder().expectMessage(MessageKind::Info, "Önce Grup ve Kullanıcıları Ekleyiniz...");
    // An id of 0 only shows the info message and returns false.
    EXPECT_FALSE(RightsEditor::SetAllRights(0, true));

    // Declining the confirmation shows the cancel error and deletes nothing; accepting removes
    // AYSE from both USER and USERD.
    Responder().expectMessage(MessageKind::Confirm, "Yetkileriyle Birlikte Silinecektir", false);
    Responder().expectMessage(MessageKind::Error, "İşlem iptal Edildi");
    EXPECT_FALSE(RightsEditor::DeleteUserWithRights("AYSE"));
    Responder().expectMessage(MessageKind::Confirm, "Yetkileriyle Birlikte Silinecektir", true);
    EXPECT_TRUE(RightsEditor::DeleteUserWithRights("AYSE"));
    EXPECT_EQ(count("USERD", "KODU='AYSE'"), 0);
    EXPECT_EQ(count("USER", "KODU='AYSE'"), 0);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(RightsScreensTest);

} // namespace
} // namespace pos::test
