/*
 * Runs the bill-split window over the bill on screen: each touch moves lines between the source
 * bill and a new bill through split_, and every move is followed by refresh(), which rereads both
 * bills' lines and totals from the database. "&Böl" either hands the new bill on (orders of the
 * source are sent, then the new bill opens in TFMasaGK) or, in print-and-leave mode, prints it and
 * keeps the window open for another split. Each print-mode split runs finishPrinted as a command
 * that captures this, and the window closes only once the source bill is empty and has been sent
 * to payment. "Vazgeç" cancels all moves unless a split was already printed.
 */
#include "pos/TFAdisyonBol.h"

#include "auth/Rights.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/TZelvoriDB.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/RunCommand.h"
#include "pos/TFMain.h"
#include "pos/TFMasaGK.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "settlement/PaymentStep.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Builds the header line of one side from the ADISYON row whose FISCOUNTER is the bill; the
// opening time is shown as "hh:mm".
QString adisyonBolHeader(TZelvoriDB& db, int bill) {
    // Bill 0 means that side has no bill yet: dashes are shown and no query runs.
    if (bill == 0)
        return QStringLiteral("ÇekNo : -   Masano : -   Garson : -   Açılış : -");
    const StatementResult r =
        db.exec(QStringLiteral(
                    "SELECT FISCOUNTER,MASANO,GARSONKODU,ASAATI FROM ADISYON WHERE FISCOUNTER=?"),
                {bill});
    return QStringLiteral("ÇekNo : %1   Masano : %2   Garson : %3   Açılış : %4")
        .arg(r.value(0, 0).toString(), r.value(0, 1).toString(), r.value(0, 2).toString(),
             SqlDialect::toDateTime(r.value(0, 3)).toString(QStringLiteral("hh:mm")));
}

// The payment command on the bill on screen, without the main window's screen.
void adisyonBolPay(TFDM& fdm) {
    QString error;
    // The bill must be prepared first; on failure the error is shown and no payment window opens.
    if (!PrepareBillForPayment(fdm, &error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        return;
    }
    // openPayment() returns a callable; its result on this bill is handed to FinishPayment.
    FinishPayment(fdm, TFMain::openPayment()(fdm));
}

} // namespace

