/*
 * Drives SalonDefinitions through its datasets for departments (tDepart), tables (tMasa), waiters
 * (tGarson), waiter groups (tGrup) and group rights (tYetki). The tests check the add and delete
 * methods' results and messages, and the rows they leave in DEPART, MASALAR, GARSON, GARSONGRUP
 * and GARSONGRUPYETKI. Each test opens a fresh SalonDefinitions, and open must succeed before any
 * step. Tables are added to whichever department is current, which chooseDepartment sets by
 * locating its code. Open bills are seeded directly into ADISYON to test what may be deleted or
 * renamed.
 */
#include "pos/SalonDefinitions.h"

#include "auth/CardIdentity.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace pos::test {
namespace {

class SalonDefinitionsTest : public DbTest {
protected:
    void AfterStart() override {
        defs = std::make_unique<SalonDefinitions>();
        QString error;
        ASSERT_TRUE(defs->open(&error)) << error.toStdString();
    }
    void BeforeStop() override { defs.reset(); }
    void openBill(const QString& department, const QString& table, int id) {
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (?,?,?)",
            {id, department, table});
    }
    // True only if the code was found and the current department followed it. Table steps rely on
    // this to add tables to the intended department.
    bool chooseDepartment(const QString& code) {
        return defs->tDepart.locate("KODU", code) && defs->currentDepartment() == code;
    }
    QString error;
    std::unique_ptr<SalonDefinitions> defs;
};

TEST_P(SalonDefinitionsTest, DepartmentsAndTablesAreCheckedWithClearMessages) {
    // Department codes are trimmed, may hold no comma because they live in comma lists, and have
    // at most 5 characters. Table numbers are trimmed, unique only within their department ("10"
    // beside "1" is fine), and have at most 10 characters. They may not contain '/' or start with
    // 'Z', the split-bill and closed-bill marks of bill table numbers.
    const struct {
        const char* what;
        const char* department; // to add (tables: the department chosen first)
        const char* table;      // nullptr: a department step
        bool ok;
        const char* message;
    } steps[] = {
        {"new department", "05", nullptr, true, ""},
        {"second department", "06", nullptr, true, ""},
        {"same code", "05", nullptr, false, "Bu Departman Kodu Zaten Tanımlı : 05"},
        {"empty code", "  ", nullptr, false, "Departman Kodu Boş Olamaz"},
        {"code that breaks department lists", "0,7", nullptr, false, "Boşluk veya Virgül"},
        {"code longer than the column", "123456", nullptr, false,
         "Departman Kodu En Fazla 5 Karakter Olabilir : 123456"},
        {"table 1", "05", "1", true, ""},
        {"table 10 beside 1", "05", "10", true, ""},
        {"table 1 twice", "05", " 1 ", false, "1 Nolu Masa Bu Departmanda Zaten Tanımlı"},
        {"table 1 of another department", "06", "1", true, ""},
        {"empty number", "05", "", false, "Masa Numarası Boş Olamaz"},
        {"split-bill mark", "05", "3/1", false, "'/' Bulunamaz"},
        {"closed-bill mark", "05", "Z4", false, "'Z' İle Başlayamaz"},
        {"too long for a bill", "05", "12345678901", false,
         "Masa Numarası En Fazla 10 Karakter Olabilir"},
    };
    // Steps run in order and share state: the duplicate checks rely on 05, 06 and table 1 added by
    // earlier steps.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        error.clear();
        bool ok = false;
        if (!step.table) {
            ok = defs->addDepartment(step.department, "Departman", &error);
        } else {
            // An ASSERT here ends the whole test if the department cannot be chosen.
            ASSERT_TRUE(chooseDepartment(step.department));
            ok = defs->addTable(step.table, 4, "SALON", &error);
        }
        EXPECT_EQ(ok, step.ok) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(step.message))) << error.toStdString();
    }
    // A new department works with the point of sale; a new table starts free and unplaced.
    EXPECT_EQ(sql("SELECT TUR, YI FROM DEPART WHERE KODU='05'").rows,
              (QList<QVariantList>{{"B", 1}}));
    // Sorted by department then number, the three rows are 05/1, 05/10 and 06/1; none of the
    // refused steps wrote a row.
    const StatementResult tables =
        sql("SELECT DEPART,MASANO,KISIS,MASAGRUP,STATU,XPOS,YPOS FROM MASALAR ORDER BY DEPART, "
            "MASANO");
    ASSERT_EQ(tables.rows.size(), 3);
    EXPECT_EQ(tables.rows[0], (QVariantList{"05", "1", 4, "SALON", 0, 0, 0}));
    EXPECT_EQ(tables.rows[2].value(0).toString(), "06");
    // The detail follows the master.
    ASSERT_TRUE(chooseDepartment("05"));
    // The counts come from the detail dataset after the master moves.
    EXPECT_EQ(defs->tMasa.recordCount(), 2);
    ASSERT_TRUE(chooseDepartment("06"));
    EXPECT_EQ(defs->tMasa.recordCount(), 1);
}

