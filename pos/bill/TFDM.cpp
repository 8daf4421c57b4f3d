#include "pos/bill/TFDM.h"

#include "core/Counters.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/StoredBill.h"

#include <limits>

namespace pos {

namespace {
TFDM* g_fdm = nullptr;
constexpr int kBillsPerDepartment = 1000000;

// Whether saving the dataset would write anything.
bool fdmHasChanges(const TDDSet& set) {
    return set.isActive() && (set.pendingUpdates() > 0 || set.state() == TDDSet::State::Edit ||
                              set.state() == TDDSet::State::Insert);
}

// True (with the reason) when the stored bill takes no change from this terminal: it was closed
// at another terminal (its payments are posted) or removed there. The header is locked first,
// so a close being committed elsewhere is waited for (SQLite's write lock does that).
bool fdmRefusedElsewhere(TZelvoriDB& db, const QString& shownTable, int id, QString* failure) {
    StoredBillHeader stored;
    if (!LockBillHeader(db, id, &stored, failure))
        return true;
    if (!stored.found) {
        *failure = QStringLiteral("Adisyon başka bir terminalde silinmiş; değişiklikler "
                                  "kaydedilmedi.");
        return true;
    }
    // This terminal closes it, or reprints a closed bill.
    if (IsClosedTableNumber(shownTable) || !stored.closed())
        return false;
    *failure = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
    return true;
}

// A new bill's first save: the open bill another terminal stored on the same table meanwhile,
// looked for under the table's lock (0: none, -1: failed with the reason).
int fdmBillOnSameTable(TZelvoriDB& db, const QString& department, const QString& table, int id,
                       QString* failure) {
    if (table.trimmed().isEmpty() || !LockBillSlot(db, TableSlot(department, table), failure))
        return table.trimmed().isEmpty() ? 0 : -1;
    const StatementResult open = db.exec(
        db.dialect().limit(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU=? AND "
                                          "MASANO=? AND FISCOUNTER<>? ORDER BY FISCOUNTER"),
                           1),
        {department, table, id});
    if (!open.ok) {
        *failure = open.error;
        return -1;
    }
    return open.hasRows() ? open.value().toInt() : 0;
}

// Moves the lines of the bill on screen to another bill (they are all new: the bill was never
// stored).
bool fdmMoveLines(TDDSet& lines, int from, int to, QString* failure) {
    if (!lines.isActive())
        return true;
    if ((lines.state() == TDDSet::State::Edit || lines.state() == TDDSet::State::Insert) &&
        !lines.post()) {
        *failure = lines.lastError();
        return false;
    }
    const int current = lines.recNo();
    const int bill = lines.fieldIndex(QStringLiteral("FISCOUNTER"));
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (lines.valueAt(row, bill).toInt() != from)
            continue;
        lines.setRecNo(row);
        if (!lines.edit() || !lines.setValue(QStringLiteral("FISCOUNTER"), to) || !lines.post()) {
            *failure = lines.lastError();
            lines.cancel();
            return false;
        }
    }
    lines.setRecNo(current);
    return true;
}
} // namespace

TFDM::TFDM(TZelvoriDB* connection, QObject* parent)
    : QObject(parent), db_(connection ? connection : &TFSDM::instance()->DB) {
    g_fdm = this;
    for (TDDSet* set : {&tAdisyon, &tAdsSatir, &TAdsOnOdeme, &tLUrun, &tUrun, &tDepartL, &tGarson,
                        &tKasiyer, &TINDTANIM})
        set->setConnection(db_);
    tAdisyon.eTableName = QStringLiteral("ADISYON");
    tAdisyon.cachedUpdates = true;
    tAdisyon.keyOnlyUpdates = true; // several terminals: the last writer wins on the header
    tAdsSatir.eTableName = QStringLiteral("ADSSATIR");
    tAdsSatir.eOrder = QStringLiteral("COUNTER");
    tAdsSatir.cachedUpdates = true;
    TAdsOnOdeme.eTableName = QStringLiteral("ADSONODEME");
    TAdsOnOdeme.onNewRecord = [this](TDDSet& payment) {
        payment.setValue(QStringLiteral("FISCOUNTER"), billId());
    };
    tLUrun.commandText = QStringLiteral(
        "SELECT STOKID,KODU,ADI,ADI AS ADI2,ADI AS ADI3,ADI AS ADI4,ADI AS ADI5,SFIYAT1 AS FIYAT,"
        "GRUP FROM STOK WHERE TURU='Mamul' ORDER BY ADI");
    tLUrun.eNotClrCT = true;
    tUrun.commandText = QStringLiteral(
        "SELECT STOKID,ADI,SDEPART,SFIYAT1,SDOVIZ,KODU FROM STOK WHERE TURU='Mamul'");
    tUrun.eNotClrCT = true;
    tDepartL.eTableName = QStringLiteral("DEPART");
    tGarson.eTableName = QStringLiteral("GARSON");
    tGarson.eOrder = QStringLiteral("GADI");
    tKasiyer.eTableName = QStringLiteral("GARSON");
    tKasiyer.eOrder = QStringLiteral("GADI");
    TINDTANIM.eTableName = QStringLiteral("INDTANIM");
    TINDTANIM.eFilter = QStringLiteral("POSIND<>0");
    if (TFSDM::instance())
        PosState::current().MainCurrencyName = TFSDM::instance()->MainCurrencyName;
    installHeaderRules();
    installLineRules();
}

