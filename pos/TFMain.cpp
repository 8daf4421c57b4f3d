/*
 * Main POS window: the bill panel is on the left and a tab widget with the table map, menu and
 * waiter pages is on the right. The first show runs Open: settings, terminal preparation, login,
 * department selection, the print station and an optional X report. Long commands (order, print,
 * march) go through RunCommand and pause input while printers are awaited. The refreshing_ flag
 * stops the tab change handlers from refreshing while the code switches pages itself. The
 * constructor sets static hooks that capture this, and the destructor clears them.
 */
#include "pos/TFMain.h"

#include "platform/RunCommand.h"

#include "StdForms/StdScreenOpeners.h"
#include "StdForms/TFLog.h"
#include "StdForms/TFMesajListesi.h"
#include "auth/Rights.h"
#include "auth/TFTSLogin.h"
#include "auth/TerminalLogin.h"
#include "auth/UserLogin.h"
#include "core/AppConstants.h"
#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "core/TFSDM.h"
#include "dayend/TFXRaporu.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/BillPanel.h"
#include "pos/LineButtons.h"
#include "pos/MenuPage.h"
#include "pos/OrderEntry.h"
#include "pos/PrintStation.h"
#include "pos/StationDepartments.h"
#include "pos/TFAListe.h"
#include "pos/TFMasaAdiDegistir.h"
#include "pos/TFMasaIslem.h"
#include "pos/TFOpsiyonlar.h"
#include "pos/TFSalonMasaGarson.h"
#include "pos/TFSatirSil.h"
#include "pos/TableActions.h"
#include "pos/TableMap.h"
#include "pos/TableMapView.h"
#include "pos/TableOperations.h"
#include "pos/TerminalStart.h"
#include "pos/WaiterPage.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "printing/BillPrint.h"
#include "printing/DesignEntries.h"
#include "printing/InvoicePrint.h"
#include "printing/PrinterDefinitions.h"
#include "printing/RawChannel.h"
#include "printing/TFFBilgi.h"
#include "printing/TFYazici.h"
#include "settlement/PayerCardReaders.h"
#include "settlement/TFOdaNo.h"
#include "ui/TFDYSec.h"
#include "ui/TFProgramTarihi.h"
#include "ui/TouchControls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pos {

namespace {

// Menu items whose windows come with later features: present, disabled.
const char* const kLaterSettingsItems[] = {"Çalışma Paremetreleri", "ZVPOS Parametreleri",
                                           "Terminal Özellikleri",  "Bitemoo Bsoslmzza",
                                           "Stok Kartları",         "Klavuz"};
// Items for the system menu, added disabled and with no handler.
const char* const kLaterSystemItems[] = {"Doviz Kurları",
                                         "Kontür Takip",
                                         "Ürün Kart ve Grupları",
                                         "Departmansal Fiyat Listesi",
                                         "Happy Hour Fiyat Tanımlama",
                                         "Garson Prim Oranlari",
                                         "Genel Tablolar",
                                         "Adisyon Arşivi",
                                         "Merkezden Veri Al",
                                         "Personel ve Üye Kart",
                                         "Yeni Cari Kart",
                                         "Cari Kartlar",
                                         "Cari İşlem",
                                         "Ödeme Tahsilat Planı",
                                         "Rapor Tasarım"};

// While printers are waited for, the screen keeps drawing but takes no touches, so the bill
// cannot change under the running command.
class MainInputPause {
public:
    // Disables the whole area for the life of the object, and the destructor enables it again.
    // Copying is deleted so one pause cannot enable the area twice.
    explicit MainInputPause(QWidget* area) : area_(area) { area_->setEnabled(false); }
    ~MainInputPause() { area_->setEnabled(true); }
    MainInputPause(const MainInputPause&) = delete;
    MainInputPause& operator=(const MainInputPause&) = delete;

private:
    QWidget* area_;
};

// Dragging tables on the map is for those given this right.
const QString kPlacementRight = QStringLiteral("MASA YERLESTIRME");

// The department of the current login. When it is empty, login did not finish.
QString mainDepartment() {
    return LoginContext::current().DepartmentCode;
}

} // namespace