TEST_P(SalonDefinitionsTest, OpenBillsKeepTheirDepartmentAndTableButNoOtherTable) {
    for (const char* code : {"05", "06"})
        ASSERT_TRUE(defs->addDepartment(code, "D", &error)) << error.toStdString();
    ASSERT_TRUE(chooseDepartment("05"));
    for (const char* table : {"1", "10", "12"})
        ASSERT_TRUE(defs->addTable(table, 2, "", &error)) << error.toStdString();
    openBill("05", "10", 5000001);   // table 10 is open, not table 1
    openBill("05", "12/2", 5000002); // a split bill of table 12
    openBill("05", "Z1", 5000003);   // closed: blocks nothing
    const struct {
        const char* table;
        bool ok;
    } deletions[] = {{"10", false}, {"12", false}, {"1", true}};
    // An open bill blocks only its own table: '10' blocks 10 but not 1, '12/2' counts as table 12,
    // and 'Z1' is closed.
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.table);
        ASSERT_TRUE(defs->tMasa.locate("MASANO", d.table));
        error.clear();
        EXPECT_EQ(defs->deleteTable(&error), d.ok);
        if (!d.ok) {
            EXPECT_EQ(error, QString("Masada Açık Adisyon Var; Silinemez : ") + d.table);
        }
    }
    // Renaming a table with an open bill would lose the bill from the map.
    ASSERT_TRUE(defs->tMasa.locate("MASANO", "10"));
    ASSERT_TRUE(defs->tMasa.edit());
    defs->tMasa.setValue("MASANO", "11");
    EXPECT_FALSE(defs->tMasa.post());
    EXPECT_TRUE(defs->tMasa.lastError().contains("Açık Adisyonu Olan Masanın Numarası"));
    defs->tMasa.cancel();

    // The count covers the two open bills, 10 and 12/2, and leaves Z1 out. The refusal keeps both
    // remaining tables.
    EXPECT_FALSE(defs->deleteDepartment(&error));
    EXPECT_EQ(error, "Departmanda Açık Adisyon Var; Silinemez : 05 (2 Adisyon)");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM MASALAR WHERE DEPART='05'").value().toInt(), 2);
    // Its code cannot change under its tables and bills either.
    ASSERT_TRUE(defs->tDepart.edit());
    defs->tDepart.setValue("KODU", "07");
    // Posting a new code is refused while tables and open bills use 05.
    EXPECT_FALSE(defs->tDepart.post());
    defs->tDepart.cancel();

    // Removing every bill not starting with Z leaves only Z1, which frees the department.
    sql("DELETE FROM ADISYON WHERE MASANO NOT LIKE 'Z%'");
    ASSERT_TRUE(chooseDepartment("05"));
    // Deleting the department also removes its tables from MASALAR.
    EXPECT_TRUE(defs->deleteDepartment(&error)) << error.toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM DEPART WHERE KODU='05'").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM MASALAR WHERE DEPART='05'").value().toInt(), 0);
}

TEST_P(SalonDefinitionsTest, WaitersKeepTheirCardOrPinHashedAndUnique) {
    for (const char* code : {"01", "02"})
        ASSERT_TRUE(defs->addDepartment(code, "D", &error));
    ASSERT_TRUE(defs->addGroup("GARSONLAR", "", &error)) << error.toStdString();
    const int group = defs->currentGroupId();
    ASSERT_GT(group, 0);
    // The hashed column GSIFRE is not among the waiter dataset's fields. In these tests cards and
    // PINs are set through addWaiter and setWaiterCardOrPin.
    EXPECT_FALSE(defs->tGarson.fieldNames().contains("GSIFRE"));

    // Waiter codes are trimmed, unique and at most 15 characters long. Every listed department
    // must exist, a card or PIN may belong to one waiter only, and an empty entry is allowed.
    const struct {
        const char* code;
        const char* departments;
        const char* entry;
        bool ok;
        const char* message;
    } waiters[] = {
        {"AYSE", " 01, 02 ,01", "1111", true, ""},
        {"AYSE", "", "5555", false, "Bu Garson Kodu Zaten Tanımlı : AYSE"},
        {" ", "", "", false, "Garson Kodu Boş Olamaz"},
        {"ALI", "03", "", false, "Tanımsız Departman Kodu : 03"},
        {"KODU_UZUN_1234567", "", "", false, "Garson Kodu En Fazla 15 Karakter"},
        {"CAN", "", "1111", false, "Bu Kart / Şifre Başka Bir Garsona Tanımlı"},
        {"MERT", "", "", true, ""},
    };
    for (const auto& w : waiters) {
        SCOPED_TRACE(w.code);
        error.clear();
        EXPECT_EQ(defs->addWaiter(w.code, "Ad", w.departments, "", group, w.entry, &error), w.ok)
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(w.message))) << error.toStdString();
    }
    // Refused waiters left no row behind (the card check rolled the insert back).
    EXPECT_EQ(sql("SELECT GKODU FROM GARSON ORDER BY GKODU").rows,
              (QList<QVariantList>{{"AYSE"}, {"MERT"}}));
    const StatementResult ayse = sql("SELECT GSIFRE, DEPKODU, GGRUPID FROM GARSON WHERE "
                                     "GKODU='AYSE'");
    EXPECT_TRUE(IsWaiterSecretHash(ayse.value(0, 0).toString()));
    // The department list " 01, 02 ,01" is stored trimmed and without the repeat.
    EXPECT_EQ(ayse.value(0, 1).toString(), "01,02");
    EXPECT_EQ(ayse.value(0, 2).toInt(), group);
    // Lookup by the plain entry finds the waiter although only a hash is stored.
    const std::vector<WaiterRow> found = FindWaitersByEntry("1111");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, "AYSE");

    // A card given later, and cleared.
    ASSERT_TRUE(defs->tGarson.locate("GKODU", "MERT"));
    EXPECT_FALSE(defs->waiterHasCardOrPin());
    EXPECT_TRUE(defs->setWaiterCardOrPin("CARD-9", &error)) << error.toStdString();
    EXPECT_TRUE(defs->waiterHasCardOrPin());
    EXPECT_EQ(FindWaitersByEntry("CARD-9").at(0).code, "MERT");
    // An empty entry clears the card, after which the lookup finds no waiter.
    EXPECT_TRUE(defs->setWaiterCardOrPin("", &error));
    EXPECT_FALSE(defs->waiterHasCardOrPin());
    EXPECT_TRUE(FindWaitersByEntry("CARD-9").empty());
}

