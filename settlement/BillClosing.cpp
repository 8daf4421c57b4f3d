#include "settlement/BillClosing.h"

#include "auth/Rights.h"
#include "core/AuditLog.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/StoredBill.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "printing/BillPrint.h"
#include "printing/InvoicePrint.h"
#include "settlement/FolioPosting.h"
#include "settlement/HotelFolios.h"
#include "settlement/PayerLookup.h"
#include "settlement/RevenuePosting.h"
#include "settlement/SettlementSettings.h"

#include <cmath>

namespace pos {

namespace {

constexpr double kClosingTolerance = 0.001;
// A bill whose payer lookup failed names neither a folio nor an account.
const QString kClosingNoPayer =
    QStringLiteral("Ödeme Yapacak Oda veya Hesap Seçilmedi; Oda veya Kart Seçiniz.");

QString closingMoney(double amount) {
    return QString::number(amount, 'f', 2);
}

bool closingAccountBill(const BillPostingHeader& h) {
    return h.kind != QLatin1String("SATIS") || h.accountId > 0;
}

bool closingDeskExists(TZelvoriDB& db, const QString& desk, QString* error) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU=?"), {desk});
    if (!r.ok)
        *error = r.error;
    return r.ok && r.value().toInt() > 0;
}

// The cash and card sales on the outlets' cash folio: revenue rows by share and the payment
// rows on the desks.
bool closingPostCashAndCard(TZelvoriDB& db, const BillPostingHeader& h, const PaymentShares& s,
                            QString* error) {
    const int cashFolio = FolioOfRoom(db, CashFolioRoom(), error);
    if (cashFolio <= 0) {
        if (error->isEmpty())
            *error = QStringLiteral("Cash Hesabı Bulunmadı; İşlem İptal Edildi");
        return false;
    }
    const bool paymentRows = PaymentRowsOnCashFolio();
    if (std::abs(h.cash) > 0) {
        const QString desk = CashDeskCode();
        if (!closingDeskExists(db, desk, error)) {
            if (error->isEmpty())
                *error = QStringLiteral("Nakit Kasası Tanımlı Değil !");
            return false;
        }
        const std::optional<PostingCurrency> currency = FolioPostingCurrency(error);
        if (!currency ||
            !PostRevenueRows(db, h, {cashFolio, s.cash, *currency, RevenueLines::All, 0, {}},
                             nullptr, error))
            return false;
        if (paymentRows && !PostPaymentRow(db, h, cashFolio, desk, h.cash, *currency, error))
            return false;
    }
    if (std::abs(h.card) > 0) {
        const QString desk = !h.cardType.isEmpty() ? h.cardType : CardDeskCode();
        if (!closingDeskExists(db, desk, error)) {
            if (error->isEmpty())
                *error = QStringLiteral("Kredi kartı Kasası Tanımlı Değil !");
            return false;
        }
        const PostingCurrency home = HomePostingCurrency();
        if (!PostRevenueRows(db, h, {cashFolio, s.card, home, RevenueLines::All, 0, {}}, nullptr,
                             error))
            return false;
        if (paymentRows && !PostPaymentRow(db, h, cashFolio, desk, h.card, home, error))
            return false;
    }
    return true;
}

// One CARIISL row per revenue group of the chosen lines, debited to the bill's account.
bool closingPostAccountRows(TZelvoriDB& db, const BillPostingHeader& h, double share,
                            RevenueLines lines, QString* error) {
    QString failure;
    const std::vector<RevenueGroupAmount> groups =
        RevenueGroupAmounts(db, h.billId, lines, &failure);
    if (!failure.isEmpty()) {
        *error = failure;
        return false;
    }
    for (const RevenueGroupAmount& g : groups) {
        const double debit = RevenueGroupDebit(h, g.net, share);
        const StatementResult added = db.exec(
            QStringLiteral("INSERT INTO CARIISL (GGRUBU,CARIID,CARIID2,ACIKLAMA,DEPT,ALACAK,"
                           "DALACAK,BORC,DBORC,TARIH,ADISYONID,KYAPAN,EVRAKNO,GERCEKLESTI,SUBEID,"
                           "DURUM,ISLTUR) VALUES (?,?,-3,?,?,0,0,?,?,?,?,?,?,1,?,0,'ADISYON')"),
            {g.group, h.accountId, h.departmentName.left(50), h.department, debit, debit,
             SqlDialect::bindDateTime(QDateTime(ProgramDate(), QTime(0, 0))), h.billId,
             PosState::current().CashierCode.left(15), h.closingNo.left(20),
             PosState::current().BranchId.toInt()});
        if (!added.ok) {
            *error = QStringLiteral(" Ödenmez Hesabına İşlem Kaydedilemedi") +
                     QStringLiteral("\n") + added.error;
            return false;
        }
    }
    return true;
}

bool closingPostStaffFolio(TZelvoriDB& db, const BillPostingHeader& h, double share,
                           RevenueLines lines, QString* error) {
    const QString room = StaffFolioRoom();
    const int folio = FolioOfRoom(db, room, error);
    std::optional<PostingCurrency> currency;
    if (folio > 0)
        currency = FolioPostingCurrency(error);
    if (folio <= 0 || !currency ||
        !PostRevenueRows(db, h, {folio, share, *currency, lines, h.accountId, {}}, nullptr,
                         error)) {
        *error = QStringLiteral(" Personel Folyosuna İşlem Kaydedilemedi") +
                 (error->isEmpty() ? QString() : QStringLiteral("\n") + *error);
        return false;
    }
    return true;
}

// A staff or member bill: payable lines to the account, the others to the staff folio; or, as
// the plan says, everything to one of them.
bool closingPostAccount(TZelvoriDB& db, const BillPostingHeader& h, double share,
                        const ClosePlan& plan, QString* error) {
    if (share == 0)
        return true;
    if (plan.staffAllToFolio)
        return closingPostStaffFolio(db, h, share, RevenueLines::All, error);
    if (StaffChargesToAccountOnly())
        return closingPostAccountRows(db, h, share, RevenueLines::All, error);
    return closingPostAccountRows(db, h, share, RevenueLines::Payable, error) &&
           closingPostStaffFolio(db, h, share, RevenueLines::NonPayable, error);
}

// The balances the bill print shows; one that could not be read stays empty (told), never 0.
bool closingWriteBalances(TZelvoriDB& db, const BillPostingHeader& h, QStringList* warnings,
                          QString* error) {
    const bool account = h.kind != QLatin1String("SATIS");
    std::optional<double> folioDebit;
    std::optional<double> accountBalance;
    if (account) {
        const StatementResult debit = db.execTolerant(
            QStringLiteral("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE CARIID=?"),
            {h.accountId});
        if (debit.ok)
            folioDebit = debit.value().toDouble();
        accountBalance = AccountBalance(h.accountId, &db);
    } else {
        folioDebit = FolioBalance(h.folio, &db);
    }
    const auto stored = [](const std::optional<double>& balance) {
        return balance ? QVariant(*balance) : QVariant(QMetaType(QMetaType::Double));
    };
    if (!folioDebit || (account && !accountBalance))
        *warnings << QStringLiteral("Bakiye Okunamadı; Adisyonda Bakiye Boş Kalacak.");
    const StatementResult written =
        db.exec(QStringLiteral("UPDATE ADISYON SET MUSTERIBAKIYE=?,PBAKIYE=? WHERE FISCOUNTER=?"),
                {stored(folioDebit), account ? stored(accountBalance) : QVariant(), h.billId});
    if (!written.ok)
        *error = written.error;
    return written.ok;
}

// What the account's limits see: this bill's chargeable amount on top of the stored balances.
struct ClosingAccountFigures {
    double limit = 0;   // KLIMITI; 0 is an account without a limit
    double ceiling = 0; // the folio ceiling, ASIMORAN % above the limit
    double newBalance = 0, load = 0;
    bool overLimit() const { return limit > 0 && newBalance - limit > kClosingTolerance; }
    bool overCeiling() const { return limit > 0 && load - ceiling > kClosingTolerance; }
};

bool closingAccountFigures(TZelvoriDB& db, const BillPostingHeader& h, ClosingAccountFigures* f,
                           QString* error) {
    const StatementResult account = db.exec(
        QStringLiteral("SELECT COALESCE(KLIMITI,0),COALESCE(ASIMORAN,0) FROM CARI WHERE CARIID=?"),
        {h.accountId});
    // This bill's earlier close does not count against it.
    const StatementResult balance =
        db.exec(QStringLiteral("SELECT COALESCE(SUM(BORC),0)-COALESCE(SUM(ALACAK),0) FROM "
                               "CARIISLEM WHERE CARIID=? AND NOT (COALESCE(ADISYONID,0)=? AND "
                               "ISLTUR='ADISYON')"),
                {h.accountId, h.billId});
    const StatementResult folioLoad =
        db.exec(QStringLiteral("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE CARIID=? AND "
                               "COALESCE(ADISYON,0)<>?"),
                {h.accountId, h.billId});
    const StatementResult chargeable = db.exec(
        QStringLiteral("SELECT COALESCE(SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*(1-COALESCE("
                       "ADSSATIR.INDORAN,0))),0) FROM ADSSATIR,STOK WHERE "
                       "ADSSATIR.STOKID=STOK.STOKID AND (STOK.ODENMEZ=0 OR STOK.ODENMEZ IS NULL) "
                       "AND ADSSATIR.FISCOUNTER=?"),
        {h.billId});
    for (const StatementResult* r : {&account, &balance, &folioLoad, &chargeable}) {
        if (!r->ok) {
            *error = r->error;
            return false;
        }
    }
    f->limit = account.hasRows() ? account.value(0, 0).toDouble() : 0;
    f->ceiling = (account.value(0, 1).toDouble() / 100 + 1) * f->limit;
    f->newBalance = balance.value().toDouble() + chargeable.value().toDouble();
    f->load = folioLoad.value().toDouble() + chargeable.value().toDouble();
    return true;
}

bool closingAccountOnly() {
    return StaffChargesToAccountOnly();
}

// The refusals both checks share; empty when the limits let the close go on.
QString closingLimitRefusal(const ClosingAccountFigures& f) {
    if (closingAccountOnly())
        return f.overLimit()
                   ? QStringLiteral("Limit  Geçildi! Bakiye :") + closingMoney(f.newBalance) +
                         QStringLiteral(" Limit : ") + closingMoney(f.limit)
                   : QString();
    if (f.overCeiling())
        return QStringLiteral("Folyo Üst Sınırı Geçildi : ") + closingMoney(f.load) +
               QStringLiteral(">") + closingMoney(f.ceiling);
    return {};
}

// The account limits, asked before the unit of work: false (with the error) stops the close.
bool closingPlanAccount(TZelvoriDB& db, const BillPostingHeader& h, ClosePlan* plan,
                        QString* error) {
    ClosingAccountFigures f;
    if (!closingAccountFigures(db, h, &f, error))
        return false;
    *error = closingLimitRefusal(f);
    if (!error->isEmpty())
        return false;
    if (!closingAccountOnly() && f.overLimit() && std::abs(h.credit) > 0) {
        if (!Confirm(QStringLiteral("Ödenmez Limiti ") + closingMoney(f.newBalance - f.limit) +
                     QStringLiteral(" Kadar Eksik ; Hepsi Folyoya İşlensin mi ?"))) {
            *error = QStringLiteral(" Tümü Folyoya İşlenmesin İstendi");
            return false;
        }
        plan->staffAllToFolio = true;
    }
    return true;
}

// The same limits again inside the unit of work, with the account locked: another terminal may
// have charged it since the cashier was asked. Over a limit here refuses.
bool closingAccountStillWithin(TZelvoriDB& db, const BillPostingHeader& h, const ClosePlan& plan,
                               QString* error) {
    const StatementResult locked =
        db.exec(QStringLiteral("SELECT CARIID FROM CARI WHERE CARIID=?") +
                    (db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                {h.accountId});
    if (!locked.ok) {
        *error = locked.error;
        return false;
    }
    ClosingAccountFigures f;
    if (!closingAccountFigures(db, h, &f, error))
        return false;
    *error = closingLimitRefusal(f);
    if (error->isEmpty() && !closingAccountOnly() && f.overLimit() && std::abs(h.credit) > 0 &&
        !plan.staffAllToFolio)
        *error = QStringLiteral("Hesap Limiti Ödeme Alınırken Başka Bir Terminaldeki İşlemle "
                                "Aşıldı (Bakiye : ") +
                 closingMoney(f.newBalance) + QStringLiteral(" Limit : ") + closingMoney(f.limit) +
                 QStringLiteral("); Ödemeyi Tekrar Alınız.");
    return error->isEmpty();
}

// Lock first, then check against what is stored: the bill still open (or closed by this very
// screen), its totals recomputed from the stored lines, and the payments adding up to them and
// still the ones this terminal took. The stored totals are written back for the postings.
bool closingStoredBillHolds(TZelvoriDB& db, TFDM& fdm, QString* error) {
    const int id = fdm.billId();
    StoredBillHeader stored;
    if (!LockBillHeader(db, id, &stored, error))
        return false;
    if (!stored.found) {
        *error = QStringLiteral("Adisyon Başka Bir Terminalde Silinmiş; Ödeme Alınmadı.");
        return false;
    }
    TDDSet& bill = fdm.tAdisyon;
    if (stored.closed() && !IsClosedTableNumber(bill.value(QStringLiteral("MASANO")).toString())) {
        *error = QStringLiteral("Adisyon Başka Bir Terminalde Kapatılmış; Ödeme Alınmadı.");
        return false;
    }
    // What this terminal changed (a closed bill's new payer and amounts are written only here).
    if (!fdm.SaveBill(error))
        return false;
    const PosState& state = PosState::current();
    if (state.MergeEqualLinesOn && !state.PrintAndLeaveMode &&
        !MergeSentLines(db, id, MergeAcrossPersons(), state.KitchenDisplayMode, error))
        return false;
    BillTotals totals;
    BillPostingHeader h;
    if (!StoredBillTotals(db, id, &totals, error) || !ReadBillPostingHeader(db, id, &h, error))
        return false;
    const auto taken = [&bill](const char* column) {
        return bill.value(QString::fromLatin1(column)).toDouble();
    };
    if (std::abs(h.cash - taken("ONAKIT")) > kClosingTolerance ||
        std::abs(h.card - taken("OKK")) > kClosingTolerance ||
        std::abs(h.credit - taken("OACIK")) > kClosingTolerance) {
        *error = QStringLiteral("Ödeme Tutarları Başka Bir Terminalde Değiştirilmiş; Ödemeyi "
                                "Tekrar Alınız.");
        return false;
    }
    if (!PaymentMatchesTotal(totals.total, h.cash, h.card, h.credit)) {
        *error = QStringLiteral("Adisyon Başka Bir Terminalde Değiştirilmiş; Yeni Net Tutar : ") +
                 closingMoney(totals.total) +
                 QStringLiteral(". Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır; Ödemeyi "
                                "Tekrar Alınız.");
        return false;
    }
    return WriteBillTotals(db, id, totals, error);
}

void closingStopped(const QString& error) {
    ShowBigMessage(QStringLiteral("İşlem Durduruldu.\n") + error, false, 20, QStringLiteral("red"));
}

// The paper bill number checks; false (told) stops the close.
bool closingPaperNumberAccepted(TFDM& fdm) {
    const QString number = fdm.tAdisyon.value(QStringLiteral("ADISYONNO")).toString().trimmed();
    if (number.isEmpty()) {
        if (!PaperBillNumberCompulsory())
            return true;
        ShowBigMessage(QStringLiteral("Adisyon No Zorunlu ; Lütfen Giriniz..."));
        return false;
    }
    if (!RepeatedPaperBillNumberWarned())
        return true;
    const StatementResult used = fdm.database().exec(
        QStringLiteral("SELECT COUNT(*) FROM TUMADS WHERE FISCOUNTER<>? AND ADISYONNO=?"),
        {fdm.billId(), number});
    if (!used.ok) {
        HandleError(used.error);
        return false;
    }
    if (used.value().toInt() == 0)
        return true;
    ShowBigMessage(QStringLiteral("Ayni Adisyon No Daha Önce Kullanılmış ; Lütfen Kontrol "
                                  "Ediniz..."));
    return false;
}

bool closingSetHeader(TFDM& fdm, const char* column, const QVariant& value) {
    TDDSet& bill = fdm.tAdisyon;
    if (bill.value(QString::fromLatin1(column)) == value)
        return true;
    bill.edit();
    return bill.setValue(QString::fromLatin1(column), value);
}

} // namespace

bool SettleClosePayer(TFDM& fdm, QString* error) {
    TDDSet& bill = fdm.tAdisyon;
    const QString kind = bill.value(QStringLiteral("TUR")).toString().trimmed();
    // Staff and member bills have the account rules of the postings.
    if ((!kind.isEmpty() && kind != QLatin1String("SATIS")) ||
        bill.value(QStringLiteral("MUSTERIID")).toInt() > 0)
        return true;
    TZelvoriDB& db = fdm.database();
    const QString cashRoom = CashFolioRoom();
    const int cashFolio = FolioOfRoom(db, cashRoom, error);
    if (!error->isEmpty())
        return false;
    const int folio = int(bill.value(QStringLiteral("MKNO")).toDouble());
    if (folio <= 0 || folio == cashFolio) {
        // The cash folio takes no room charge.
        if (std::abs(bill.value(QStringLiteral("OACIK")).toDouble()) > kClosingTolerance) {
            *error = QStringLiteral("Folyoya İşlenecek Tutar Var Fakat Oda Seçilmedi; Oda Bulunuz "
                                    "veya Tutarı Nakit ya da Kredi Kartı Olarak Alınız.");
            return false;
        }
        if (!CashFolioTakesBills()) {
            *error = QStringLiteral("Peşin Hesaba Adisyon Kesilemez; Oda veya Hesap Seçiniz.");
            return false;
        }
        if (cashFolio <= 0) {
            *error = QStringLiteral("Cash Hesabı Bulunmadı; İşlem İptal Edildi");
            return false;
        }
        // The cash sale is the outlets' cash folio's, as "Peşin Al" would have made it.
        closingSetHeader(fdm, "TUR", QStringLiteral("SATIS"));
        closingSetHeader(fdm, "MKNO", cashFolio);
        closingSetHeader(fdm, "MODANO", cashRoom);
        closingSetHeader(fdm, "FKISINO", QStringLiteral("1"));
    }
    // Checked again with the bill locked when posting; here so that a guest gone stops the close
    // before anything is sent.
    return GuestInHouse(db, int(bill.value(QStringLiteral("MKNO")).toDouble()), error);
}

bool PaymentMatchesTotal(double total, double cash, double card, double credit) {
    return std::abs(total - (cash + card + credit)) < kClosingTolerance;
}

PaymentShares ComputePaymentShares(double total, double cash, double card, double credit) {
    if (total == 0)
        return {};
    return {cash / total, card / total, credit / total};
}

ClosePostingResult PostBillClose(TZelvoriDB& db, TFDM& fdm, const ClosePlan& plan) {
    ClosePostingResult r;
    const int id = fdm.billId();
    if (!closingStoredBillHolds(db, fdm, &r.error))
        return r;
    // The earlier close's postings go first: every folio row (unless invoiced) and account row.
    if (!RemoveFolioPostingsOfBill(db, id, &r.error))
        return r;
    const StatementResult removed =
        db.exec(QStringLiteral("DELETE FROM CARIISL WHERE ADISYONID=? AND ISLTUR='ADISYON'"), {id});
    if (!removed.ok) {
        r.error = removed.error;
        return r;
    }
    // Closed first, so that every row of the close carries the closing number.
    if (!IsClosedTableNumber(fdm.tAdisyon.value(QStringLiteral("MASANO")).toString()) &&
        !fdm.FinalizeBill()) {
        r.error = QStringLiteral("Adisyon kapatılamadı.");
        return r;
    }
    BillPostingHeader h;
    if (!ReadBillPostingHeader(db, id, &h, &r.error))
        return r;
    const PaymentShares shares = ComputePaymentShares(h.total, h.cash, h.card, h.credit);
    if (closingAccountBill(h)) {
        if (h.accountId <= 0) {
            r.error = kClosingNoPayer;
            return r;
        }
        if (!closingAccountStillWithin(db, h, plan, &r.error) ||
            !closingPostAccount(db, h, shares.folio, plan, &r.error))
            return r;
    } else {
        if (!GuestInHouse(db, h.folio, &r.error))
            return r;
        const GuestLimitCheck limit = CheckGuestLimit(db, id, h.folio, h.person, h.room, h.total);
        if (limit.outcome == GuestLimitCheck::Outcome::Refused) {
            r.error = limit.message;
            return r;
        }
        if (limit.outcome == GuestLimitCheck::Outcome::Warned)
            r.warnings << limit.message;
        if (shares.folio > 0) {
            const FolioPostingResult folio = PostToGuestFolio(db, {id, shares.folio});
            if (!folio.ok) {
                r.error = folio.error;
                return r;
            }
            if (!folio.routingError.isEmpty())
                r.warnings << QStringLiteral(
                                  "Folyoya İşlenen Adisyon Routing Yapılamadı. Nedeni : ") +
                                  folio.routingError;
        }
    }
    if ((shares.cash != 0 || shares.card != 0) && !closingPostCashAndCard(db, h, shares, &r.error))
        return r;
    if (!closingWriteBalances(db, h, &r.warnings, &r.error))
        return r;
    r.ok = true;
    return r;
}

ClosePostingResult CloseStoredBill(TFDM& fdm, const ClosePlan& plan) {
    TZelvoriDB& db = fdm.database();
    UnitOfWork work(db);
    ClosePostingResult posted =
        work.started() ? PostBillClose(db, fdm, plan) : ClosePostingResult{false, work.error(), {}};
    if (posted.ok && !work.commit()) {
        posted.ok = false;
        posted.error = work.error();
    }
    if (!posted.ok)
        work.rollback();
    return posted;
}

Task<bool> CloseBill(TFDM& fdm, BillCloseOptions options) {
    if (!fdm.hasBill() || !HasPosRight(QStringLiteral("ADISYON YAZ VE KAPAT")))
        co_return false;
    TDDSet& bill = fdm.tAdisyon;
    const auto amount = [&bill](const char* column) {
        return bill.value(QString::fromLatin1(column)).toDouble();
    };
    fdm.RecomputeBillTotals();
    if (!PaymentMatchesTotal(amount("TOPLAM"), amount("ONAKIT"), amount("OKK"), amount("OACIK"))) {
        ShowBigMessage(
            QStringLiteral("Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır. Kontrol Ediniz."));
        co_return false;
    }
    if (!closingPaperNumberAccepted(fdm))
        co_return false;

    const int id = fdm.billId();
    // A closed bill paid again keeps what is stored until its close is committed: its new payer
    // and amounts are written inside the close. It has nothing left to send.
    const bool closedBefore = IsClosedTableNumber(bill.value(QStringLiteral("MASANO")).toString());
    // Whatever can stop the close is asked before the orders go: a close that stops leaves every
    // line as unsent (and unprinted) as it was.
    QString error;
    if (!SettleClosePayer(fdm, &error)) {
        closingStopped(error);
        co_return false;
    }
    const PaymentShares shares =
        ComputePaymentShares(amount("TOPLAM"), amount("ONAKIT"), amount("OKK"), amount("OACIK"));
    if (shares.card == 0) {
        // A card type chosen for an earlier try stays off a bill paid otherwise.
        closingSetHeader(fdm, "KKTURU", QVariant(QMetaType(QMetaType::QString)));
    } else if (CardTypeCompulsory() &&
               bill.value(QStringLiteral("KKTURU")).toString().trimmed().isEmpty()) {
        const QString chosen = options.chooseCardType ? options.chooseCardType() : QString();
        if (chosen.trimmed().isEmpty()) {
            ShowBigMessage(QStringLiteral("Kredi Kartı Türü Seçilmedi; Adisyon Kapatılmadı."));
            co_return false;
        }
        closingSetHeader(fdm, "KKTURU", chosen.trimmed());
    }
    closingSetHeader(fdm, "FYAZIYLA", AmountToWordsTL(amount("TOPLAM")).left(80));
    if (!closedBefore && !fdm.SaveBill(&error)) {
        closingStopped(error);
        co_return false;
    }

    TZelvoriDB& db = fdm.database();
    BillPostingHeader h;
    if (!ReadBillPostingHeader(db, id, &h, &error)) {
        closingStopped(error);
        co_return false;
    }
    // The payer and the amounts as this screen has them (not yet stored for a closed bill).
    h.kind = bill.value(QStringLiteral("TUR")).toString().trimmed();
    h.folio = int(amount("MKNO"));
    h.accountId = bill.value(QStringLiteral("MUSTERIID")).toInt();
    h.total = amount("TOPLAM");
    h.cash = amount("ONAKIT");
    h.card = amount("OKK");
    h.credit = amount("OACIK");
    ClosePlan plan;
    const QStringList ungrouped = ProductsWithoutRevenueGroup(db, id, &error);
    if (!error.isEmpty()) {
        closingStopped(error);
        co_return false;
    }
    if (!ungrouped.isEmpty()) {
        // Cash, card and account rows must add up to what was paid: such lines cannot be posted.
        if (shares.cash != 0 || shares.card != 0 || closingAccountBill(h)) {
            closingStopped(QStringLiteral("Gelir Grubu Tanımlı Olmayan Ürünler Var; Ürün "
                                          "Kartlarında Gelir Grubunu Tanımlayınız : ") +
                           ungrouped.join(QStringLiteral(", ")));
            co_return false;
        }
        // Without the room's yes its whole share would stay unposted: the bill stays open.
        if (shares.folio > 0 && !Confirm(RevenueGroupQuestion(LinesWithoutRevenueGroup(db, id)) +
                                         QStringLiteral("\nDiğer Satırlar Odaya İşlensin mi ?"))) {
            closingStopped(QStringLiteral("Gelir Grubu Tanımlı Olmayan Ürünler Var; Adisyon "
                                          "Kapatılmadı."));
            co_return false;
        }
    }
    if (closingAccountBill(h) && h.accountId > 0 && !closingPlanAccount(db, h, &plan, &error)) {
        closingStopped(error);
        co_return false;
    }

    ShowStatus(QStringLiteral("Adisyon Yazdırılıyor; Lütfen Bekleyiniz..."));
    // The wait text goes on every way out.
    const struct WaitText {
        WaitText() = default;
        WaitText(const WaitText&) = delete;
        WaitText& operator=(const WaitText&) = delete;
        ~WaitText() { ShowStatus(QString()); }
    } waitText;
    // Every order reaches its place before the bill closes; the postings read the stored lines.
    if (!closedBefore) {
        const bool sent = co_await SendOrdersBeforeClosing(fdm, &fdm.database());
        if (!sent)
            co_return false;
    }

    const ClosePostingResult posted = CloseStoredBill(fdm, plan);
    // What the database holds is what the screen shows, closed or not.
    fdm.OpenBill(QString(), id);
    if (!posted.ok) {
        closingStopped(posted.error);
        co_return false;
    }
    for (const QString& warning : posted.warnings)
        ShowBigMessage(warning);

    // The close stands; only what reached the printer is marked printed.
    const bool printed = co_await PrintBill(fdm, false);
    if (!printed)
        ShowBigMessage(QStringLiteral("Adisyon Kapatıldı Fakat Yazdırılamadı; Kapanmış Adisyonu "
                                      "Tekrar Yazdırınız."),
                       false, 20, QStringLiteral("maroon"));

    const double cashAndCard = amount("ONAKIT") + amount("OKK");
    const bool askParty = InvoicePartyAskedOnCashPayment();
    if (InvoiceOnCashPayment() && PosState::current().TableServiceMode &&
        (shares.cash > 0 || shares.card > 0) && cashAndCard > 0 &&
        (askParty || amount("MID") > 0)) {
        ShowBigMessage(QStringLiteral("Fatura Yazdırılacaktır ; Lütfen Faturayı Yazıcıya Takınız "),
                       false, 20, QStringLiteral("maroon"));
        if (options.printInvoice)
            co_await options.printInvoice(fdm);
        else
            co_await PrintInvoice(fdm);
    }
    co_return true;
}

} // namespace pos