TFAdisyonBol::TFAdisyonBol(TFDM& fdm, QWidget* parent)
    : QDialog(parent), fdm_(fdm), split_(fdm.database(), fdm.billId()) {
    setObjectName(QStringLiteral("FAdisyonBol"));
    setWindowTitle(QStringLiteral("Çek Bölme İşlemi"));
    // Gives the split the program date and the current clock time for its opening.
    split_.setOpening(ProgramDate(), Clock::currentDateTime());
    LKaynak = new QLabel(this);
    LKaynak->setObjectName(QStringLiteral("LKaynak"));
    LYeni = new QLabel(this);
    LYeni->setObjectName(QStringLiteral("LYeni"));
    LKaynakToplam = new QLabel(this);
    LKaynakToplam->setObjectName(QStringLiteral("LKaynakToplam"));
    LYeniToplam = new QLabel(this);
    LYeniToplam->setObjectName(QStringLiteral("LYeniToplam"));
    // The enlarged bold font is taken from one total label and set on both.
    QFont big = LYeniToplam->font();
    big.setPointSize(14);
    big.setBold(true);
    LKaynakToplam->setFont(big);
    LYeniToplam->setFont(big);
    LstKaynak = TouchChoiceList(QStringLiteral("LstKaynak"), this);
    LstYeni = TouchChoiceList(QStringLiteral("LstYeni"), this);
    auto* heads = new QGridLayout;
    heads->addWidget(LKaynak, 0, 0);
    heads->addWidget(LYeni, 0, 1);
    auto* totals = new QGridLayout;
    totals->addWidget(LKaynakToplam, 0, 0);
    totals->addWidget(LYeniToplam, 0, 1);
    QPushButton* BtnBol = TouchButton(QStringLiteral("&Böl"), QStringLiteral("BtnBol"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnBol);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heads);
    // keys_ is passed to the line-move layout here; its four buttons are connected only after this
    // call.
    layout->addLayout(LayOutLineMove(this, LstKaynak, LstYeni, &keys_), 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(900, 600);
    // Fills both lists and totals before any signal is connected.
    refresh();
    connect(keys_.oneRight, &QPushButton::clicked, this,
            [this] { moveToNew(LineMoveKey::OneUnit); });
    connect(keys_.allRight, &QPushButton::clicked, this, [this] { moveToNew(LineMoveKey::All); });
    connect(keys_.oneLeft, &QPushButton::clicked, this, [this] { moveBack(LineMoveKey::OneUnit); });
    connect(keys_.allLeft, &QPushButton::clicked, this, [this] { moveBack(LineMoveKey::All); });
    // Touching a source row moves one unit of it to the new bill; touching a new-bill row (next
    // connect) moves one unit back.
    connect(LstKaynak, &QListWidget::itemClicked, this,
            [this] { moveToNew(LineMoveKey::OneUnit); });
    connect(LstYeni, &QListWidget::itemClicked, this, [this] { moveBack(LineMoveKey::OneUnit); });
    connect(BtnBol, &QPushButton::clicked, this, &TFAdisyonBol::BtnBolClick);
    // The window closes only when BtnVazgecClick allows it.
    connect(BtnVazgec, &QPushButton::clicked, this, [this] {
        if (BtnVazgecClick())
            reject();
    });
}

void TFAdisyonBol::refresh() {
    TZelvoriDB& db = fdm_.database();
    // The cached rows are kept in the same order as the list items, so a list row number indexes
    // them in moveToNew and moveBack.
    sourceLines_ = BillLineRows(db, split_.sourceBill());
    newLines_ = BillLineRows(db, split_.newBill());
    LKaynak->setText(adisyonBolHeader(db, split_.sourceBill()));
    LYeni->setText(adisyonBolHeader(db, split_.newBill()));
    for (QListWidget* list : {LstKaynak, LstYeni}) {
        const QList<BillLineRow>& lines = list == LstKaynak ? sourceLines_ : newLines_;
        // The selected row is kept across the rebuild and clamped to the new count: row 5 with 3
        // lines left becomes row 2; an empty list gives -1, no selection.
        const int row = list->currentRow();
        list->clear();
        for (const BillLineRow& line : lines)
            AddTouchChoice(list, LineMoveRowText(line.quantity, line.name,
                                                 line.quantity * line.price * (1 - line.discount)));
        list->setCurrentRow(qMin(row, list->count() - 1));
    }
    LKaynakToplam->setText(QStringLiteral("Çek Toplamı : ") + FormatMoney(split_.sourceTotal()));
    LYeniToplam->setText(QStringLiteral("Yeni Çek Toplamı : ") + FormatMoney(split_.newTotal()));
}

void TFAdisyonBol::moveToNew(LineMoveKey key) {
    const int row = LstKaynak->currentRow();
    // No selection, or a row past the cached lines, does nothing.
    if (row < 0 || row >= sourceLines_.size())
        return;
    QString error;
    // A failed move with an empty error message is silent; both lists are reread in any case.
    if (!split_.moveToNew(sourceLines_[row].counter, key, &error) && !error.isEmpty())
        ShowPlainMessage(error);
    refresh();
}

void TFAdisyonBol::moveBack(LineMoveKey key) {
    const int row = LstYeni->currentRow();
    if (row < 0 || row >= newLines_.size())
        return;
    QString error;
    if (!split_.moveBack(newLines_[row].counter, key, &error) && !error.isEmpty())
        ShowPlainMessage(error);
    refresh();
}

bool TFAdisyonBol::BtnVazgecClick() {
    // Once a split has been printed, Vazgeç never closes the window.
    if (printedOnce_)
        return false; // a split already printed stays
    // With no moves there is nothing to undo and the window closes without asking.
    if (!split_.hasMoves())
        return true;
    // Only answer 1 of the confirmation goes on to cancel the split.
    if (ShowBigMessage(QStringLiteral("Çek Bölme İşleminden Çıkıyorsunuz.Emin misiniz?"), true, 20,
                       QStringLiteral("black")) != 1)
        return false;
    QString error;
    // If the cancel fails the window stays open with the lists reread.
    if (!split_.cancel(&error)) {
        ShowBigMessage(QStringLiteral("Çek Bölme Geri Alınamadı: ") + error, false, 20,
                       QStringLiteral("red"));
        refresh();
        return false;
    }
    // After a successful cancel the bill view is closed before the window goes.
    fdm_.CloseBillView();
    return true;
}

void TFAdisyonBol::BtnBolClick() {
    // Nothing happens until at least one move was made and the new bill has lines.
    if (!split_.hasMoves() || newLines_.isEmpty())
        return;
    // The new bill number is read before the split is completed and the window accepted.
    const int newBill = split_.newBill();
    if (!PosState::current().PrintAndLeaveMode) {
        split_.completeHandedOn();
        accept();
        // The window is gone before the command ends: the command keeps only what it needs.
        TFDM& fdm = fdm_;
        const int source = split_.sourceBill();
        RunCommand([&fdm, source, newBill] { return handOn(fdm, source, newBill); });
        return;
    }
    if (ShowBigMessage(QStringLiteral("Çeki Yazıcıya Takıp ; Onaylayınız ..."), true, 20,
                       QStringLiteral("blue")) != 1)
        return;
    QString error;
    if (!split_.completePrinted(&error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        return;
    }
    printedOnce_ = true;
    // this is captured: in this mode the window stays open, and finishPrinted ends with accept()
    // only when the source bill is empty.
    RunCommand([this, newBill] { return finishPrinted(newBill); });
}

Task<void> TFAdisyonBol::handOn(TFDM& fdm, int source, int newBill) {
    const QList<int> bills{source};
    // Orders of the source bill are sent before the new bill is opened; TFMasaGK runs only if the
    // new bill opens.
    co_await SendOrdersOfBills(fdm, bills);
    if (fdm.OpenBill(QString(), newBill))
        TFMasaGK::Run(fdm);
}

Task<void> TFAdisyonBol::finishPrinted(int newBill) {
    if (fdm_.OpenBill(QString(), newBill)) {
        // The opening total is reset to 0 on the freshly opened new bill.
        PosState::current().OpeningTotal = 0;
        // Answer 1 takes payment for the new bill; any other answer only prints it.
        if (ShowBigMessage(
                QStringLiteral("Yeni Oluşturulan Çek İçin Ödeme  Alınıp Kapatılsın mı?") +
                    QStringLiteral("\rVazgec Sadece Bölüp Yazdırır"),
                true, 20, QStringLiteral("black")) == 1)
            adisyonBolPay(fdm_);
        else
            co_await PrintBillCommand(fdm_);
    }
    // The source bill is reopened and both sides reread for the next split.
    fdm_.OpenBill(QString(), split_.sourceBill());
    refresh();
    // While the source still has lines the window stays open.
    if (!split_.sourceEmpty())
        co_return;
    ShowBigMessage(split_.finalNotice(), false, 20, QStringLiteral("red"));
    // Blank note lines move the next print below the lines already printed.
    const int printed = fdm_.tAdisyon.value(QStringLiteral("YAZCOUNT")).toInt();
    // With YAZCOUNT 3, three blank note lines go in before the final note.
    for (int i = 0; i < printed; ++i)
        fdm_.AddNoteLine(QString());
    fdm_.AddNoteLine(split_.finalNote());
    // The emptied source bill is sent to payment and the window then closes.
    adisyonBolPay(fdm_);
    accept();
}

void TFAdisyonBol::Run(TFDM& fdm) {
    // Each check must pass in order: a bill on screen, the bill open, the "CEK BOL" right, and a
    // successful save; otherwise no window opens.
    if (!fdm.hasBill() || !fdm.CheckBillOpen() || !HasPosRight(QStringLiteral("CEK BOL")) ||
        !fdm.SaveBill())
        return;
    TFAdisyonBol window(fdm);
    DialogService::instance().execModal(&window);
}

} // namespace pos
