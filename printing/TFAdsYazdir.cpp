#include "printing/TFAdsYazdir.h"

#include "platform/RunCommand.h"

#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/TFDM.h"
#include "printing/BillPrint.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

namespace pos {

namespace {

// The holder a card belongs to, as the bill column that names it.
struct ReprintHolder {
    QString column; // MKNO (hotel stay) or MUSTERIID (account)
    QVariant id;
};

std::optional<ReprintHolder> reprintHolder(TZelvoriDB& db, const QString& card) {
    const StatementResult guest =
        db.exec(QStringLiteral("SELECT REZKISI.KNO, REZKISI.SIRA FROM REZKISI, CIN WHERE "
                               "CIN.KNO=REZKISI.KNO AND REZKISI.MKARTNO=?"),
                {card});
    if (guest.hasRows())
        return ReprintHolder{QStringLiteral("MKNO"), guest.value(0, 0).toInt()};
    const StatementResult account =
        db.exec(QStringLiteral("SELECT CARIID FROM CARI WHERE KARTNO=?"), {card});
    if (account.hasRows())
        return ReprintHolder{QStringLiteral("MUSTERIID"), account.value(0, 0).toInt()};
    if (!guest.ok || !account.ok)
        HandleError(guest.ok ? account.error : guest.error);
    return std::nullopt;
}

} // namespace

Task<ReprintOutcome> ReprintLastBill(TFDM& fdm, QString cardNumber, QString department) {
    TZelvoriDB& db = TFSDM::instance()->DB;
    const QString card = cardNumber.trimmed();
    const std::optional<ReprintHolder> holder =
        card.isEmpty() ? std::nullopt : reprintHolder(db, card);
    if (!holder) {
        ShowBigMessage(QStringLiteral("Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz"), false, 20,
                       QStringLiteral("red"));
        co_return ReprintOutcome::WrongCard;
    }
    // The receipt numbers count per department: the holder and the department select the
    // bill, not the number alone.
    const QString where = holder->column + QStringLiteral("=? AND DEPKODU=?");
    const StatementResult bill =
        db.exec(QStringLiteral("SELECT MASANO, FISNO, FISCOUNTER FROM ADISYON WHERE ") + where +
                    QStringLiteral(" AND FISNO=(SELECT MAX(FISNO) FROM ADISYON WHERE ") + where +
                    QStringLiteral(")"),
                {holder->id, department, holder->id, department});
    if (!bill.ok)
        HandleError(bill.error);
    if (!bill.hasRows()) {
        ShowBigMessage(QStringLiteral("Bu karta ait adisyon bulunamadı."), false, 20,
                       QStringLiteral("maroon"));
        co_return ReprintOutcome::NoBill;
    }
    if (!IsClosedTableNumber(bill.value(0, 0).toString())) {
        ShowBigMessage(QStringLiteral("Kapanmamış Adisyon. İşlem İptal Edildi..."), false, 20,
                       QStringLiteral("red"));
        co_return ReprintOutcome::BillOpen;
    }
    const int previous = fdm.hasBill() ? fdm.billId() : 0;
    if (fdm.tAdisyon.pendingUpdates() > 0 || fdm.tAdsSatir.pendingUpdates() > 0 ||
        fdm.tAdisyon.state() == TDDSet::State::Edit ||
        fdm.tAdisyon.state() == TDDSet::State::Insert) {
        ShowBigMessage(QStringLiteral("Ekrandaki adisyonda kaydedilmemiş değişiklikler var; önce "
                                      "adisyonu kaydediniz."),
                       false, 20, QStringLiteral("red"));
        co_return ReprintOutcome::Refused;
    }
    ReprintOutcome outcome = ReprintOutcome::NoBill;
    if (fdm.OpenBill(QString(), bill.value(0, 2).toInt())) {
        BillPrintOptions options;
        options.fullReprint = true; // every line, also in bill-at-table mode
        const bool printed = co_await PrintBill(fdm, true, options);
        outcome = printed ? ReprintOutcome::Printed : ReprintOutcome::PrintFailed;
    }
    // The bill that was on screen comes back.
    if (previous != 0)
        fdm.OpenBill(QString(), previous);
    else
        fdm.CloseBillView();
    co_return outcome;
}

TFAdsYazdir::TFAdsYazdir(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FAdsYazdir"));
    setWindowTitle(QStringLiteral("Adisyon Tekrar Yazdır"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kart No"), this));
    EOdano_ = TouchLineEdit(QStringLiteral("EOdano"), this);
    QFont big = EOdano_->font();
    big.setPointSize(18);
    EOdano_->setFont(big);
    layout->addWidget(EOdano_);
    auto* pad = new QGridLayout;
    for (int digit = 1; digit <= 10; ++digit) {
        const int value = digit % 10; // 1..9, then 0
        QPushButton* key =
            TouchButton(QString::number(value), QStringLiteral("BtnDigit%1").arg(value), this);
        key->setMinimumWidth(kTouchHeight * 2);
        connect(key, &QPushButton::clicked, this,
                [this, value] { EOdano_->setText(EOdano_->text() + QString::number(value)); });
        pad->addWidget(key, (digit - 1) / 3, digit == 10 ? 1 : (digit - 1) % 3);
    }
    QPushButton* clear = TouchButton(QStringLiteral("Sil"), QStringLiteral("BtnSil"), this);
    clear->setMinimumWidth(kTouchHeight * 2);
    connect(clear, &QPushButton::clicked, EOdano_, &QLineEdit::clear);
    pad->addWidget(clear, 3, 0);
    QPushButton* start =
        TouchButton(QStringLiteral("&Tekrar Yazdır"), QStringLiteral("BtnTekrarYazdir"), this);
    connect(start, &QPushButton::clicked, this,
            [this] { RunCommand([this] { return reprint(); }); });
    pad->addWidget(start, 3, 2);
    layout->addLayout(pad);
    QPushButton* close = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
    connect(EOdano_, &QLineEdit::returnPressed, this,
            [this] { RunCommand([this] { return reprint(); }); });
}

Task<ReprintOutcome> TFAdsYazdir::reprint() {
    const ReprintOutcome outcome =
        co_await ReprintLastBill(fdm_, EOdano_->text(), LoginContext::current().DepartmentCode);
    if (outcome == ReprintOutcome::Printed)
        accept();
    co_return outcome;
}

} // namespace pos
