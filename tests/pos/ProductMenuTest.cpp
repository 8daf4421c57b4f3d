/*
 * Checks how ProductMenu builds the point-of-sale menu from the STOKGRUP and STOK tables. The
 * static helpers (department lists, letter search, letter tabs) are tested on plain data, while
 * the fixture-backed tests read through menu.groups and menu.products. Each database test starts
 * from a PosState reset with five groups and six menu products. Settings are then flipped with
 * WriteParam and setKind between expectations, so each check depends on the settings left by the
 * lines before it. Group codes -99 and -98 are the quick-list and all-products pseudo groups.
 */
#include "pos/ProductMenu.h"
#include "core/ParamStore.h"
#include "pos/bill/PosState.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

// Whole codes are compared after the list is split on commas. Spaces around a code are ignored,
// "1" matches neither "10" nor "12", "05" does not match "050", an empty list holds nothing, and
// the case of letters does not matter.
TEST(ProductMenuListsTest, DepartmentListsAreMatchedCodeByCode) {
    const struct {
        const char* list;
        const char* department;
        bool holds;
    } cases[] = {{"10,12", "1", false}, {"10, 1", "1", true}, {"050", "05", false},
                 {"05", "05", true},    {"", "05", false},    {"a,B", "b", true}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductMenu::DepartmentListHolds(c.list, c.department), c.holds)
            << c.list << " / " << c.department;
}

// The found values are indices in the insertion order below (0 Ayran to 6 İskender). -1 means no
// match, also for empty text or text longer than the name.
TEST(ProductMenuListsTest, LettersSearchTheNamesWithTurkishLetters) {
    std::vector<MenuProduct> products;
    for (const char* name : {"Ayran", "Çay", "Cacık", "Kebap", "Künefe", "ıspanak", "İskender"}) {
        MenuProduct p;
        p.name = QString::fromUtf8(name);
        products.push_back(p);
    }
    const struct {
        const char* text;
        int found;
    } cases[] = {{"C", 2}, {"ç", 1},  {"ÇA", 1},  {"K", 3},  {"KE", 3}, {"kü", 4},
                 {"I", 5}, {"İS", 5}, {"İSK", 6}, {"Z", -1}, {"", -1},  {"AYRANX", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductMenu::FindByPrefix(products, QString::fromUtf8(c.text)), c.found)
            << c.text;
    // The tabs begin with a blank entry and end with Z, leave out Q and W, and put X directly
    // before V: 25 entries in all.
    const QStringList& tabs = ProductMenu::LetterTabs();
    ASSERT_EQ(tabs.size(), 25);
    EXPECT_EQ(tabs.first(), " ");
    EXPECT_FALSE(tabs.contains("Q") || tabs.contains("W"));
    EXPECT_EQ(tabs.indexOf("X") + 1, tabs.indexOf("V"));
    EXPECT_EQ(tabs.last(), "Z");
}

// Groups 40 and 50 never appear in the group lists below: 40 is stored with POSAKTIF 0, and 50
// holds only a 'Hammadde' stock row with no POS kind. Every menu product has list price id × 10,
// so product 3 costs 30.
class ProductMenuTest : public DbTest {
protected:
    void AfterStart() override {
        PosState::reset();
        group("10", "İçecekler");
        group("20", "Çorbalar");
        group("30", "Ana Yemek");
        group("40", "Pasif", 0);
        group("50", "Boş Grup");
        // id, group, name, kind, departments, quick list
        product(1, "10", "Kola", "2", "1", 1);
        product(2, "10", "Ayran", "2", "10,12", 0);
        product(3, "20", "Mercimek", "1", "1, 3", 1);
        product(4, "30", "Şiş Kebap", "1", "10", 0);
        product(5, "30", "Adana Kebap", "1", "12,1", 0);
        product(6, "40", "Gizli", "1", "1", 0);
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,GRUP,SFIYAT1) VALUES (7,'7','Un','Hammadde',"
            "'50',1)");
    }
    // Without an explicit flag, POSAKTIF is written as a typed null integer rather than 0, and
    // such groups are still listed.
    void group(const QString& code, const QString& name, const QVariant& active = QVariant()) {
        sql("INSERT INTO STOKGRUP (KODU,ADI,POSAKTIF) VALUES (?,?,?)",
            {code, name, active.isValid() ? active : QVariant(QMetaType(QMetaType::Int))});
    }
    void product(int id, const QString& grp, const QString& name, const QString& kind,
                 const QString& departments, int quick) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,GRUP,SFIYAT1,POSTURU,SDEPART,HLISTE) "
            "VALUES (?,?,?,'Mamul',?,?,?,?,?)",
            {id, QString::number(id), name, grp, id * 10.0, kind, departments, quick});
    }
    QStringList groupNames(const ProductMenu& menu, const QString& department = "1") {
        QStringList names;
        for (const MenuGroup& g : menu.groups(department))
            names << g.name;
        return names;
    }
    QList<int> productIds(const ProductMenu& menu, const QString& code,
                          const QString& department = "1") {
        QList<int> ids;
        for (const MenuProduct& p : menu.products({code, {}}, department))
            ids << p.id;
        return ids;
    }
};

