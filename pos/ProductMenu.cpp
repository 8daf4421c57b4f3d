// The product groups and products of the "Menü" page.
#include "pos/ProductMenu.h"

#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/TurkishFold.h"
#include "pos/PosSettings.h"
#include "pos/bill/PosState.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace pos {

// products() compares a group's code with these two codes: the quick-list code adds HLISTE=1, and
// the all code adds no group filter.
const QString ProductMenu::kQuickListCode = QStringLiteral("-99");
const QString ProductMenu::kAllCode = QStringLiteral("-98");
const QString ProductMenu::kQuickListName = QStringLiteral(" HIZLI LISTE");
const QString ProductMenu::kAllName = QStringLiteral(" HEPSI");

namespace {

// The kind condition of the kind tab, its value bound.
QString menuKindCondition(int kind, QVariantList& params, const QString& table = {}) {
    // Kinds outside 1..3, such as 0, give an always-true condition and bind nothing, which keeps
    // params in step with the placeholders. Kind 2 with table "STOK." gives STOK.POSTURU=? and
    // appends "2".
    if (kind < 1 || kind > 3)
        return QStringLiteral("1=1");
    params << QString::number(kind);
    return table + QStringLiteral("POSTURU=?");
}

QCollator menuCollator() {
    // Case-insensitive Turkish collation, used by both the group and the product name sorts.
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

ProductMenu::ProductMenu(TZelvoriDB* connection) : connection_(connection) {}

TZelvoriDB& ProductMenu::db() const {
    return connection_ ? *connection_ : TFSDM::instance()->DB;
}

bool ProductMenu::DepartmentListHolds(const QString& list, const QString& department) {
    // Items are trimmed and compared without case, and an empty department never matches. For
    // example, "1, 10,12" holds "10" and "1" but not "2", and empty items from ",," are skipped.
    const QString wanted = department.trimmed();
    if (wanted.isEmpty())
        return false;
    for (const QString& part : list.split(',', Qt::SkipEmptyParts))
        if (part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<MenuGroup> ProductMenu::groups(const QString& department) const {
    std::vector<MenuGroup> list;
    QVariantList params;
    const QString groupsOf =
        QStringLiteral("SELECT KODU,ADI FROM STOKGRUP WHERE COALESCE(POSAKTIF,1)=1 AND KODU IN ");
    QString sql;
    bool pseudo = false;
    bool byDepartmentList = false;
    // By price, the kind condition applies unless groups are limited to those priced in the
    // department. Without prices, it applies only on the department-list path, and only this side
    // adds the pseudo groups.
    if (ProductsByPrice()) {
        if (!GroupsOfPricedProductsOnly()) {
            const QString kind = menuKindCondition(kind_, params);
            sql = groupsOf + QStringLiteral("(SELECT GRUP FROM STOK WHERE ") + kind +
                  QStringLiteral(" AND TURU='Mamul')");
        } else {
            sql = groupsOf + QStringLiteral("(SELECT DISTINCT GRUP FROM STOK WHERE STOKID IN "
                                            "(SELECT STOKID FROM UFIYAT WHERE DEPART=?))");
            params << department;
        }
    } else {
        pseudo = true;
        if (!ProductsByDepartmentList()) {
            sql = groupsOf + QStringLiteral("(SELECT GRUP FROM STOK WHERE TURU='Mamul')");
        } else {
            // The department list of a product is matched code by code below, so "1" never
            // takes the products of "10" or "12".
            byDepartmentList = true;
            const QString kind = menuKindCondition(kind_, params, QStringLiteral("STOK."));
            // The join returns one row per product, so a group repeats; SDEPART is fetched for the
            // department check below.
            sql = QStringLiteral("SELECT STOKGRUP.KODU,STOKGRUP.ADI,STOK.SDEPART FROM STOKGRUP "
                                 "INNER JOIN STOK ON STOK.GRUP=STOKGRUP.KODU WHERE "
                                 "COALESCE(STOKGRUP.POSAKTIF,1)=1 AND STOK.TURU='Mamul' AND ") +
                  kind;
        }
    }
    // A failed query returns an empty list, without even the pseudo groups.
    auto rows = OpenQuery(sql, params, &db());
    if (!rows)
        return list;
    // A code enters seen only when its row is kept, so a group whose first product lacks the
    // department is still added through a later product that has it.
    QSet<QString> seen;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString code = rows->valueAt(row, 0).toString();
        if (seen.contains(code))
            continue;
        if (byDepartmentList && !DepartmentListHolds(rows->valueAt(row, 2).toString(), department))
            continue;
        seen.insert(code);
        list.push_back({code, rows->valueAt(row, 1).toString()});
    }
    // The code sort compares text, not numbers: "10" sorts before "9". The sort is stable, so
    // equal codes keep query order.
    if (GroupsByCode()) {
        std::stable_sort(list.begin(), list.end(), [](const MenuGroup& a, const MenuGroup& b) {
            return a.code.compare(b.code, Qt::CaseInsensitive) < 0;
        });
    } else {
        const QCollator collator = menuCollator();
        std::stable_sort(list.begin(), list.end(), [&](const MenuGroup& a, const MenuGroup& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    }
    // The pseudo groups are inserted after sorting, so they head the list with the quick list
    // first.
    if (pseudo) {
        list.insert(list.begin(), {{kQuickListCode, kQuickListName}, {kAllCode, kAllName}});
    }
    return list;
}

std::vector<MenuProduct> ProductMenu::products(const MenuGroup& group,
                                               const QString& department) const {
    std::vector<MenuProduct> list;
    QVariantList params;
    QString sql = QStringLiteral("SELECT STOKID,KODU,ADI,SFIYAT1,SDOVIZ,ACKZORUNLU,SDEPART FROM "
                                 "STOK WHERE TURU='Mamul'");
    if (group.code == kQuickListCode) {
        sql += QStringLiteral(" AND HLISTE=1");
    } else if (group.code != kAllCode) {
        sql += QStringLiteral(" AND GRUP=?");
        params << group.code;
    }
    // The kind condition is always appended; kind 0 adds 1=1.
    sql += QStringLiteral(" AND ") + menuKindCondition(kind_, params);
    const bool byDepartmentList = ProductsByDepartmentList();
    // With department lists on, the UFIYAT filter is not used even when only priced products are
    // wanted; the SDEPART check below filters instead.
    if (!byDepartmentList && PricedProductsOnly()) {
        sql += QStringLiteral(" AND STOKID IN (SELECT STOKID FROM UFIYAT WHERE DEPART=?)");
        params << department;
    }
    // Rows come in STOKID order, and the stable name sort keeps that order among equal names.
    sql += QStringLiteral(" ORDER BY STOKID");
    auto rows = OpenQuery(sql, params, &db());
    if (!rows)
        return list;
    for (int row = 0; row < rows->recordCount(); ++row) {
        if (byDepartmentList && !DepartmentListHolds(rows->valueAt(row, 6).toString(), department))
            continue;
        MenuProduct p;
        p.id = rows->valueAt(row, 0).toInt();
        p.code = rows->valueAt(row, 1).toString();
        p.name = rows->valueAt(row, 2).toString();
        p.listPrice = rows->valueAt(row, 3).toDouble();
        p.currency = rows->valueAt(row, 4).toString().trimmed();
        p.noteRequired = rows->valueAt(row, 5).toInt() == 1;
        p.price = p.listPrice;
        list.push_back(p);
    }
    if (ProductsByName()) {
        const QCollator collator = menuCollator();
        std::stable_sort(list.begin(), list.end(), [&](const MenuProduct& a, const MenuProduct& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    }
    // Prices are applied after sorting; the sort looks only at names, so the order is unaffected.
    applyPrices(list, department);
    return list;
}

MenuProduct ProductMenu::product(int id, const QString& department) const {
    std::vector<MenuProduct> list;
    auto rows = OpenQuery(QStringLiteral("SELECT STOKID,KODU,ADI,SFIYAT1,SDOVIZ,ACKZORUNLU FROM "
                                         "STOK WHERE STOKID=?"),
                          {id}, &db());
    // A failed or empty query returns a default MenuProduct, whose id is 0.
    if (!rows || rows->isEmpty())
        return {};
    MenuProduct p;
    p.id = rows->valueAt(0, 0).toInt();
    p.code = rows->valueAt(0, 1).toString();
    p.name = rows->valueAt(0, 2).toString();
    p.listPrice = rows->valueAt(0, 3).toDouble();
    p.currency = rows->valueAt(0, 4).toString().trimmed();
    p.noteRequired = rows->valueAt(0, 5).toInt() == 1;
    p.price = p.listPrice;
    list.push_back(p);
    // The single product goes through the same pricing as the page, so its price matches its
    // button.
    applyPrices(list, department);
    return list.front();
}

void ProductMenu::applyPrices(std::vector<MenuProduct>& list, const QString& department) const {
    // When department prices are off, or there is nothing to price, each price stays at listPrice.
    if (!PosState::current().DepartmentPricesOn || list.empty())
        return;
    auto rows = OpenQuery(QStringLiteral("SELECT STOKID,FIYAT FROM UFIYAT WHERE DEPART=?"),
                          {department}, &db());
    if (!rows)
        return;
    QHash<int, double> prices;
    // If a STOKID appears more than once for the department, the last row read wins, since insert
    // replaces.
    for (int row = 0; row < rows->recordCount(); ++row)
        prices.insert(rows->valueAt(row, 0).toInt(), rows->valueAt(row, 1).toDouble());
    // A department price of 0 is no price: the line then gets the list price, and so does the
    // button.
    for (MenuProduct& p : list) {
        // A list price of 25 with a UFIYAT price of 30 gives a price of 30. With a UFIYAT price of
        // 0, or no row, the price stays 25.
        const double special = prices.value(p.id, 0);
        if (special != 0)
            p.price = special;
    }
}

int ProductMenu::FindByPrefix(const std::vector<MenuProduct>& products, const QString& text) {
    // The text and each name are folded the same way. An empty fold returns -1 instead of matching
    // the first product, and the first match in list order wins.
    const QString wanted = TurkishFold(text);
    if (wanted.isEmpty())
        return -1;
    for (size_t i = 0; i < products.size(); ++i)
        if (TurkishFold(products[i].name).startsWith(wanted))
            return int(i);
    return -1;
}

const QStringList& ProductMenu::LetterTabs() {
    // Built once on first call and shared by every caller.
    static const QStringList tabs = {QStringLiteral(" "),
                                     "A",
                                     "B",
                                     "C",
                                     "D",
                                     "E",
                                     "F",
                                     "G",
                                     "H",
                                     "I",
                                     "J",
                                     "K",
                                     "L",
                                     "M",
                                     "N",
                                     "O",
                                     "P",
                                     "R",
                                     "S",
                                     "T",
                                     "U",
                                     "X",
                                     "V",
                                     "Y",
                                     "Z"};
    return tabs;
}

} // namespace pos