std::function<PaymentOutcome(TFDM&)>& TFMain::openPayment() {
    // A replaceable static hook that runs TFOdaNo by default. It is returned by reference, so
    // callers can assign another payment routine.
    static std::function<PaymentOutcome(TFDM&)> payment = [](TFDM& fdm) {
        return TFOdaNo::run(fdm);
    };
    return payment;
}

TFMain::TFMain(TFDM& fdm, QWidget* parent)
    : QMainWindow(parent), fdm_(fdm), orderEntry_(std::make_unique<OrderEntry>(fdm)) {
    setObjectName(QStringLiteral("TFMain"));
    setWindowTitle(app::kMainWindowTitle);
    // The unread messages a login offers to show.
    UserLogin::messageList() = [] { TFMesajListesi::openList(); };
    resize(1280, 800);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(central);
    splitter_ = splitter;
    layout->addWidget(splitter);

    billPanel_ = new BillPanel(fdm_, splitter);
    // The line buttons take the shared OrderEntry and are parented to the bill panel, which is
    // given them back and attaches its lines menu.
    lineButtons_ = new LineButtons(fdm_, *orderEntry_, billPanel_);
    billPanel_->setLineButtons(lineButtons_);
    lineButtons_->attachLinesMenu(billPanel_->RDBD);
    splitter->addWidget(billPanel_);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // The department strip stays hidden until applySettings finds it switched on.
    dbcDepart = new QListWidget(right);
    dbcDepart->setObjectName(QStringLiteral("dbcDepart"));
    dbcDepart->setFlow(QListView::LeftToRight);
    dbcDepart->setMaximumHeight(kTouchHeight + 8);
    dbcDepart->hide();
    rightLayout->addWidget(dbcDepart);

    MR = new QTabWidget(right);
    MR->setObjectName(QStringLiteral("MR"));
    rightLayout->addWidget(MR, 1);

    auto* masa = new QWidget(MR);
    auto* masaLayout = new QVBoxLayout(masa);
    auto* masaTop = new QHBoxLayout;
    tbMasaGrup = new QTabBar(masa);
    tbMasaGrup->setObjectName(QStringLiteral("tbMasaGrup"));
    tbMasaGrup->setExpanding(false);
    // The salon tabs are hidden until loadSalons finds salons.
    tbMasaGrup->hide();
    CbYerlestirmeModu = new QCheckBox(QStringLiteral("Yerleştirme Modu"), masa);
    CbYerlestirmeModu->setObjectName(QStringLiteral("CbYerlestirmeModu"));
    // Shown only by applyPlacementRight, for holders of the placement right.
    CbYerlestirmeModu->hide();
    QPushButton* logout =
        TouchButton(QStringLiteral("Oturumu Kapat"), QStringLiteral("BtnOturumuKapat"), masa);
    masaTop->addWidget(tbMasaGrup, 1);
    masaTop->addWidget(CbYerlestirmeModu);
    masaTop->addWidget(logout);
    masaLayout->addLayout(masaTop);
    tableMap_ = new TableMapView(masa);
    masaLayout->addWidget(tableMap_, 1);
    pnlCashAdisyon = new QWidget(masa);
    pnlCashAdisyon->setObjectName(QStringLiteral("pnlCashAdisyon"));
    auto* cashLayout = new QHBoxLayout(pnlCashAdisyon);
    QPushButton* cash =
        TouchButton(QStringLiteral("CASH ADİSYON"), QStringLiteral("BtnCashAdisyon"), masa);
    cashLayout->addWidget(cash);
    cashLayout->addStretch();
    // Shown only when the cashBillPanel setting is on.
    pnlCashAdisyon->hide();
    masaLayout->addWidget(pnlCashAdisyon);
    // The pages are added as table map, menu and waiter. Page switches and setTabText address them
    // by MasaPage, MenuPageIndex and GarsonPage.
    MR->addTab(masa, QStringLiteral("Masa"));

    menuPage_ = new MenuPage(fdm_, *orderEntry_, MR);
    MR->addTab(menuPage_, QStringLiteral("Menü"));
    waiterPage_ = new WaiterPage(fdm_, MR);
    MR->addTab(waiterPage_, QStringLiteral("Garson"));
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(central);

    connect(billPanel_->AraHesap, &QPushButton::clicked, this, &TFMain::AraHesapClick);
    connect(billPanel_->BtnVazgec, &QPushButton::clicked, this, &TFMain::BtnVazgecClick);
    connect(billPanel_->btnAdisyon, &QPushButton::clicked, this, &TFMain::btnAdisyonClick);
    connect(billPanel_->BtnOdemeAl, &QPushButton::clicked, this, &TFMain::BtnOdemeAlClick);
    // The invoice is printed only for an open bill. It runs as a command and uses TFFBilgi::ask
    // for the invoice details.
    connect(billPanel_->btnFatura, &QPushButton::clicked, this, [this] {
        if (fdm_.hasBill())
            RunCommand([this] { return PrintInvoice(fdm_, &TFFBilgi::ask); });
    });
    connect(cash, &QPushButton::clicked, this, &TFMain::BtnCashAdisyonClick);
    // Told once the command that saved has finished, not in the middle of it.
    connect(
        &fdm_, &TFDM::billJoined, this,
        [](int) {
            ShowBigMessage(QStringLiteral("Bu Masada Başka Bir Terminalden Adisyon Açılmış; "
                                          "Girdiğiniz Satırlar O Adisyona Eklendi."),
                           false, 20, QStringLiteral("maroon"));
        },
        Qt::QueuedConnection);
    connect(tableMap_, &TableMapView::tableClicked, this, &TFMain::tableClicked);
    connect(tableMap_, &TableMapView::emptySpaceClicked, this, &TFMain::emptySpaceClicked);
    connect(tableMap_, &TableMapView::tableMoved, this, &TFMain::tableMoved);
    // The map asks for a bill name; the map is redrawn only if a name was given.
    connect(tableMap_, &TableMapView::nameRequested, this, [this](const QString& table) {
        if (AskBillName(fdm_, table))
            RefreshTableMap();
    });
    connect(billPanel_, &BillPanel::optionsClicked, this, &TFMain::btnOpsiyonClick);
    connect(billPanel_, &BillPanel::tableLabelClicked, this, [this] {
        if (TFMasaAdiDegistir::Run(fdm_))
            billPanel_->refresh();
    });
    connect(CbYerlestirmeModu, &QCheckBox::toggled, this, [this](bool on) {
        // Checked again at the tick: the box may outlive the login that showed it.
        if (on && !HasGrantedPosRight(kPlacementRight)) {
            CbYerlestirmeModu->setChecked(false);
            ShowInfo(QStringLiteral("Masa Yerleştirme Yetkiniz Yok."));
            return;
        }
        tableMap_->setPlacementMode(on);
    });
    connect(logout, &QPushButton::clicked, this, &TFMain::LogOut);
    // loadSalons removes and adds tabs, which emits currentChanged; refreshing_ blocks the redraw
    // for those changes.
    connect(tbMasaGrup, &QTabBar::currentChanged, this, [this] {
        if (!refreshing_)
            RefreshTableMap();
    });
    connect(menuPage_, &MenuPage::needWorkPage, this, &TFMain::ShowWorkPage);
    connect(waiterPage_, &WaiterPage::waiterChosen, this,
            [this] { MR->setCurrentIndex(MenuPageIndex); });
    connect(waiterPage_, &WaiterPage::workPageNeeded, this, &TFMain::ShowWorkPage);
    // Page changes made by the user refresh the new page; the code's own switches set refreshing_
    // and refresh explicitly.
    connect(MR, &QTabWidget::currentChanged, this, [this](int page) {
        if (!refreshing_)
            refreshPage(page);
    });
    connect(dbcDepart, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LoginContext& login = LoginContext::current();
        // The strip item carries the department code in UserRole and shows its name as text. Both
        // go into the login before the department is applied.
        login.DepartmentCode = item->data(Qt::UserRole).toString();
        login.DepartmentName = item->text();
        SelectDepartment();
    });
    // The menu must exist before applySettings, which renames the system and reports menus and the
    // exit action.
    buildMenu();

    // After a terminal login: the bill state starts fresh and the menu follows the level. The
    // card that logged in is the cashier of the bills opened and closed here, whichever waiter
    // is later chosen for a bill.
    TerminalLogin::afterLogin() = [this](const TerminalLogin::Outcome& outcome) {
        fdm_.CloseBillView();
        PosState::current().HappyHourForced = false;
        PosState::current().CashierCode = LoginContext::current().WaiterCode;
        menuBar()->setVisible(outcome.mainMenu);
        applyPlacementRight();
    };
    // At terminal start the LBLHHour label on the bill panel is hidden.
    TerminalLogin::onStart() = [this] { billPanel_->LBLHHour->hide(); };

    // The march command, started from order entry, runs through the same command path as the other
    // commands.
    OrderEntry::MarchCommand() = [this] { RunCommand([this] { return marchCommand(); }); };
    OrderEntry::SentLineCancel() = [this] { return TFSatirSil::Run(fdm_); };
    station_ = new PrintStation(this);
    // Zero tells the station that no bill is open.
    station_->openBillId = [this] { return fdm_.hasBill() ? fdm_.billId() : 0; };
    station_->refreshTableMap = [this] {
        // The station redraws the map only when no bill is open and the map page is showing.
        if (!fdm_.hasBill() && MR->currentIndex() == MasaPage)
            RefreshTableMap();
    };
}

