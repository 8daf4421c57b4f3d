/*
 * Reprints the last closed bill of a card holder in one department. reprintHolder turns the card
 * number into the bill column and id that name its holder, trying a guest's card before an
 * account's card. ReprintLastBill then picks that holder's highest FISNO in the department, and
 * refuses open bills and unsaved edits on screen. It opens the chosen bill on the shared TFDM,
 * prints it in full through PrintBill, and then reopens whatever bill was there before.
 */
#include "printing/BillReprint.h"

#include "core/AuditLog.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/TFDM.h"
#include "printing/BillPrint.h"

#include <optional>

namespace pos {

namespace {

// The holder a card belongs to, as the bill column that names it.
struct ReprintHolder {
    QString column; // MKNO (hotel stay) or MUSTERIID (account)
    QVariant id;
};

// Only the first matching row is used; the guest's REZKISI.KNO becomes the MKNO value.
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
    // A failed query is reported only when neither lookup found the card. If the guest query
    // failed but the account query matched, the account is returned without any message.
    if (!guest.ok || !account.ok)
        HandleError(guest.ok ? account.error : guest.error);
    return std::nullopt;
}

} // namespace

Task<ReprintOutcome> ReprintLastBill(TFDM& fdm, QString cardNumber, QString department) {
    TZelvoriDB& db = TFSDM::instance()->DB;
    const QString card = cardNumber.trimmed();
    // An empty or all-blank card number is not looked up and ends as WrongCard.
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
    // The holder condition appears in both the outer query and the MAX subquery, hence four
    // parameters. For example, MKNO 42 in department "BAR" gives the bill of guest 42 with the
    // highest FISNO in "BAR".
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
    // The MASANO of the chosen bill decides whether it is closed.
    if (!IsClosedTableNumber(bill.value(0, 0).toString())) {
        ShowBigMessage(QStringLiteral("Kapanmamış Adisyon. İşlem İptal Edildi..."), false, 20,
                       QStringLiteral("red"));
        co_return ReprintOutcome::BillOpen;
    }
    // 0 stands for no bill on screen; it makes the view close again afterwards instead of
    // reopening a bill.
    const int previous = fdm.hasBill() ? fdm.billId() : 0;
    // Opening the bill to print replaces the bill on the shared TFDM, so unsaved changes on screen
    // would be lost; the reprint is refused instead.
    if (fdm.tAdisyon.pendingUpdates() > 0 || fdm.tAdsSatir.pendingUpdates() > 0 ||
        fdm.tAdisyon.state() == TDDSet::State::Edit ||
        fdm.tAdisyon.state() == TDDSet::State::Insert) {
        ShowBigMessage(QStringLiteral("Ekrandaki adisyonda kaydedilmemiş değişiklikler var; önce "
                                      "adisyonu kaydediniz."),
                       false, 20, QStringLiteral("red"));
        co_return ReprintOutcome::Refused;
    }
    ReprintOutcome outcome = ReprintOutcome::NoBill;
    // The bill is opened by its FISCOUNTER; if it cannot be opened, the outcome stays NoBill and
    // the earlier view is still put back.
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

} // namespace pos