TFDM::~TFDM() {
    if (g_fdm == this)
        g_fdm = nullptr;
}

TFDM* TFDM::instance() {
    return g_fdm;
}

TFDM::HappyHourFunction& TFDM::HappyHourPrice() {
    static HappyHourFunction price = [](int, double listPrice, bool* applied) {
        if (applied)
            *applied = false;
        return listPrice;
    };
    return price;
}

int TFDM::BillIdentity(const QString& departmentCode, int counter, QString* error) {
    bool numeric = false;
    long long department = departmentCode.trimmed().toLongLong(&numeric);
    if (!numeric)
        department = 1;
    // Other programs read these numbers: the formula stays, numbers that cannot be kept are
    // refused instead of overflowing the column or taking another department's numbers.
    if (department < 0 || department * kBillsPerDepartment + kBillsPerDepartment - 1 >
                              std::numeric_limits<int>::max()) {
        *error = QStringLiteral("Departman kodu %1 adisyon numarası için çok büyük; en fazla 2146 "
                                "olabilir. Departman kodunu değiştiriniz.")
                     .arg(departmentCode);
        return 0;
    }
    if (counter <= 0 || counter >= kBillsPerDepartment) {
        *error = QStringLiteral("Adisyon sayacı (%1) 999.999 sınırını aştı; yeni adisyon numarası "
                                "başka bir departmanın numarasıyla çakışır. Sistem yöneticisine "
                                "başvurunuz (SAYACLAR: ADISYON).")
                     .arg(counter);
        return 0;
    }
    return int(department * kBillsPerDepartment + counter);
}

bool TFDM::hasBill() const {
    return tAdisyon.isActive() && !tAdisyon.isEmpty();
}

int TFDM::billId() const {
    return hasBill() ? tAdisyon.value(QStringLiteral("FISCOUNTER")).toInt() : 0;
}