TFMain::~TFMain() {
    // These hooks capture this, so they are cleared before the window goes away.
    TerminalLogin::afterLogin() = nullptr;
    TerminalLogin::onStart() = nullptr;
    OrderEntry::MarchCommand() = nullptr;
    OrderEntry::SentLineCancel() = nullptr;
}

void TFMain::applyStation() {
    // Only the station terminal scans, every few seconds as set.
    if (settings_.scanStation)
        station_->start(settings_.scanSeconds);
    else
        station_->stop();
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Open runs once, on the first show only. Later shows after hiding do not log in again.
    if (!opened_)
        Open();
}

void TFMain::Open() {
    opened_ = true;
    // Settings are read before login with whatever department is set, then read again for the
    // chosen department in SelectDepartment.
    settings_ = ReadMainWindowSettings(mainDepartment());
    PrepareTerminal();
    runLogin();
    if (mainDepartment().isEmpty())
        return; // the login window ended the program
    applySettings();
    applyStation();
    FinishTerminalStart(fdm_);
    billPanel_->refresh();
    // An X report is opened for the department when AskForZReport returns true.
    if (AskForZReport())
        OpenXReport(mainDepartment());
}

void TFMain::runLogin() {
    // The department is cleared first, so an empty department after login means no department was
    // chosen.
    LoginContext::current().DepartmentCode.clear();
    if (!TFTSLogin::run())
        return;
    SelectDepartment();
}