TEST_P(SalonDefinitionsTest, GroupsHaveHashedPasswordsAndTheirRights) {
    ASSERT_TRUE(defs->addGroup("SEFLER", "gizli", &error)) << error.toStdString();
    const int chiefs = defs->currentGroupId();
    const QString stored =
        sql("SELECT SIFRE FROM GARSONGRUP WHERE GGRUPID=?", {chiefs}).value().toString();
    // The group password is stored hashed and verifies against the plain text.
    EXPECT_NE(stored, "gizli");
    EXPECT_TRUE(VerifyPassword(stored, "gizli"));
    // Rights are seeded directly for the first group, so copyAllRightsToGroup has names to copy.
    for (const char* right : {"CEK ACMA", "CEK KAPAT"})
        sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,?,1)",
            {chiefs, right});

    ASSERT_TRUE(defs->addGroup("GARSONLAR", "", &error));
    const int waiters = defs->currentGroupId();
    ASSERT_NE(waiters, chiefs);
    // An empty password is stored as NULL.
    EXPECT_TRUE(sql("SELECT SIFRE FROM GARSONGRUP WHERE GGRUPID=?", {waiters}).value().isNull());
    EXPECT_EQ(defs->tYetki.recordCount(), 0);
    // The two right names are copied to the current group, each with YETKIVAR 0, so their sum is
    // 0.
    EXPECT_TRUE(defs->copyAllRightsToGroup(&error)) << error.toStdString();
    EXPECT_EQ(defs->tYetki.recordCount(), 2);
    EXPECT_EQ(
        sql("SELECT SUM(YETKIVAR) FROM GARSONGRUPYETKI WHERE GGRUPID=?", {waiters}).value().toInt(),
        0);
    ASSERT_TRUE(defs->tYetki.locate("ISLEMADI", "CEK ACMA"));
    // toggleRight flips the located right of the current group from 0 to 1.
    EXPECT_TRUE(defs->toggleRight(&error)) << error.toStdString();
    EXPECT_EQ(
        sql("SELECT ISLEMADI FROM GARSONGRUPYETKI WHERE GGRUPID=? AND YETKIVAR=1", {waiters}).rows,
        (QList<QVariantList>{{"CEK ACMA"}}));

    EXPECT_TRUE(defs->addGroup(" ", "", &error) == false && error.contains("Grup Adı Boş"));
    ASSERT_TRUE(defs->addWaiter("W", "W", "", "", waiters, "", &error));
    ASSERT_TRUE(defs->tGrup.locate("GGRUPID", waiters));
    // A group with waiters cannot be deleted. The group without waiters is deleted together with
    // its GARSONGRUPYETKI rows.
    EXPECT_FALSE(defs->deleteGroup(&error));
    EXPECT_EQ(error, "Bu Gruba Bağlı Garsonlar Var; Silinemez !");
    ASSERT_TRUE(defs->tGrup.locate("GGRUPID", chiefs));
    EXPECT_TRUE(defs->deleteGroup(&error)) << error.toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE GGRUPID=?", {chiefs}).value().toInt(),
              0);
}

POS_DB_TEST_SUITE(SalonDefinitionsTest);

} // namespace
} // namespace pos::test