void TFDM::refuse(const QString& text) const {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

bool TFDM::openLines(int id, bool fresh) {
    // The bill's advance payments follow it (none when no bill is open).
    TAdsOnOdeme.close();
    TAdsOnOdeme.eFilter = QStringLiteral("FISCOUNTER=?");
    TAdsOnOdeme.parameters = {id == 0 ? -1 : id};
    fresh ? TAdsOnOdeme.openEmpty() : TAdsOnOdeme.open();
    tAdsSatir.close();
    if (id == 0) {
        tAdsSatir.eFilter = QStringLiteral("FISCOUNTER=-1");
        tAdsSatir.parameters.clear();
    } else {
        tAdsSatir.eFilter = PosState::current().ShowLinkedLines
                                ? QStringLiteral("FISCOUNTER=?")
                                : QStringLiteral("STOKID<>(-1) AND FISCOUNTER=?");
        tAdsSatir.parameters = {id};
    }
    return fresh ? tAdsSatir.openEmpty() : tAdsSatir.open();
}

bool TFDM::OpenBill(const QString& table, int id) {
    CloseBillView();
    if (id != 0) {
        tAdisyon.eFilter = QStringLiteral("FISCOUNTER=?");
        tAdisyon.parameters = {id};
    } else {
        tAdisyon.eFilter = QStringLiteral("DEPKODU=? AND MASANO=?");
        tAdisyon.parameters = {LoginContext::current().DepartmentCode, table};
    }
    bool ok = tAdisyon.open();
    PosState::current().OpeningTotal =
        ok && !tAdisyon.isEmpty() ? tAdisyon.value(QStringLiteral("TOPLAM")).toDouble() : 0;
    ok = ok && openLines(billId());
    if (!ok) {
        // A failed open shows no bill; a lost connection reconnects at the next statement.
        ShowStatus(tAdisyon.lastError().isEmpty() ? tAdsSatir.lastError() : tAdisyon.lastError());
        CloseBillView();
        tAdisyon.eFilter = QStringLiteral("1=0");
        tAdisyon.open();
        openLines(0);
        emit billStateChanged();
        return false;
    }
    emit billStateChanged();
    return hasBill();
}

void TFDM::CloseBillView() {
    newBill_ = false;
    startedHere_ = false;
    TAdsOnOdeme.close();
    tAdsSatir.close();
    tAdisyon.close();
    PosState::current().HappyHourActive = false;
    emit billStateChanged();
}

bool TFDM::SaveBill(QString* error, const StoredBillCheck& checkStored) {
    if (!fdmHasChanges(tAdisyon) && !fdmHasChanges(tAdsSatir)) {
        // Nothing to write: no transaction, no round trips.
        newBill_ = false;
        return true;
    }
    QString failure;
    bool ok = true;
    const int id = billId();
    int joined = 0; // the bill of the same table this new bill joins
    {
        UnitOfWork work(*db_);
        ok = work.started();
        if (ok && hasBill() && (fdmHasChanges(tAdisyon) || fdmHasChanges(tAdsSatir))) {
            if (newBill_) {
                joined = fdmBillOnSameTable(
                    *db_, tAdisyon.value(QStringLiteral("DEPKODU")).toString(),
                    tAdisyon.value(QStringLiteral("MASANO")).toString(), id, &failure);
                ok = joined >= 0;
            } else {
                ok = !fdmRefusedElsewhere(*db_, tAdisyon.value(QStringLiteral("MASANO")).toString(),
                                          id, &failure);
                if (ok && checkStored) {
                    failure = checkStored(*db_, id);
                    ok = failure.isEmpty();
                }
            }
        }
        if (ok && joined > 0) {
            // Never a second open bill on one table: the new header is dropped and its lines
            // go to the bill stored first.
            ok = fdmMoveLines(tAdsSatir, id, joined, &failure) && tAdsSatir.applyUpdatesStaged();
        } else {
            if (ok && tAdisyon.isActive())
                ok = tAdisyon.applyUpdatesStaged();
            if (ok && tAdsSatir.isActive())
                ok = tAdsSatir.applyUpdatesStaged();
        }
        if (!ok && failure.isEmpty())
            failure = !tAdisyon.lastError().isEmpty()    ? tAdisyon.lastError()
                      : !tAdsSatir.lastError().isEmpty() ? tAdsSatir.lastError()
                                                         : work.error();
        if (ok && !work.commit()) {
            ok = false;
            failure = work.error();
        }
    }
    for (TDDSet* set : {&tAdisyon, &tAdsSatir}) {
        if (ok)
            set->confirmStaged();
        else
            set->discardStaged();
    }
    if (!ok) {
        ShowStatus(QStringLiteral("Adisyon kaydedilemedi: ") + failure);
        if (error)
            *error = failure;
        return false;
    }
    newBill_ = false;
    if (joined > 0) {
        OpenBill(QString(), joined);
        emit billJoined(joined);
    }
    return true;
}

bool TFDM::CheckBillOpen() {
    if (!hasBill() || !IsClosedTableNumber(tAdisyon.value(QStringLiteral("MASANO")).toString()))
        return true;
    refuse(QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."));
    CloseBillView();
    return false;
}

bool TFDM::NewBill() {
    if (!tAdisyon.isActive()) {
        tAdisyon.eFilter = QStringLiteral("1=0");
        tAdisyon.parameters.clear();
        if (!tAdisyon.openEmpty()) {
            refuse(tAdisyon.lastError());
            return false;
        }
    }
    if (!tAdisyon.append()) {
        refuse(tAdisyon.lastError());
        return false;
    }
    if (tAdisyon.value(QStringLiteral("FISCOUNTER")).toInt() <= 0) {
        tAdisyon.cancel();
        return false; // refused by the identity rule, already told
    }
    newBill_ = true;
    startedHere_ = true;
    openLines(billId(), true); // a new bill has no lines yet
    emit billStateChanged();
    return true;
}

bool TFDM::NewLine(int productId) {
    if (!CheckBillOpen())
        return false;
    if (!tAdsSatir.isActive())
        openLines(billId());
    if (!tAdsSatir.append()) {
        if (!tAdsSatir.lastError().isEmpty())
            refuse(tAdsSatir.lastError());
        return false;
    }
    if (productId != 0 && !tAdsSatir.setValue(QStringLiteral("STOKID"), productId)) {
        tAdsSatir.cancel(); // told by the price rule
        return false;
    }
    return true;
}

} // namespace pos
