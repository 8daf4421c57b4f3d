#pragma once

#include "pos/OrderEntry.h"
#include "pos/ProductMenu.h"

#include <QWidget>
#include <memory>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace pos {

class TFDM;

// The "Menü" page of the main window: kind tabs, product groups and products as large touch
// buttons, letter search, the quantity pad, per-person tabs and the barcode panel.
class MenuPage : public QWidget {
    Q_OBJECT
public:
    MenuPage(TFDM& fdm, OrderEntry& entry, QWidget* parent = nullptr);
    // With an order entry of its own.
    explicit MenuPage(TFDM& fdm, QWidget* parent = nullptr);
    ~MenuPage() override;

    OrderEntry& orderEntry() { return entry_; }
    ProductMenu& productMenu() { return menu_; }

    // Reads the groups of the working department again (call it when the department changes)
    // and shows the products of the first group.
    void refresh();
    // Shows the products of a group of the list.
    void chooseGroup(const MenuGroup& group);

signals:
    void needWorkPage(); // table service without a bill
    void linesChanged();

private:
    void build();
    void buildGroupButtons();
    void buildProductButtons();
    void productClicked(int productId);
    void letterChosen(int index);
    void kindChosen(int index);
    void addBarcode();
    void defineBarcode();
    void afterEntry(EntryResult result);
    QPushButton* padKey(const QString& caption, const QString& name);

    TFDM& fdm_;
    std::unique_ptr<OrderEntry> ownEntry_;
    OrderEntry& entry_;
    ProductMenu menu_;
    std::vector<MenuGroup> groups_;
    std::vector<MenuProduct> products_;
    int groupOffset_ = 0;
    int productOffset_ = 0;
    int groupColumns_ = 5, groupRows_ = 5, productColumns_ = 5, productRows_ = 5;
    int groupStep_ = 30, productStep_ = 30;
    int fontSize_ = 9;

    QTabBar* TCUrunTur = nullptr;
    QWidget* DBCUGrup = nullptr;
    QGridLayout* groupGrid_ = nullptr;
    QWidget* DBCUrun = nullptr;
    QGridLayout* productGrid_ = nullptr;
    QWidget* tbcAra = nullptr; // the letter keys
    QTabBar* TabKisi = nullptr;
    QLineEdit* TAdet = nullptr;
    QPushButton* tusZayi_ = nullptr;
    QWidget* pnlBarkod = nullptr;
    QLineEdit* EBarkod = nullptr;
    QPushButton* BtnBarkodTanimla = nullptr;
};

} // namespace pos
