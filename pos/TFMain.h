#pragma once

#include "platform/Task.h"
#include "pos/PosSettings.h"
#include "pos/orders/OrderSending.h"
#include "settlement/PaymentStep.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTimer;
class QWidget;

namespace pos {

class BillPanel;
class LineButtons;
class MenuPage;
class OrderEntry;
class PrintStation;
class TFDM;
class TableMapView;
class WaiterPage;

// The terminal's working screen: the open bill on the left; on the right the table map
// ("Masa"), order entry ("Menü") and the waiter choice ("Garson").
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    enum Page { MasaPage = 0, MenuPageIndex = 1, GarsonPage = 2 };

    explicit TFMain(TFDM& fdm, QWidget* parent = nullptr);
    ~TFMain() override;

    // The opening sequence; runs on the first show (tests call it directly).
    void Open();
    void SelectDepartment();
    void RefreshTableMap();
    void ShowWorkPage();

    // The bill buttons.
    void AraHesapClick(); // the order command
    void BtnVazgecClick();
    void btnAdisyonClick();
    void BtnOdemeAlClick();
    void BtnCashAdisyonClick();
    // "&Opsiyonlar": the options window the mode chooses.
    void btnOpsiyonClick();
    // Menu "Kapat": asks, cleans up and closes.
    void MenuKapatClick();
    // "Oturumu Kapat": back to the terminal login, for the next waiter (not with a bill open).
    void LogOut();

    // The payment screen the close command opens; replaceable in tests.
    static std::function<PaymentOutcome(TFDM&)>& openPayment();

    QTabWidget* MR = nullptr;
    TableMapView* tableMap() const { return tableMap_; }
    MenuPage* menuPage() const { return menuPage_; }
    WaiterPage* waiterPage() const { return waiterPage_; }
    BillPanel* billPanel() const { return billPanel_; }
    LineButtons* lineButtons() const { return lineButtons_; }
    const MainWindowSettings& settings() const { return settings_; }
    PrintStation* printStation() const { return station_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenu();
    void applyMenuRights();
    void applySettings();
    void runLogin();
    void loadSalons();
    void loadDepartmentStrip();
    void tableClicked(const QString& table);
    void emptySpaceClicked();
    void tableMoved();
    // The placement check box, only for a group given the placement right.
    void applyPlacementRight();
    void openTableDialog(const QString& table);
    void openBillList();
    void refreshPage(int page);
    void applyStation();
    // The bill commands: they go on once the printers have answered.
    Task<void> orderCommand();
    Task<void> printCommand();
    Task<void> marchCommand();
    void showCommandEnd(OrderCommandResult result);

    TFDM& fdm_;
    std::unique_ptr<OrderEntry> orderEntry_;
    MainWindowSettings settings_;
    BillPanel* billPanel_ = nullptr;
    LineButtons* lineButtons_ = nullptr;
    TableMapView* tableMap_ = nullptr;
    MenuPage* menuPage_ = nullptr;
    WaiterPage* waiterPage_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTabBar* tbMasaGrup = nullptr;
    QCheckBox* CbYerlestirmeModu = nullptr;
    QWidget* pnlCashAdisyon = nullptr;
    QListWidget* dbcDepart = nullptr;
    QMenu* systemMenu_ = nullptr;
    QMenu* reportsMenu_ = nullptr;
    QAction* sqlLogAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    PrintStation* station_ = nullptr;
    bool opened_ = false;
    bool refreshing_ = false;
};

} // namespace pos