TEST_P(ProductMenuTest, GroupListsFollowTheSettings) {
    ProductMenu menu;
    // Pseudo groups first, then the active groups with products, by name in Turkish order.
    const QStringList byName{" HIZLI LISTE", " HEPSI", "Ana Yemek", "Çorbalar", "İçecekler"};
    // Pasif and Boş Grup are absent. Names sort with Turkish letters, so Çorbalar follows Ana
    // Yemek and İçecekler comes last.
    EXPECT_EQ(groupNames(menu), byName);
    const std::vector<MenuGroup> groups = menu.groups("1");
    EXPECT_EQ(groups[0].code, "-99");
    EXPECT_EQ(groups[1].code, "-98");
    // Ordering by code gives 10, 20, 30 after the pseudo groups.
    WriteParam("Menu", "Urun Gruplari Koduna Gore Gelsin", "1");
    EXPECT_EQ(groupNames(menu),
              (QStringList{" HIZLI LISTE", " HEPSI", "İçecekler", "Çorbalar", "Ana Yemek"}));
    WriteParam("Menu", "Urun Gruplari Koduna Gore Gelsin", "0");

    // Sold-in departments: "1" is not a part of "10,12"; the kind tab applies.
    WriteParam("Adisyon", "Urunler Satildigi Departmanlara Gore Gelsin", "1");
    // Department 1 reaches Kola (group 10), Mercimek via "1, 3" and Adana Kebap via "12,1", but
    // not Ayran, whose "10,12" does not hold 1.
    EXPECT_EQ(groupNames(menu, "1"),
              (QStringList{" HIZLI LISTE", " HEPSI", "Ana Yemek", "Çorbalar", "İçecekler"}));
    // Department 12 is sold Ayran (group 10) and Adana Kebap (group 30) only.
    EXPECT_EQ(groupNames(menu, "12"),
              (QStringList{" HIZLI LISTE", " HEPSI", "Ana Yemek", "İçecekler"}));
    EXPECT_EQ(groupNames(menu, "3"), (QStringList{" HIZLI LISTE", " HEPSI", "Çorbalar"}));
    // Kind 2 keeps only Kola and Ayran, and of those only Kola is sold in department 1. The pseudo
    // groups stay.
    menu.setKind(2);
    EXPECT_EQ(groupNames(menu, "1"), (QStringList{" HIZLI LISTE", " HEPSI", "İçecekler"}));
    WriteParam("Adisyon", "Urunler Satildigi Departmanlara Gore Gelsin", "0");

    // By product price: no pseudo groups, the kind applies, or only priced products.
    WriteParam("Adisyon", "Urunler Urun Fiyata Göre Gelsin", "1");
    // Kind 2 is still set, so only İçecekler remains, now without the pseudo groups.
    EXPECT_EQ(groupNames(menu), QStringList{"İçecekler"});
    // Kind 0 lifts the kind filter.
    menu.setKind(0);
    EXPECT_EQ(groupNames(menu), (QStringList{"Ana Yemek", "Çorbalar", "İçecekler"}));
    WriteParam("Adisyon", "Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin", "1");
    // Department 1 now sees only product 3 (Mercimek), because the price for product 1 belongs to
    // department 10.
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('1',3,12)");
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('10',1,12)");
    EXPECT_EQ(groupNames(menu, "1"), QStringList{"Çorbalar"});
}

