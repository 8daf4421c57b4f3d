#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pos {

class TZelvoriDB;

// A product group of the "Menü" page; the two pseudo groups head the list when asked for.
struct MenuGroup {
    QString code; // STOKGRUP.KODU, "-99" quick list, "-98" all products
    QString name;
};

// A product button of the "Menü" page.
struct MenuProduct {
    int id = 0; // STOKID
    QString code;
    QString name;
    double listPrice = 0;      // SFIYAT1
    QString currency;          // SDOVIZ
    bool noteRequired = false; // ACKZORUNLU = 1
    double price = 0;          // shown price: the department's price where it applies
};

// The product groups and products the "Menü" page shows, from the settings of the menu and
// the working department. Non-visual; every value is bound.
class ProductMenu {
public:
    static const QString kQuickListCode; // "-99"
    static const QString kAllCode;       // "-98"
    static const QString kQuickListName; // " HIZLI LISTE"
    static const QString kAllName;       // " HEPSI"

    // The connection of the shared data module unless another is given.
    explicit ProductMenu(TZelvoriDB* connection = nullptr);

    // Kind tab: 0 every product, 1 food, 2 beverage, 3 other (STOK.POSTURU).
    void setKind(int kind) { kind_ = kind; }
    int kind() const { return kind_; }

    std::vector<MenuGroup> groups(const QString& department) const;
    std::vector<MenuProduct> products(const MenuGroup& group, const QString& department) const;
    // One product, priced for the department as the menu shows it; id 0 when not a product.
    MenuProduct product(int id, const QString& department) const;

    // The first product whose name begins with the text (Turkish letters folded); -1 if none.
    static int FindByPrefix(const std::vector<MenuProduct>& products, const QString& text);
    // The captions of the letter tabs: a blank first, no Q and W, X before V.
    static const QStringList& LetterTabs();
    // The comma list of departments holds the department (not merely a part of its code).
    static bool DepartmentListHolds(const QString& list, const QString& department);

private:
    TZelvoriDB& db() const;
    void applyPrices(std::vector<MenuProduct>& products, const QString& department) const;

    TZelvoriDB* connection_;
    int kind_ = 0;
};

} // namespace pos