void TFMain::applySettings() {
    const PosState& state = PosState::current();
    billPanel_->applySettings(settings_, state.TableServiceMode);
    dbcDepart->setVisible(settings_.departmentStrip);
    if (settings_.departmentStrip)
        loadDepartmentStrip();
    pnlCashAdisyon->setVisible(settings_.cashBillPanel);
    MR->tabBar()->setVisible(settings_.pageTabs);
    if (settings_.pageTabs)
        MR->tabBar()->setMinimumSize(110, 50);
    if (settings_.english) {
        MR->setTabText(MasaPage, QStringLiteral("Table"));
        MR->setTabText(GarsonPage, QStringLiteral("Waiter"));
        systemMenu_->setTitle(QStringLiteral("System"));
        reportsMenu_->setTitle(QStringLiteral("Reports"));
        exitAction_->setText(QStringLiteral("Exit"));
    }
}

void TFMain::loadDepartmentStrip() {
    dbcDepart->clear();
    for (const StationDepartment& department :
         StationDepartments(HostInfo::current().computerName)) {
        auto* item = new QListWidgetItem(department.name);
        item->setData(Qt::UserRole, department.code);
        item->setSizeHint(QSize(kTouchButtonWidth, kTouchHeight));
        dbcDepart->addItem(item);
    }
}

