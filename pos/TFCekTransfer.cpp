/*
 * Runs the bill transfer as a four-page wizard over three touch lists (bills, tables of the login
 * department, waiters) and a summary page. request() builds the transfer from the current rows of
 * the three lists, fillSummary shows it whenever the last page is reached, and BtnOnaylaClick
 * checks it, asks about an occupied table through TFCekBirles, confirms it and performs it,
 * keeping the result in outcome_. Run opens the bill the outcome names, adds its text as a note
 * line and starts the order command.
 */
#include "pos/TFCekTransfer.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
#include "core/TZelvoriDB.h"
#include "platform/DialogService.h"
#include "platform/RunCommand.h"
#include "pos/LineMoveLayout.h"
#include "pos/TFCekBirles.h"
#include "pos/TableOperations.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "ui/TouchControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos {

namespace {
// The page count drives the button states in showPage and the bounds of next and previous.
constexpr int kCekTransferPages = 4;
}

TFCekTransfer::TFCekTransfer(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FCekTransfer"));
    setWindowTitle(QStringLiteral("Masa Listesi"));
    TZelvoriDB& db = fdm.database();
    const QString department = LoginContext::current().DepartmentCode;
    LstCek = TouchChoiceList(QStringLiteral("LstCek"), this);
    // Bills on tables whose number starts with "Z" are left out of the list.
    for (const QVariantList& row :
         db.exec(QStringLiteral("SELECT FISCOUNTER,MASANO,DEPKODU FROM ADISYON WHERE MASANO NOT "
                                "LIKE 'Z%' ORDER BY MASANO"))
             .rows) {
        // bills_ keeps the bill counters in list order, so a LstCek row number indexes it.
        bills_ << row.value(0).toInt();
        AddTouchChoice(LstCek, QStringLiteral("%1   (%2)   Dept %3")
                                   .arg(row.value(1).toString(), row.value(0).toString(),
                                        row.value(2).toString()));
        // The bill on screen is preselected when it is in the list.
        if (row.value(0).toInt() == fdm.billId())
            LstCek->setCurrentRow(LstCek->count() - 1);
    }
    LstMasa = TouchChoiceList(QStringLiteral("LstMasa"), this);
    tables_ = TablesOf(db, department);
    for (const QString& table : tables_)
        AddTouchChoice(LstMasa, table);
    LstGarson = TouchChoiceList(QStringLiteral("LstGarson"), this);
    for (const QVariantList& row :
         db.exec(QStringLiteral("SELECT GKODU,GADI FROM GARSON ORDER BY GADI")).rows) {
        // Stored as "code:name" with the code trimmed; request() splits at the first ':', so a
        // name containing ':' is kept whole.
        waiters_ << row.value(0).toString().trimmed() + ':' + row.value(1).toString();
        AddTouchChoice(LstGarson, row.value(1).toString());
    }
    LOzet = new QLabel(this);
    LOzet->setObjectName(QStringLiteral("LOzet"));
    LOzet->setWordWrap(true);
    LstSatirlar = new QListWidget(this);
    LstSatirlar->setObjectName(QStringLiteral("LstSatirlar"));
    auto* summary = new QWidget(this);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(LOzet);
    summaryLayout->addWidget(LstSatirlar, 1);
    summaryLayout->addWidget(
        new QLabel(QStringLiteral("Lütfen Adisyon Nolu Çek Transferini Onaylayınız"), summary));
    pages_ = new QStackedWidget(this);
    const QStringList titles{QStringLiteral("Çek Seç"), QStringLiteral("Yeni Masa"),
                             QStringLiteral("Yeni Garson"), QStringLiteral("Onayla")};
    // The contents are in the same order as the titles; the summary widget is the last page.
    QList<QWidget*> contents{LstCek, LstMasa, LstGarson, summary};
    for (int i = 0; i < kCekTransferPages; ++i) {
        auto* page = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(page);
        auto* title = new QLabel(titles[i], page);
        QFont big = title->font();
        big.setPointSize(16);
        big.setBold(true);
        title->setFont(big);
        pageLayout->addWidget(title);
        pageLayout->addWidget(contents[i], 1);
        pages_->addWidget(page);
    }
    BtnOnceki = TouchButton(QStringLiteral("Önceki"), QStringLiteral("BtnOnceki"), this);
    BtnSonraki = TouchButton(QStringLiteral("Sonraki"), QStringLiteral("BtnSonraki"), this);
    BtnOnayla = TouchButton(QStringLiteral("&Onayla"), QStringLiteral("BtnOnayla"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOnceki);
    buttons->addWidget(BtnSonraki);
    buttons->addStretch();
    buttons->addWidget(BtnOnayla);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(760, 600);
    // Sets the first page and the button states before the signals are connected.
    showPage(0);
    connect(BtnOnceki, &QPushButton::clicked, this, &TFCekTransfer::previous);
    connect(BtnSonraki, &QPushButton::clicked, this, &TFCekTransfer::next);
    for (QListWidget* list : {LstCek, LstMasa, LstGarson})
        connect(list, &QListWidget::itemClicked, this, &TFCekTransfer::next);
    connect(BtnOnayla, &QPushButton::clicked, this, [this] {
        if (BtnOnaylaClick())
            accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

int TFCekTransfer::page() const {
    return pages_->currentIndex();
}

void TFCekTransfer::showPage(int page) {
    pages_->setCurrentIndex(page);
    BtnOnceki->setEnabled(page > 0);
    BtnSonraki->setEnabled(page < kCekTransferPages - 1);
    // The confirm button shows only on the last page, and the summary is rebuilt each time that
    // page is shown, so it follows the current selections.
    BtnOnayla->setVisible(page == kCekTransferPages - 1);
    if (page == kCekTransferPages - 1)
        fillSummary();
}

void TFCekTransfer::next() {
    if (page() < kCekTransferPages - 1)
        showPage(page() + 1);
}

void TFCekTransfer::previous() {
    if (page() > 0)
        showPage(page() - 1);
}

BillTransferRequest TFCekTransfer::request() const {
    BillTransferRequest r;
    const int bill = LstCek->currentRow();
    // No bill row, or one out of range, gives 0, which BtnOnaylaClick treats as nothing chosen; a
    // missing table gives an empty string.
    r.bill = bill >= 0 && bill < bills_.size() ? bills_[bill] : 0;
    r.department = LoginContext::current().DepartmentCode;
    const int table = LstMasa->currentRow();
    r.table = table >= 0 && table < tables_.size() ? tables_[table] : QString();
    const int waiter = LstGarson->currentRow();
    // Without a chosen waiter both code and name stay empty.
    if (waiter >= 0 && waiter < waiters_.size()) {
        r.waiterCode = waiters_[waiter].section(':', 0, 0);
        r.waiterName = waiters_[waiter].section(':', 1);
    }
    return r;
}

void TFCekTransfer::fillSummary() {
    const BillTransferRequest r = request();
    TZelvoriDB& db = fdm_.database();
    const StatementResult bill =
        db.exec(QStringLiteral(
                    "SELECT DEPKODU,MASANO,GARSONKODU,ADISYONNO FROM ADISYON WHERE FISCOUNTER=?"),
                {r.bill});
    // With no new waiter chosen, the new side shows the old waiter code.
    LOzet->setText(QStringLiteral("Eski Salon : %1   Masa : %2   Garson : %3\n"
                                  "Yeni Salon : %4   Masa : %5   Garson : %6\nAdisyon No : %7")
                       .arg(bill.value(0, 0).toString(), bill.value(0, 1).toString(),
                            bill.value(0, 2).toString(), r.department, r.table,
                            r.waiterName.isEmpty() ? bill.value(0, 2).toString() : r.waiterName,
                            bill.value(0, 3).toString()));
    LstSatirlar->clear();
    for (const BillLineRow& line : BillLineRows(db, r.bill))
        LstSatirlar->addItem(LineMoveRowText(line.quantity, line.name, line.quantity * line.price));
}

bool TFCekTransfer::BtnOnaylaClick() {
    BillTransferRequest r = request();
    if (r.bill == 0)
        return false;
    TZelvoriDB& db = fdm_.database();
    int occupant = 0;
    QString error;
    // Returns the text of the changes and sets occupant to the open bill of the target table when
    // there is one.
    QString text = BillTransferText(db, r, &occupant, &error);
    if (!error.isEmpty()) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        return false;
    }
    // An occupied table needs a choice; Vazgeç in that window ends the confirm without a transfer.
    if (occupant > 0) {
        const std::optional<OccupiedBillChoice> choice = TFCekBirles::ask();
        if (!choice)
            return false;
        r.occupied = *choice;
        if (*choice == OccupiedBillChoice::Merge) {
            r.mergeInto = occupant;
            // For a merge the change text is replaced by the merge notice.
            text = r.table + QStringLiteral(" Nolu Masayla Birles");
        } else {
            const QString number = FreeBillNumber(db, r.department, r.table, &error);
            // For an extra bill the free number is appended, after a "/" when there was text: "X"
            // and number "5" give "X/Masa:5".
            text += (text.isEmpty() ? QString() : QStringLiteral("/")) + QStringLiteral("Masa:") +
                    number;
        }
    }
    // No text means nothing would change, and no transfer is made.
    if (text.isEmpty())
        return false;
    if (ShowBigMessage(QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r") + text, true, 20,
                       QStringLiteral("black")) != 1)
        return false;
    // The outcome is kept whether it succeeds or not; Run reads it only after an accepted window.
    outcome_ = TransferBill(db, r);
    if (!outcome_.ok) {
        ShowBigMessage(outcome_.error, false, 20, QStringLiteral("red"));
        return false;
    }
    return true;
}

bool TFCekTransfer::Run(TFDM& fdm) {
    if (!HasPosRight(QStringLiteral("CEK TRANSFER")))
        return false;
    // A bill on screen is saved first; a failed save stops the transfer.
    if (fdm.hasBill() && !fdm.SaveBill())
        return false;
    TFCekTransfer window(fdm);
    // Only an accepted window, which needs a successful BtnOnaylaClick, goes on.
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return false;
    const BillTransferOutcome& done = window.outcome();
    if (!fdm.OpenBill(QString(), done.openBill))
        return false;
    fdm.AddNoteLine(done.text);
    // A non-zero mergedInto selects the merge message with that bill number.
    ShowBigMessage(done.mergedInto
                       ? QString::number(done.mergedInto) +
                             QStringLiteral(" Nolu Ceke Satırlar Ekleneecek\rLütfen Ceki Yazıcıya "
                                            "Takınız")
                       : QStringLiteral("Çek Transfer Bilgisi Yazılacak\rLütfen Ceki Yazıcıya "
                                        "Takınız"),
                   false, 20, QStringLiteral("black"));
    // true is returned as soon as the order command has been started.
    RunCommand([&fdm] { return SendOrderCommand(fdm); });
    return true;
}

} // namespace pos
