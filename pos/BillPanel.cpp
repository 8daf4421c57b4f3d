/*
 * Builds the bill panel: a header with table, person, waiter, cashier and department labels, a
 * rates strip, the lines grid on BillLinesModel, a slot for line buttons, the totals and the
 * command buttons. refresh reads the bill header and reloads the model. It runs on construction
 * and on every applySettings. It also runs whenever the data module reports a bill state change or
 * either data set reports changed data. Selecting a grid row moves the lines data set's current
 * record, and showCurrentLine moves the selection back to that record, so grid and data set follow
 * each other.
 */
#include "pos/BillPanel.h"
#include "pos/BillLinesModel.h"

#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "pos/PosSettings.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pos {

namespace {

// A label that reports a touch (the table number label opens the rename window).
class BillClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    // The callback fires after the base handling, on every release the label receives, whatever
    // the button.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (clicked)
            clicked();
    }
};

// A point size of 0 or less keeps the label's default font, not bold; a positive size also makes
// it bold.
QLabel* billLabel(const QString& name, QWidget* parent, int pointSize = 0) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// ---- lines model ------------------------------------------------------------------------

// ---- panel -----------------------------------------------------------------------------

BillPanel::BillPanel(TFDM& fdm, QWidget* parent) : QWidget(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("BillPanel"));
    auto* layout = new QVBoxLayout(this);

    auto* header = new QGridLayout;
    auto* table = new BillClickableLabel(this);
    table->setObjectName(QStringLiteral("LMasaNo"));
    QFont big = table->font();
    big.setPointSize(16);
    big.setBold(true);
    table->setFont(big);
    // Touching the table number only emits tableLabelClicked; the panel itself opens nothing.
    table->clicked = [this] { emit tableLabelClicked(); };
    LMasaNo = table;
    LKisi = billLabel(QStringLiteral("LKisi"), this);
    LGarson = billLabel(QStringLiteral("LGarson"), this);
    LKasiyer = billLabel(QStringLiteral("LKasiyer"), this);
    LDepart = billLabel(QStringLiteral("LDepart"), this);
    LBLHHour = billLabel(QStringLiteral("LBLHHour"), this, 12);
    LBLHHour->setText(QStringLiteral("Happy Hour Devrede"));
    LBLHHour->setStyleSheet(QStringLiteral("color: maroon"));
    // The happy hour label starts hidden; refresh shows it only while a bill is open and happy
    // hour is active.
    LBLHHour->hide();
    header->addWidget(LMasaNo, 0, 0);
    header->addWidget(LKisi, 0, 1);
    header->addWidget(LDepart, 0, 2);
    header->addWidget(LGarson, 1, 0, 1, 2);
    header->addWidget(LKasiyer, 2, 0, 1, 2);
    header->addWidget(LBLHHour, 1, 2);
    BtnOpsiyon = TouchButton(QStringLiteral("&Opsiyonlar"), QStringLiteral("BtnOpsiyon"), this);
    header->addWidget(BtnOpsiyon, 2, 2);
    connect(BtnOpsiyon, &QPushButton::clicked, this, &BillPanel::optionsClicked);
    layout->addLayout(header);

    PIndS = new QWidget(this);
    PIndS->setObjectName(QStringLiteral("PIndS"));
    auto* rates = new QHBoxLayout(PIndS);
    LIndirim = billLabel(QStringLiteral("LIndirim"), PIndS);
    LServis = billLabel(QStringLiteral("LServis"), PIndS);
    rates->addWidget(LIndirim);
    rates->addWidget(LServis);
    // The rates strip stays hidden until applySettings turns on the discount panel.
    PIndS->hide();
    layout->addWidget(PIndS);

    RDBD = new QTableView(this);
    RDBD->setObjectName(QStringLiteral("RDBD"));
    // The model is parented to the grid, so Qt deletes it together with the grid.
    model_ = new BillLinesModel(fdm_.tAdsSatir, RDBD);
    RDBD->setModel(model_);
    RDBD->setSelectionBehavior(QAbstractItemView::SelectRows);
    RDBD->setSelectionMode(QAbstractItemView::SingleSelection);
    RDBD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RDBD->verticalHeader()->hide();
    // Rows are set 8 pixels shorter than kTouchHeight.
    RDBD->verticalHeader()->setDefaultSectionSize(kTouchHeight - 8);
    // A long bill scrolls a line at a time under a finger, not a pixel at a time.
    RDBD->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The product name takes what the numbers leave; nothing scrolls sideways.
    RDBD->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    RDBD->horizontalHeader()->setSectionResizeMode(BillLinesModel::Product, QHeaderView::Stretch);
    RDBD->horizontalHeader()->setSectionResizeMode(BillLinesModel::Note, QHeaderView::Interactive);
    // The note column starts 60 pixels wide and can be dragged; the other numeric columns fit
    // their contents and the product name stretches.
    RDBD->horizontalHeader()->resizeSection(BillLinesModel::Note, 60);
    RDBD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RDBD->setWordWrap(false);
    connect(RDBD->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // setRecNo is skipped when the record is already current, as it is after
                // showCurrentLine selects that row.
                if (current.isValid() && fdm_.tAdsSatir.recNo() != current.row())
                    fdm_.tAdsSatir.setRecNo(current.row());
            });
    layout->addWidget(RDBD, 1);

    // This layout stays empty until setLineButtons adds the line buttons, which places them
    // between the grid and the totals.
    buttonsPlace_ = new QVBoxLayout;
    layout->addLayout(buttonsPlace_);

    auto* totals = new QHBoxLayout;
    LNetToplam = billLabel(QStringLiteral("LNetToplam"), this, 18);
    LNetToplam->setWordWrap(true);
    LDovizToplam = billLabel(QStringLiteral("LDovizToplam"), this);
    LDovizToplam->setWordWrap(true); // the two currencies one under the other when narrow
    LDovizToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The net total takes three parts of the row's width and the foreign totals one.
    totals->addWidget(LNetToplam, 3);
    totals->addWidget(LDovizToplam, 1);
    layout->addLayout(totals);

    auto* commands = new QHBoxLayout;
    AraHesap = TouchButton(QStringLiteral("&Sipariş"), QStringLiteral("AraHesap"), this);
    BtnOdemeAl = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnOdemeAl"), this);
    BtnVazgec = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    btnAdisyon = TouchButton(QStringLiteral("&Adisyon"), QStringLiteral("btnAdisyon"), this);
    btnFatura = TouchButton(QStringLiteral("Fatura"), QStringLiteral("btnFatura"), this);
    for (QPushButton* button : {AraHesap, BtnOdemeAl, BtnVazgec, btnAdisyon, btnFatura})
        commands->addWidget(button);
    layout->addLayout(commands);

    connect(&fdm_, &TFDM::billStateChanged, this, &BillPanel::refresh);
    connect(&fdm_.tAdsSatir, &TDDSet::dataChanged, this, &BillPanel::refresh);
    connect(&fdm_.tAdisyon, &TDDSet::dataChanged, this, &BillPanel::refresh);
    // The first refresh fills the labels and the model before applySettings has been called.
    refresh();
}