void TFMain::SelectDepartment() {
    LoginContext& login = LoginContext::current();
    // Spaces are removed, so a department made only of blanks counts as empty and sends the user
    // back to login. runLogin calls SelectDepartment again, so this repeats until a department is
    // chosen or login fails.
    login.DepartmentCode.remove(QLatin1Char(' '));
    if (login.DepartmentCode.isEmpty()) {
        runLogin();
        return;
    }
    PosState& state = PosState::current();
    // The table service mode is stored in PosState before the settings are applied, because the
    // bill panel, the page choice and the map all read it.
    state.TableServiceMode = ReadTableServiceMode(login.DepartmentCode);
    settings_ = ReadMainWindowSettings(login.DepartmentCode);
    billPanel_->applySettings(settings_, state.TableServiceMode);
    billPanel_->LDepart->setText(login.DepartmentName);
    menuPage_->refresh();
    lineButtons_->applySettings();
    loadSalons();
    applyStation();
    ShowWorkPage();
}

void TFMain::loadSalons() {
    refreshing_ = true;
    // The tabs are removed one by one; refreshing_ stops each change from redrawing the map.
    while (tbMasaGrup->count() > 0)
        tbMasaGrup->removeTab(0);
    const QStringList salons = SalonsOf(mainDepartment());
    if (!salons.isEmpty()) {
        // HEPSİ is the first tab when salons exist. RefreshTableMap treats index 0 as no salon
        // filter.
        tbMasaGrup->addTab(QStringLiteral("HEPSİ"));
        for (const QString& salon : salons)
            tbMasaGrup->addTab(salon);
    }
    tbMasaGrup->setVisible(!salons.isEmpty());
    refreshing_ = false;
}

void TFMain::ShowWorkPage() {
    // The menu page is chosen when the department has no table service or a bill is open;
    // otherwise the table map is chosen.
    const bool menu = !PosState::current().TableServiceMode || fdm_.hasBill();
    const int page = menu ? MenuPageIndex : MasaPage;
    // The switch itself does not refresh, so the page is refreshed exactly once below, even when
    // the index did not change.
    refreshing_ = true;
    MR->setCurrentIndex(page);
    refreshing_ = false;
    refreshPage(page);
}

void TFMain::refreshPage(int page) {
    switch (page) {
    case MasaPage:
        RefreshTableMap();
        break;
    case MenuPageIndex:
        menuPage_->refresh();
        break;
    case GarsonPage:
        waiterPage_->refresh();
        break;
    default:
        break;
    }
}

void TFMain::RefreshTableMap() {
    // With a bill open, the map is never drawn; the menu page is shown instead.
    if (fdm_.hasBill()) {
        refreshing_ = true;
        MR->setCurrentIndex(MenuPageIndex);
        refreshing_ = false;
        return;
    }
    if (!PosState::current().TableServiceMode)
        return;
    // An empty salon string means every salon. This happens when the bar is hidden or HEPSİ, at
    // index 0, is selected.
    const QString salon = tbMasaGrup->isVisible() && tbMasaGrup->currentIndex() > 0
                              ? tbMasaGrup->tabText(tbMasaGrup->currentIndex())
                              : QString();
    tableMap_->setEntries(ReadTableMap(mainDepartment(), salon));
    refreshing_ = true;
    MR->setCurrentIndex(MasaPage);
    refreshing_ = false;
}

void TFMain::btnOpsiyonClick() {
    if (!HasPosRight(QStringLiteral("OPSIYONLARA GIRIS")))
        return;
    const BillOptionOutcome outcome = TFOpsiyonlar::Run(fdm_);
    // A new bill from the options closes the current view and opens the table dialog with no
    // table.
    if (outcome == BillOptionOutcome::NewBill) {
        fdm_.CloseBillView();
        ShowWorkPage();
        openTableDialog(QString());
        return;
    }
    // Unless the waiter page is showing, the map is redrawn before the work page is chosen.
    if (MR->currentIndex() != GarsonPage)
        RefreshTableMap();
    ShowWorkPage();
}

void TFMain::tableClicked(const QString& table) {
    // In placement mode a click starts a drag, not a bill.
    if (CbYerlestirmeModu->isChecked())
        return; // placement mode: the view drags the table
    switch (ClickTable(fdm_, table)) {
    case TableClick::BillOpened:
        ShowWorkPage();
        break;
    case TableClick::TableDialog:
        openTableDialog(table);
        break;
    case TableClick::Refused:
        break;
    }
}

