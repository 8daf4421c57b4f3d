#pragma once

#include "pos/orders/OrderSettings.h" // the claim time-out, PrintClaimSeconds

#include <QString>
#include <QVariantList>

namespace pos {

class SqlDialect;
class TZelvoriDB;

// Printing once between terminals and print stations, through table ADSYAZIM: a sender claims
// what it is about to print in a short unit of work, prints with no transaction open, then
// records what arrived and drops its claim in one unit (or releases the claim when the print
// failed). Claim times are the database's clock, since the terminals' clocks may differ; a
// claim older than the claim time-out belongs to a sender that stopped and is taken over.

// A claim owner unique to one send: this computer, this process and a running number.
QString NewPrintClaimOwner();
// The database's current time as an SQL expression (claim and delivery times).
QString PrintClaimNow(const SqlDialect& dialect);
// "<alias>.ZAMAN is more than `seconds` old", with its value appended to `values`.
QString StaleClaimCondition(const SqlDialect& dialect, const QString& alias, int seconds,
                            QVariantList* values);
// Inside a unit of work: locks the stored bill header on PostgreSQL, so senders of one bill
// claim and record one after the other (SQLite's BEGIN IMMEDIATE already serialises them).
bool LockBillHeader(TZelvoriDB& db, int bill, QString* error);

// A print station's claim to print a whole bill (ADSYAZIM row with COUNTER 0 and YER 0).
struct BillPrintClaim {
    int bill = 0;
    QString owner;
    bool taken = false; // this sender prints the bill
    QString error;      // the claim could not be made; nothing is claimed
};
// Takes the bill unless it was printed meanwhile (DIRTY) or a live sender holds it.
BillPrintClaim ClaimBillPrint(TZelvoriDB& db, int bill, int claimSeconds);
// The bill printed: DIRTY 1 and the claim dropped in one unit of work.
bool RecordBillPrint(TZelvoriDB& db, const BillPrintClaim& claim, QString* error);
// The print failed: the claim is dropped so that the next scan tries again.
void ReleaseBillPrint(TZelvoriDB& db, const BillPrintClaim& claim);

} // namespace pos