void BillPanel::applySettings(const MainWindowSettings& settings, bool tableService) {
    model_->setEnglish(settings.english);
    // Hiding columns leaves the model unchanged; only the view hides the discount, amount and
    // person columns.
    RDBD->setColumnHidden(BillLinesModel::Discount, !settings.showLineDiscount);
    RDBD->setColumnHidden(BillLinesModel::Amount, !settings.showLineAmount);
    RDBD->setColumnHidden(BillLinesModel::Person, !settings.personTabs);
    // A font size of 0 or less keeps the grid's current font.
    if (settings.lineFontSize > 0) {
        QFont font = RDBD->font();
        font.setPointSize(settings.lineFontSize);
        RDBD->setFont(font);
    }
    PIndS->setVisible(settings.discountPanel);
    showForeignTotals_ = settings.showForeignTotals;
    const PosState& state = PosState::current();
    // In print-and-leave mode the order button gets a fixed caption and a minimum width, whatever
    // settings.orderCaption holds.
    AraHesap->setText(state.PrintAndLeaveMode ? QStringLiteral("Ara &Hesap")
                                              : settings.orderCaption);
    if (state.PrintAndLeaveMode)
        AraHesap->setMinimumWidth(120);
    btnAdisyon->setText(settings.printCaption);
    BtnOdemeAl->setText(settings.closeCaption);
    // English replaces the captions just set, including the print-and-leave one, with fixed
    // English captions; btnFatura keeps its caption.
    if (settings.english) {
        BtnOdemeAl->setText(QStringLiteral("Payment "));
        AraHesap->setText(QStringLiteral("Order"));
        BtnVazgec->setText(QStringLiteral("Cancel"));
        btnAdisyon->setText(QStringLiteral("Check"));
        LBLHHour->setText(QStringLiteral("HappyHour"));
    }
    // Without table service the order button is hidden. The print button is hidden in that case
    // and also in print-and-leave mode.
    AraHesap->setVisible(tableService);
    btnAdisyon->setVisible(tableService && !state.PrintAndLeaveMode);
    // Refreshing here shows the new foreign-total setting and the model's language at once.
    refresh();
}