void TFMain::emptySpaceClicked() {
    if (CbYerlestirmeModu->isChecked())
        return;
    // ShowWorkPage may switch to the menu page. The table dialog opens only if the map is still
    // showing and the CEK ACMA right is held.
    ShowWorkPage();
    if (MR->currentIndex() == MasaPage && HasPosRight(QStringLiteral("CEK ACMA")))
        openTableDialog(QString());
}

void TFMain::applyPlacementRight() {
    // The box is unchecked on every login, so placement mode never carries over from another user.
    CbYerlestirmeModu->setChecked(false);
    CbYerlestirmeModu->setVisible(HasGrantedPosRight(kPlacementRight));
}

void TFMain::LogOut() {
    // Logout is ignored while a bill is open or a command is still running.
    if (fdm_.hasBill() || CommandGate::instance().running())
        return; // the bill on screen is finished first
    runLogin();
}

void TFMain::tableMoved() {
    RefreshTableMap();
}

void TFMain::openTableDialog(const QString& table) {
    switch (TFMasaIslem::run(fdm_, table)) {
    // ShowMenu and RefreshMap both call ShowWorkPage, which picks the page from the bill state.
    case TableDialogAction::ShowMenu:
        ShowWorkPage();
        break;
    case TableDialogAction::ShowWaiterPage:
        MR->setCurrentIndex(GarsonPage);
        break;
    case TableDialogAction::RefreshMap:
        ShowWorkPage();
        break;
    case TableDialogAction::Nothing:
        break;
    }
}

void TFMain::openBillList() {
    if (!HasPosRight(QStringLiteral("CEK CAGIR")))
        return;
    if (TFAListe::choose(fdm_, mainDepartment(), QString()))
        ShowWorkPage();
}

void TFMain::AraHesapClick() {
    // With no bill open, the button only shows the work page.
    if (!fdm_.hasBill()) {
        ShowWorkPage();
        return;
    }
    RunCommand([this] { return orderCommand(); });
}

Task<void> TFMain::orderCommand() {
    // The button stays disabled until the send has finished. The pause ends first, so input is
    // back before the outcome is shown.
    billPanel_->AraHesap->setEnabled(false);
    OrderCommandResult result = OrderCommandResult::Refused;
    {
        MainInputPause pause(centralWidget());
        result = co_await SendOrderCommand(fdm_);
    }
    billPanel_->AraHesap->setEnabled(true);
    showCommandEnd(result);
}

void TFMain::showCommandEnd(OrderCommandResult result) {
    // Done and NoBill leave the bill and show the work page. Any other result keeps the bill on
    // screen and refreshes it.
    if (result == OrderCommandResult::Done || result == OrderCommandResult::NoBill)
        ShowWorkPage();
    else
        billPanel_->refresh(); // told; the bill stays on screen with what is left to do
}

void TFMain::BtnVazgecClick() {
    if (!fdm_.hasBill() || !CancelBill(fdm_))
        return;
    ShowWorkPage();
}

void TFMain::btnAdisyonClick() {
    if (!fdm_.hasBill())
        return;
    RunCommand([this] { return printCommand(); });
}

Task<void> TFMain::printCommand() {
    billPanel_->btnAdisyon->setEnabled(false);
    // The bill's table number is stored in PosState before printing starts.
    PosState::current().CurrentTable = fdm_.tAdisyon.value(QStringLiteral("MASANO")).toString();
    OrderCommandResult result = OrderCommandResult::Refused;
    {
        MainInputPause pause(centralWidget());
        result = co_await PrintBillCommand(fdm_);
    }
    billPanel_->btnAdisyon->setEnabled(true);
    showCommandEnd(result);
}

Task<void> TFMain::marchCommand() {
    bool sent = false;
    {
        MainInputPause pause(centralWidget());
        sent = co_await SendMarchCommand(fdm_);
    }
    // A sent march returns to the work page; otherwise the bill stays and is refreshed.
    if (sent)
        ShowWorkPage();
    else
        billPanel_->refresh();
}