TEST_P(ProductMenuTest, ProductsOfAGroupWithTheirShownPrice) {
    ProductMenu menu;
    // The quick list holds the products stored with HLISTE 1.
    EXPECT_EQ(productIds(menu, "-99"), (QList<int>{1, 3}));
    // All products are sorted by name in Turkish order, with Ş after M. Gizli (6) is listed
    // although its group is inactive.
    EXPECT_EQ(productIds(menu, "-98"), (QList<int>{5, 2, 6, 1, 3, 4})) << "by name";
    EXPECT_EQ(productIds(menu, "30"), (QList<int>{5, 4}));
    menu.setKind(2);
    // Kind 2 leaves Ayran and Kola, in name order.
    EXPECT_EQ(productIds(menu, "-98"), (QList<int>{2, 1}));
    menu.setKind(1);
    // Group 10 holds only kind-2 products, so kind 1 leaves it empty.
    EXPECT_EQ(productIds(menu, "10"), QList<int>{});
    menu.setKind(0);
    WriteParam("Menu", "Urunler Adına Gore Gelsin", "0");
    // With name ordering off, products come by code, 4 before 5.
    EXPECT_EQ(productIds(menu, "30"), (QList<int>{4, 5}));

    WriteParam("Adisyon", "Urunler Satildigi Departmanlara Gore Gelsin", "1");
    // Department 1 gets 1, 3, 5 (from "12,1") and 6 in code order, and department 10 gets Ayran
    // and Şiş Kebap.
    EXPECT_EQ(productIds(menu, "-98", "1"), (QList<int>{1, 3, 5, 6}));
    EXPECT_EQ(productIds(menu, "-98", "10"), (QList<int>{2, 4}));
    WriteParam("Adisyon", "Urunler Satildigi Departmanlara Gore Gelsin", "0");
    WriteParam("Adisyon", "Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin", "1");
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('1',3,12.5)");
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('1',5,0)");
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('10',1,99)");
    // Only products with a UFIYAT row for department 1 are listed, product 5 too although its
    // price is 0. Product 1's row is for department 10.
    EXPECT_EQ(productIds(menu, "-98", "1"), (QList<int>{3, 5}));

    // The shown price: the department's own where it has one (not 0), else the list price.
    const auto shown = [&](int id) { return menu.product(id, "1").price; };
    // With department prices off, the shown price is the list price, 3 × 10.
    EXPECT_NEAR(shown(3), 30, 1e-9);
    PosState::current().DepartmentPricesOn = true;
    EXPECT_NEAR(shown(3), 12.5, 1e-9);
    // A department price of 0 falls back to the list price, 50.
    EXPECT_NEAR(shown(5), 50, 1e-9);
    EXPECT_NEAR(shown(1), 10, 1e-9) << "another department's price";
    const std::vector<MenuProduct> listed = menu.products({"-98", {}}, "1");
    // A listed product carries both prices: price is the department's and listPrice is the
    // stock's.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_NEAR(listed[0].price, 12.5, 1e-9);
    EXPECT_NEAR(listed[0].listPrice, 30, 1e-9);
    // An unknown id yields a product whose id is 0.
    EXPECT_EQ(menu.product(7777, "1").id, 0);
}

POS_DB_TEST_SUITE(ProductMenuTest);

} // namespace
} // namespace pos::test
