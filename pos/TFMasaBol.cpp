/*
 * Splits lines of an open bill in the login department onto a new bill at a free table. The chosen
 * source bill and target table feed a ProductTransfer, which is rebuilt whenever the source bill
 * changes. Arrow keys and list clicks move lines between its From and To sides, and showLines
 * redraws both lists and the new bill's total. Nothing is written until BtnBolClick gets
 * confirmation and applies the transfer. Run then sends orders for both bills.
 */
#include "pos/TFMasaBol.h"

#include "auth/Rights.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/RunCommand.h"
#include "pos/TableOperations.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

// bills_ is filled in the initializer list, before the combo is populated. Each combo item stores
// its bill id as item data, which loadTransfer reads back.
TFMasaBol::TFMasaBol(TFDM& fdm, QWidget* parent)
    : QDialog(parent), fdm_(fdm), bills_(TableBills(LoginContext::current().DepartmentCode, {})) {
    setObjectName(QStringLiteral("FMasaBol"));
    setWindowTitle(QStringLiteral("Çek Bölme İşlemi"));
    CbBolunen = new QComboBox(this);
    CbBolunen->setObjectName(QStringLiteral("CbBolunen"));
    CbBolunen->setMinimumHeight(kTouchHeight);
    for (const TableBill& bill : bills_)
        CbBolunen->addItem(bill.table, bill.id);
    // Preselects the bill on screen. findData returns -1 when that bill is not listed, and qMax
    // turns -1 into the first entry.
    CbBolunen->setCurrentIndex(qMax(0, CbBolunen->findData(fdm.billId())));
    CbYeniMasa = new QComboBox(this);
    CbYeniMasa->setObjectName(QStringLiteral("CbYeniMasa"));
    CbYeniMasa->setMinimumHeight(kTouchHeight);
    CbYeniMasa->addItems(FreeTables(fdm.database(), LoginContext::current().DepartmentCode));
    LstBolunen = TouchChoiceList(QStringLiteral("LstBolunen"), this);
    LstYeni = TouchChoiceList(QStringLiteral("LstYeni"), this);
    LYeniToplam = new QLabel(this);
    LYeniToplam->setObjectName(QStringLiteral("LYeniToplam"));
    QFont big = LYeniToplam->font();
    big.setPointSize(14);
    big.setBold(true);
    LYeniToplam->setFont(big);
    auto* heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("Bölünen Masa"), this), 0, 0);
    heads->addWidget(new QLabel(QStringLiteral("Yeni Masa"), this), 0, 1);
    heads->addWidget(CbBolunen, 1, 0);
    heads->addWidget(CbYeniMasa, 1, 1);
    QPushButton* BtnBol = TouchButton(QStringLiteral("&Böl"), QStringLiteral("BtnBol"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LYeniToplam);
    buttons->addStretch();
    buttons->addWidget(BtnBol);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heads);
    layout->addLayout(LayOutLineMove(this, LstBolunen, LstYeni, &keys_), 1);
    layout->addLayout(buttons);
    resize(900, 600);
    // Runs once before the signals are connected, so a transfer exists from the start. After that,
    // picking another source bill replaces the transfer and drops any pending moves.
    loadTransfer();
    connect(CbBolunen, &QComboBox::currentIndexChanged, this, &TFMasaBol::loadTransfer);
    connect(CbYeniMasa, &QComboBox::currentIndexChanged, this, [this] {
        // Another free table takes the pending lines as they are.
        if (transfer_)
            transfer_->setNewTable(CbYeniMasa->currentText(), ProgramDate(),
                                   Clock::currentDateTime());
    });
    // The right-arrow keys and clicks on the source list move lines from the From side. The
    // left-arrow keys and clicks on the new list move lines back from the To side. A click always
    // moves one unit.
    connect(keys_.oneRight, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::OneUnit); });
    connect(keys_.allRight, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::All); });
    connect(keys_.oneLeft, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::OneUnit); });
    connect(keys_.allLeft, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::All); });
    connect(LstBolunen, &QListWidget::itemClicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::OneUnit); });
    connect(LstYeni, &QListWidget::itemClicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::OneUnit); });
    connect(BtnBol, &QPushButton::clicked, this, [this] {
        if (BtnBolClick())
            accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Discards the previous transfer. The new table and the program date and time are set before
// loading. A load error is shown, but the lists are still redrawn from whatever the transfer
// holds.
void TFMasaBol::loadTransfer() {
    transfer_ =
        std::make_unique<ProductTransfer>(fdm_.database(), CbBolunen->currentData().toInt(), 0);
    transfer_->setNewTable(CbYeniMasa->currentText(), ProgramDate(), Clock::currentDateTime());
    QString error;
    if (!transfer_->load(&error))
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
    showLines();
}

void TFMasaBol::showLines() {
    ShowTransferLines(*transfer_, LstBolunen, LstYeni);
    LYeniToplam->setText(QStringLiteral("Yeni Çek Toplamı : ") +
                         FormatMoney(transfer_->total(ProductTransfer::To)));
}

// Acts on the current row of the list for that side. The lists are redrawn only when move reports
// that something changed.
void TFMasaBol::moveChosen(ProductTransfer::Side side, LineMoveKey key) {
    QListWidget* list = side == ProductTransfer::From ? LstBolunen : LstYeni;
    if (transfer_ && transfer_->move(side, list->currentRow(), key))
        showLines();
}

// Returns false silently when nothing moved or the To side is empty. Then a free table must be
// chosen, and the confirmation must return 1. Only a successful apply writes the split and lets
// the dialog accept.
bool TFMasaBol::BtnBolClick() {
    if (!transfer_ || !transfer_->hasChanges() || transfer_->lines(ProductTransfer::To).isEmpty())
        return false;
    if (CbYeniMasa->currentText().isEmpty()) {
        ShowBigMessage(QStringLiteral("Lütfen Boş Bir Masa Seçiniz"), false, 20,
                       QStringLiteral("red"));
        return false;
    }
    if (ShowBigMessage(CbBolunen->currentText() + QStringLiteral(" Nolu Masanın ") +
                           CbYeniMasa->currentText() +
                           QStringLiteral(" Nolu Masaya Bölme İşlemini Onaylıyor musunuz  ?"),
                       true, 20, QStringLiteral("black")) != 1)
        return false;
    QString error;
    if (!transfer_->apply(&error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        return false;
    }
    return true;
}

// The bill on screen is saved before the window opens, and a failed save ends here. After an
// accepted split, the To and From bill ids are read from the transfer while the window still
// exists. They are copied into the list the command captures by value.
bool TFMasaBol::Run(TFDM& fdm) {
    if (!HasPosRight(QStringLiteral("Masa BOL")))
        return false;
    if (fdm.hasBill() && !fdm.SaveBill())
        return false;
    TFMasaBol window(fdm);
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return false;
    const QList<int> bills{window.transfer()->bill(ProductTransfer::To),
                           window.transfer()->bill(ProductTransfer::From)};
    RunCommand([&fdm, bills] { return SendOrdersOfBills(fdm, bills); });
    return true;
}

} // namespace pos