void TFMain::BtnOdemeAlClick() {
    if (!HasPosRight(QStringLiteral("CEK KAPAT")))
        return;
    switch (CheckPaymentStart(fdm_)) {
    case PaymentStart::NoBill:
        ShowWorkPage();
        return;
    case PaymentStart::PrintFirst:
        // The bill must be printed first. After confirmation the print command runs, but payment
        // is not started in the same click.
        if (Confirm(PaymentPrintFirstQuestion()))
            btnAdisyonClick();
        return;
    case PaymentStart::Closed:
        ShowBigMessage(PaymentClosedRefusal(), false, 20, QStringLiteral("red"));
        // A bill already closed elsewhere is dropped from the screen after the refusal.
        fdm_.CloseBillView();
        ShowWorkPage();
        return;
    case PaymentStart::Ready:
        break;
    }
    // The LBLHHour label is hidden before the bill is prepared.
    billPanel_->LBLHHour->hide();
    QString error;
    // If preparing the bill fails, payment is not opened and the bill stays on screen.
    if (!PrepareBillForPayment(fdm_, &error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        return;
    }
    // The close sends what is unsent before it posts anything.
    PaymentOutcome outcome = PaymentOutcome::Left;
    {
        MainInputPause pause(centralWidget());
        // The payment routine runs through the replaceable hook, with input paused until it
        // returns.
        outcome = openPayment()(fdm_);
    }
    // FinishPayment gets the outcome, whatever it is, before the page is chosen.
    FinishPayment(fdm_, outcome);
    ShowWorkPage();
    // A ClosedLogin outcome starts a new login after the payment is finished.
    if (outcome == PaymentOutcome::ClosedLogin)
        runLogin();
}

void TFMain::BtnCashAdisyonClick() {
    if (OpenCashBill(fdm_))
        ShowWorkPage();
}

void TFMain::MenuKapatClick() {
    if (!ConfirmExit())
        return;
    close();
}

void TFMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The bill a third, the pages two thirds, on every screen; each keeps its least width.
    splitter_->setSizes({width(), 2 * width()});
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The bill view is closed before the exit cleanup, and the close is never refused here.
    fdm_.CloseBillView();
    CleanUpOnExit(fdm_);
    event->accept();
}