void BillPanel::setLineButtons(QWidget* buttons) {
    buttonsPlace_->addWidget(buttons);
}

// Caches one code and its name, so repeated refreshes of the same bill query GARSON once. An empty
// code or "0" means no waiter and gives an empty name, which hides the label. A code the lookup
// does not find is shown as is, e.g. an unknown 12 shows "12".
QString BillPanel::waiterName(const QString& code) {
    if (code.isEmpty() || code == QLatin1String("0"))
        return {};
    // The cache is replaced only when the code changes, so a waiter renamed under the same code
    // keeps the old name until another code is looked up.
    if (waiterCode_ != code) {
        const QString name =
            SqlLookup(QStringLiteral("SELECT GADI FROM GARSON WHERE GKODU=?"), {code});
        waiterCode_ = code;
        waiterName_ = name.isEmpty() ? code : name;
    }
    return waiterName_;
}

void BillPanel::refresh() {
    const bool open = fdm_.hasBill();
    const TDDSet& bill = fdm_.tAdisyon;
    auto text = [&](const char* field) {
        return open ? bill.value(QString::fromLatin1(field)).toString() : QString();
    };
    // With no bill every field reads as empty, so the table and person labels clear.
    LMasaNo->setText(open ? QStringLiteral("Masa: ") + text("MASANO") : QString());
    LKisi->setText(open ? QStringLiteral("Kişi: ") + text("KISI") : QString());
    const QString waiter = waiterName(text("GARSONKODU"));
    LGarson->setVisible(!waiter.isEmpty());
    LGarson->setText(QStringLiteral("Garson  : ") + waiter);
    // The cashier label shows only when KASIYER is not empty.
    LKasiyer->setVisible(!text("KASIYER").isEmpty());
    LKasiyer->setText(QStringLiteral("Kasiyer: ") + text("KASIYER"));
    LDepart->setText(LoginContext::current().DepartmentName);
    LBLHHour->setVisible(open && PosState::current().HappyHourActive);
    // total is 0 without a bill, so the net total label still shows a zero amount.
    const double total = open ? bill.value(QStringLiteral("TOPLAM")).toDouble() : 0;
    LNetToplam->setText(QStringLiteral("Net Toplam: ") + FormatMoney(total));
    const PosState& state = PosState::current();
    LDovizToplam->setVisible(showForeignTotals_ && open);
    // A rate of 0 or less shows 0 instead of dividing. A total of 300 with a USD rate of 30 and a
    // EURO rate of 0 shows a USD of 10 and a EURO of 0.
    if (open && showForeignTotals_)
        LDovizToplam->setText(
            QStringLiteral("USD %1  EURO %2")
                .arg(FormatMoney(state.BillUsdRate > 0 ? total / state.BillUsdRate : 0),
                     FormatMoney(state.BillEuroRate > 0 ? total / state.BillEuroRate : 0)));
    LIndirim->setText(QStringLiteral("İndirim %: ") + text("INDORAN"));
    LServis->setText(QStringLiteral("Servis %: ") + text("SERVISORAN"));
    // All five command buttons follow only whether a bill is open.
    for (QPushButton* button : {AraHesap, BtnOdemeAl, BtnVazgec, btnAdisyon, btnFatura})
        button->setEnabled(open);
    // Resetting the model clears the grid's selection, so showCurrentLine selects the data set's
    // current record again afterwards.
    model_->reload();
    showCurrentLine();
}

void BillPanel::showCurrentLine() {
    // An inactive data set, or a record number past the model's rows, leaves the grid without a
    // selection.
    const int row = fdm_.tAdsSatir.isActive() ? fdm_.tAdsSatir.recNo() : -1;
    if (row >= 0 && row < model_->rowCount())
        RDBD->selectRow(row);
}

} // namespace pos
