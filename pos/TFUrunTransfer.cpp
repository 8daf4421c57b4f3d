/*
 * Moves product lines from one open table bill to another in the current department. Both combo
 * boxes list the same bills, with the bill id as item data. A change in either box rebuilds a
 * ProductTransfer for the chosen pair and redraws both lists. Arrow keys and row touches go
 * through moveChosen, which changes only the working set. Nothing is written until BtnAktarClick
 * confirms and applies the set, and "&Vazgeç" discards it. Run checks the right and saves the bill
 * on screen first; after acceptance it sends the orders of both bills.
 */
#include "pos/TFUrunTransfer.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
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

TFUrunTransfer::TFUrunTransfer(TFDM& fdm, QWidget* parent)
    : QDialog(parent), fdm_(fdm), bills_(TableBills(LoginContext::current().DepartmentCode, {})) {
    setObjectName(QStringLiteral("FUrunTransfer"));
    setWindowTitle(QStringLiteral("Masadan Masaya Ürün Transfer"));
    CbMasadan = new QComboBox(this);
    CbMasadan->setObjectName(QStringLiteral("CbMasadan"));
    CbMasaya = new QComboBox(this);
    CbMasaya->setObjectName(QStringLiteral("CbMasaya"));
    const int open = fdm.billId();
    for (QComboBox* box : {CbMasadan, CbMasaya}) {
        box->setMinimumHeight(kTouchHeight);
        for (const TableBill& bill : bills_)
            box->addItem(bill.table, bill.id);
    }
    // findData gives -1 when the bill on screen is not among the listed bills, so qMax falls back
    // to the first row.
    CbMasadan->setCurrentIndex(qMax(0, CbMasadan->findData(open)));
    // The target goes to the second row only when the source is on the first row and there are at
    // least two bills; otherwise it is the first row. Example: source at index 3 gives target 0,
    // and source at index 0 with five bills gives target 1. With a single bill, both boxes point
    // at it.
    CbMasaya->setCurrentIndex(CbMasaya->count() > 1 && CbMasadan->currentIndex() == 0 ? 1 : 0);
    LstMasadan = TouchChoiceList(QStringLiteral("LstMasadan"), this);
    LstMasaya = TouchChoiceList(QStringLiteral("LstMasaya"), this);
    auto* heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("Masadan"), this), 0, 0);
    heads->addWidget(new QLabel(QStringLiteral("Masaya"), this), 0, 1);
    heads->addWidget(CbMasadan, 1, 0);
    heads->addWidget(CbMasaya, 1, 1);
    QPushButton* BtnAktar = TouchButton(QStringLiteral("&Aktar"), QStringLiteral("BtnAktar"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAktar);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heads);
    layout->addLayout(LayOutLineMove(this, LstMasadan, LstMasaya, &keys_), 1);
    layout->addLayout(buttons);
    resize(900, 600);
    // The indexes above are set before the connects, so they trigger nothing; this call builds the
    // first transfer.
    loadTransfer();
    connect(CbMasadan, &QComboBox::currentIndexChanged, this, &TFUrunTransfer::loadTransfer);
    connect(CbMasaya, &QComboBox::currentIndexChanged, this, &TFUrunTransfer::loadTransfer);
    connect(keys_.oneRight, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::OneUnit); });
    connect(keys_.allRight, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::All); });
    connect(keys_.oneLeft, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::OneUnit); });
    connect(keys_.allLeft, &QPushButton::clicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::All); });
    // A touch on a row is the one-unit key of its side.
    connect(LstMasadan, &QListWidget::itemClicked, this,
            [this] { moveChosen(ProductTransfer::From, LineMoveKey::OneUnit); });
    connect(LstMasaya, &QListWidget::itemClicked, this,
            [this] { moveChosen(ProductTransfer::To, LineMoveKey::OneUnit); });
    connect(BtnAktar, &QPushButton::clicked, this, [this] {
        if (BtnAktarClick())
            accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] {
        if (transfer_)
            transfer_->discard();
        reject();
    });
}

void TFUrunTransfer::loadTransfer() {
    // Resetting the pointer destroys the previous transfer without calling discard() on it.
    transfer_ = std::make_unique<ProductTransfer>(fdm_.database(), CbMasadan->currentData().toInt(),
                                                  CbMasaya->currentData().toInt());
    QString error;
    // A failed load is shown in red, but the lists are still drawn from what the transfer holds.
    if (!transfer_->load(&error))
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
    showLines();
}

void TFUrunTransfer::showLines() {
    ShowTransferLines(*transfer_, LstMasadan, LstMasaya);
}

void TFUrunTransfer::moveChosen(ProductTransfer::Side side, LineMoveKey key) {
    QListWidget* list = side == ProductTransfer::From ? LstMasadan : LstMasaya;
    // currentRow is -1 when nothing is selected, and the transfer's move decides what that means.
    // The lists are redrawn only when move reports a change.
    if (transfer_ && transfer_->move(side, list->currentRow(), key))
        showLines();
}

bool TFUrunTransfer::BtnAktarClick() {
    // With nothing moved there is nothing to confirm; false keeps the dialog open.
    if (!transfer_ || !transfer_->hasChanges())
        return false;
    // Only an answer of 1 from the question goes on to the write.
    if (ShowBigMessage(CbMasadan->currentText() + QStringLiteral(" Nolu Masadan ") +
                           CbMasaya->currentText() +
                           QStringLiteral("  Masaya Transfer İşlemini Onaylıyor musunuz  ?"),
                       true, 20, QStringLiteral("black")) != 1)
        return false;
    QString error;
    if (!transfer_->apply(&error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        // After a failed apply, the same pair is reloaded so the lists match the database, and the
        // dialog stays open.
        loadTransfer();
        return false;
    }
    return true;
}

bool TFUrunTransfer::Run(TFDM& fdm) {
    if (!HasPosRight(QStringLiteral("URUN TRANSFER")))
        return false;
    // The bill on screen is saved first, so that the transfer reads its stored lines; a failed
    // save ends here.
    if (fdm.hasBill() && !fdm.SaveBill())
        return false;
    TFUrunTransfer window(fdm);
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return false;
    // The ids are read while the window still exists and are captured by value into the command,
    // so that the orders of both bills are sent.
    const QList<int> bills{window.transfer()->bill(ProductTransfer::To),
                           window.transfer()->bill(ProductTransfer::From)};
    RunCommand([&fdm, bills] { return SendOrdersOfBills(fdm, bills); });
    return true;
}

} // namespace pos