void TFMain::buildMenu() {
    QMenuBar* bar = menuBar();
    systemMenu_ = bar->addMenu(QStringLiteral("Sistem"));
    systemMenu_->setObjectName(QStringLiteral("MenuSistem"));
    // Each menu command is wrapped so that a trigger while CommandGate is running is dropped. The
    // QAction is returned so callers can keep it.
    auto add = [](QMenu* menu, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        // No menu command runs in the middle of another command (its printer wait included).
        QObject::connect(action, &QAction::triggered, [handler] {
            if (!CommandGate::instance().running())
                handler();
        });
        return action;
    };
    add(systemMenu_, QStringLiteral("Departman Seç"), [this] { runLogin(); });
    QMenu* settings = systemMenu_->addMenu(QStringLiteral("Ayarlar"));
    add(settings, QStringLiteral("Adisyon Tablo ve View Düzelt"), [] {
        if (RunBillTableMaintenance(true))
            ShowInfo(QStringLiteral("Adisyon tabloları ve görünümleri düzeltildi."));
    });
    add(settings, QStringLiteral("Veritabanı İşlemleri"), [] { TFDYSec::choose(); });
    // The action flips the SQL audit flag and shows the new state as its check mark.
    sqlLogAction_ = add(settings, QStringLiteral("SQL Loga Yaz"), [this] {
        TFSDM::instance()->SqlAuditOn = !TFSDM::instance()->SqlAuditOn;
        sqlLogAction_->setChecked(TFSDM::instance()->SqlAuditOn);
    });
    sqlLogAction_->setCheckable(true);
    add(settings, QStringLiteral("Yazıcı Tanımları"), [] {
        // Printer definitions open only after the system password is given.
        if (!AskSystemPassword())
            return;
        TFYazici window(PrinterDefinitions::departments(), AvailableRawPrinters());
        DialogService::instance().execModal(&window);
    });
    add(settings, QStringLiteral("Adisyon Tasarımı"), [this] { OpenBillDesign(fdm_); });
    add(settings, QStringLiteral("Sipariş Tasarımı"), [this] { OpenOrderSlipDesign(fdm_); });
    add(settings, QStringLiteral("Fatura Tasarımı"), [this] { OpenInvoiceDesign(fdm_); });
    add(settings, QStringLiteral("Adisyon Başlığı Tasarımı"),
        [] { OpenTemplateDesign(QStringLiteral("ADISBAS.RPF")); });
    add(settings, QStringLiteral("Adisyon İçeriği Tasarımı"),
        [] { OpenTemplateDesign(QStringLiteral("ADISSON.RPF")); });
    QMenu* reader = settings->addMenu(QStringLiteral("Haefele Kart Okuyucu"));
    add(reader, QStringLiteral("Ayarları Göster"),
        [] { RunReaderService(ReaderServiceCommand::ShowSettings); });
    add(reader, QStringLiteral("Ayarla"), [] { RunReaderService(ReaderServiceCommand::SetUp); });
    add(reader, QStringLiteral("Kart Oku"),
        [] { RunReaderService(ReaderServiceCommand::ReadKey); });
    add(settings, QStringLiteral("Eski X Raporlarını Gör"), [] { OpenOldReportFiles(); });
    add(settings, QStringLiteral("Log Listesi"), [] { TFLog::openList(); });
    add(settings, QStringLiteral("Gelir Grup Tanımları"), [] {
        ScreenDesign design;
        design.name = QStringLiteral("TFGelirGrup");
        design.caption = QStringLiteral("Gelir Grup Tanımları");
        design.table = QStringLiteral("GELIRGRUP");
        design.order = QStringLiteral("KODU");
        OpenStdScreen(new TFStdDev(design), 0, false);
    });
    // The disabled items have no handler, so the CommandGate wrapper is not needed for them.
    for (const char* item : kLaterSettingsItems)
        settings->addAction(QString::fromUtf8(item))->setEnabled(false);
    for (const char* item : kLaterSystemItems)
        systemMenu_->addAction(QString::fromUtf8(item))->setEnabled(false);
    add(systemMenu_, QStringLiteral("Salon Masa ve Garson"), [this] {
        if (OpenSalonDefinitions())
            SelectDepartment();
    });
    add(systemMenu_, QStringLiteral("Program Tarihi Değiştir"), [] {
        if (AskSystemPassword())
            TFProgramTarihi::run();
    });
    reportsMenu_ = bar->addMenu(QStringLiteral("Raporlar"));
    add(reportsMenu_, QStringLiteral("XRaporu (Eski)"), [] { OpenXReport(mainDepartment()); });
    add(reportsMenu_, QStringLiteral("Toplu X Raporu (Eski)"), [] { OpenXReport(QString()); });
    QMenu* tables = bar->addMenu(QStringLiteral("Masa İşlemleri"));
    add(tables, QStringLiteral("Yeni Masa"), [this] {
        if (HasPosRight(QStringLiteral("CEK ACMA")))
            openTableDialog(QString());
    });
    add(tables, QStringLiteral("Masa Listesi"), [this] { openBillList(); });
    QMenu* packages = bar->addMenu(QStringLiteral("Paket İşlemleri"));
    packages->addAction(QStringLiteral("Paket Sipariş Al"))->setEnabled(false);
    packages->addAction(QStringLiteral("Paket Dağıtımları Yap"))->setEnabled(false);
    // Exit sits directly on the menu bar and has its own CommandGate check, because it does not
    // use add.
    exitAction_ = bar->addAction(QStringLiteral("Kapat"));
    exitAction_->setObjectName(QStringLiteral("MenuKapat"));
    connect(exitAction_, &QAction::triggered, this, [this] {
        if (!CommandGate::instance().running())
            MenuKapatClick();
    });
    // Rights are checked each time the system menu is about to open, so the user logged in at that
    // moment decides.
    connect(systemMenu_, &QMenu::aboutToShow, this, &TFMain::applyMenuRights);
}

void TFMain::applyMenuRights() {
    // With the guarded system menu, its items open only for those holding the right.
    if (!settings_.systemMenuNeedsRight)
        return;
    // When the right is missing, every action of the system menu, submenus included, is disabled.
    // This method never enables any of them again.
    const bool allowed = HasPosRight(QStringLiteral("SISTEM MENUSU"));
    for (QAction* action : systemMenu_->actions())
        if (!allowed)
            action->setEnabled(false);
}

} // namespace pos
