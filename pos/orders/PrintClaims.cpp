/*
 * Implements whole-bill print claims on ADSYAZIM, the rows with COUNTER 0 and YER 0.
 * ClaimBillPrint works in one unit of work: it locks the bill header, deletes a stale undelivered
 * claim, and inserts a new claim only when the bill is not DIRTY and no claim is left. The caller
 * then prints. RecordBillPrint sets DIRTY and deletes the caller's own claim in one unit, and
 * ReleaseBillPrint only deletes that claim. A claim is matched by its owner string, so a sender
 * only ever drops its own row.
 */
#include "pos/orders/PrintClaims.h"

#include "core/SqlDialect.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "platform/HostInfo.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QUuid>

namespace pos {

namespace {

// Shared by every send of the process. fetchAndAddRelaxed returns the old value, so the first
// owner made gets the number 1.
QAtomicInt g_claimSerial;

// Told apart from an earlier process that had the same process id and died with its claims.
const QString& claimProcessToken() {
    // Made once per process from eight characters of a fresh UUID, so it differs between runs even
    // when the process id repeats.
    static const QString token = QUuid::createUuid().toString(QUuid::Id128).left(8);
    return token;
}

} // namespace

QString NewPrintClaimOwner() {
    // The computer name is cut to 40 characters. For example, the second owner made by process
    // 4120 reads "<name> 4120 <token>-2".
    return QStringLiteral("%1 %2 %3-%4")
        .arg(HostInfo::current().computerName.left(40))
        .arg(QCoreApplication::applicationPid())
        .arg(claimProcessToken())
        .arg(g_claimSerial.fetchAndAddRelaxed(1) + 1);
}

QString PrintClaimNow(const SqlDialect& dialect) {
    return dialect.currentDateTime();
}

QString StaleClaimCondition(const SqlDialect& dialect, const QString& alias, int seconds,
                            QVariantList* values) {
    const QString time = alias + QStringLiteral(".ZAMAN");
    // On PostgreSQL the seconds are bound as an integer and multiplied into an interval. Otherwise
    // the SQLite datetime modifier is bound as text, for example "-180 seconds". A claim with no
    // ZAMAN counts as stale in both cases.
    if (dialect.isPostgres()) {
        *values << seconds;
        return QStringLiteral("(%1 IS NULL OR %1 < LOCALTIMESTAMP(0) - CAST(? AS integer) * "
                              "INTERVAL '1 second')")
            .arg(time);
    }
    *values << QStringLiteral("-%1 seconds").arg(seconds);
    return QStringLiteral("(%1 IS NULL OR %1 < datetime('now','localtime',?))").arg(time);
}

bool LockBillHeader(TZelvoriDB& db, int bill, QString* error) {
    // On any other dialect nothing is locked and the call succeeds without a statement.
    if (!db.dialect().isPostgres())
        return true;
    // The row lock lasts until the unit of work ends, so a second sender of the same bill waits
    // here until the first commits.
    const StatementResult locked = db.exec(
        QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE FISCOUNTER=? FOR UPDATE"), {bill});
    if (!locked.ok && error)
        *error = locked.error;
    return locked.ok;
}

BillPrintClaim ClaimBillPrint(TZelvoriDB& db, int bill, int claimSeconds) {
    BillPrintClaim claim;
    claim.bill = bill;
    claim.owner = NewPrintClaimOwner();
    UnitOfWork work(db);
    if (!work.started()) {
        claim.error = work.error();
        return claim;
    }
    QString error;
    if (!LockBillHeader(db, bill, &error)) {
        claim.error = error;
        return claim;
    }
    QVariantList stale{bill};
    // The stale condition appends its value after the bill id, matching the placeholder order of
    // the DELETE below.
    const QString staleCondition =
        StaleClaimCondition(db.dialect(), "ADSYAZIM", claimSeconds, &stale);
    // Only an undelivered whole-bill claim older than claimSeconds is deleted. A younger claim
    // stays, and the count read below then stops the claim.
    const StatementResult dropped =
        db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND COUNTER=0 AND YER=0 "
                               "AND TESLIM=0 AND ") +
                    staleCondition,
                stale);
    const StatementResult state =
        dropped.ok ? db.exec(QStringLiteral("SELECT A.DIRTY, (SELECT COUNT(*) FROM ADSYAZIM Y "
                                            "WHERE Y.FISCOUNTER=A.FISCOUNTER AND Y.COUNTER=0 AND "
                                            "Y.YER=0) FROM ADISYON A WHERE A.FISCOUNTER=?"),
                             {bill})
                   : dropped;
    if (!state.ok) {
        claim.error = state.error;
        return claim;
    }
    // Printed meanwhile, gone, or being printed by a sender that is still alive.
    if (!state.hasRows() || state.value(0, 0).toInt() != 0 || state.value(0, 1).toInt() > 0)
        return claim;
    const StatementResult taken = db.exec(
        QStringLiteral("INSERT INTO ADSYAZIM (FISCOUNTER, COUNTER, YER, TESLIM, SAHIP, ZAMAN) "
                       "VALUES (?, 0, 0, 0, ?, ") +
            PrintClaimNow(db.dialect()) + u')',
        {bill, claim.owner});
    if (!taken.ok) {
        claim.error = taken.error;
        return claim;
    }
    if (!work.commit()) {
        claim.error = work.error();
        return claim;
    }
    // taken is set only after the commit, so ReleaseBillPrint deletes nothing for a claim that was
    // never stored.
    claim.taken = true;
    return claim;
}

bool RecordBillPrint(TZelvoriDB& db, const BillPrintClaim& claim, QString* error) {
    QString failure;
    const bool ok = RunInUnitOfWork(
        db,
        [&](QString* stepError) {
            // The header is locked before DIRTY is set, so this runs after any claim of the same
            // bill that is in progress.
            if (!LockBillHeader(db, claim.bill, stepError))
                return false;
            StatementResult step = db.exec(
                QStringLiteral("UPDATE ADISYON SET DIRTY=1 WHERE FISCOUNTER=?"), {claim.bill});
            if (step.ok)
                step = db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND "
                                              "COUNTER=0 AND YER=0 AND SAHIP=?"),
                               {claim.bill, claim.owner});
            if (!step.ok)
                *stepError = step.error;
            return step.ok;
        },
        &failure);
    if (!ok) {
        // On a failed record the claim is deleted outside the unit, so the next scan tries the
        // bill again. Its result is not checked.
        ReleaseBillPrint(db, claim);
        if (error)
            *error = failure;
    }
    return ok;
}

void ReleaseBillPrint(TZelvoriDB& db, const BillPrintClaim& claim) {
    // A claim that was never taken has no row to delete. The DELETE's own outcome is ignored.
    if (claim.taken)
        db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND COUNTER=0 AND YER=0 "
                               "AND SAHIP=?"),
                {claim.bill, claim.owner});
}

} // namespace pos
