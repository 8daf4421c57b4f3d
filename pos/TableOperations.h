#pragma once

#include "platform/Task.h"
#include "pos/bill/LineMove.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace pos {

class TFDM;
class TZelvoriDB;

// Moves, merges and renames of stored open bills. Each is one unit of work on the given
// connection that locks every bill it touches (their headers in ascending bill order, so two
// terminals never wait for each other in a circle) and leaves every bill as it was when any
// step fails. Nothing here asks or shows anything: refusals come back as the message to show.

// Inside the caller's unit: locks the headers (ascending ids); each must be stored and open.
bool LockOpenBills(TZelvoriDB& db, QList<int> ids, QString* error);

// The number a bill takes on a table of a department, inside the caller's unit (the table's
// slot is locked here): the table itself when it is free, else the first "table/n" from n = 1
// that no open bill carries. Empty (error set) when none fits the column.
QString FreeBillNumber(TZelvoriDB& db, const QString& department, const QString& table,
                       QString* error);

// Inside the caller's unit: a new open bill beside `sourceBill` (its department, waiter, kind,
// cashier, room and branch; one person) on the table number given, numbered like every bill of
// the department. Its id; 0 (error set) on failure.
int NewBillBeside(TZelvoriDB& db, int sourceBill, const QString& number, const QDate& businessDate,
                  const QDateTime& now, QString* error);

// Inside the caller's unit: the table's state follows its open bills (free without one,
// occupied with one; reserved, closed and printed tables keep theirs).
bool FollowTableState(TZelvoriDB& db, const QString& department, const QString& table,
                      QString* error);

// Whether an open bill of the department carries the table number or one of its splits.
bool TableHasOpenBill(TZelvoriDB& db, const QString& department, const QString& table);

// The tables of a department, in number order.
QStringList TablesOf(TZelvoriDB& db, const QString& department);
// The tables of a department without an open bill (nor split bills), in number order.
QStringList FreeTables(TZelvoriDB& db, const QString& department);
// Code and name of every department, by code.
struct DepartmentChoice {
    QString code;
    QString name;
};
QList<DepartmentChoice> DepartmentChoices(TZelvoriDB& db);

// A line of a bill as the move windows list it (note lines aside), in line order.
struct BillLineRow {
    int counter = 0;
    QString name;
    double quantity = 0;
    double price = 0;
    double discount = 0; // INDORAN
};
QList<BillLineRow> BillLineRows(TZelvoriDB& db, int bill);

// What happens when the target table has an open bill: refused, or the moved bill becomes one
// of the table's extra bills ("7/1").
enum class OccupiedTable { Refuse, ExtraBill };

// Moves an open bill to a table (of any department). `number` receives the number it took.
bool MoveBillToTable(TZelvoriDB& db, int billId, const QString& department, const QString& table,
                     OccupiedTable occupied, QString* number, QString* error);

// "Masa Transfer": an open bill to a free table; the same table number on both sides is refused
// ("Lütfen Farklı Masalar Seçiniz."), so is a table with an open bill ("Lütfen Boş Bir Masa
// Seçiniz").
bool TransferTable(TZelvoriDB& db, int billId, const QString& department, const QString& table,
                   QString* error);

// "Masa Birleştir": every line (and advance payment) of `fromBill` goes to `intoBill`, whose
// totals follow; the emptied header is removed, so no open bill stays behind on the old table.
bool MergeTables(TZelvoriDB& db, int fromBill, int intoBill, QString* error);

// One move of the line move keys.
struct LineMoveStep {
    int line = 0;   // COUNTER of the line moved
    int toBill = 0; // the bill that receives it
    LineMoveKey key = LineMoveKey::OneUnit;
};
// Line moves between two open bills; both bills' totals follow. `received` gets, per step, the
// line that received the amount (0 when the step moved nothing).
bool MoveLines(TZelvoriDB& db, int billA, int billB, const QList<LineMoveStep>& steps,
               QList<int>* received, QString* error);

// "Kaydet" of the table rename: table number, persons and bill name of an open bill. An empty
// number ("MasaNo Boş Bırakılamaz!"), a closed one ("MasaNo Kapatılamaz!") and one another open
// bill of the department carries are refused.
bool RenameBill(TZelvoriDB& db, int billId, const QString& table, int persons, const QString& name,
                QString* error);

// The persons, waiter and table of the bill on screen. Empty fields keep what the bill has.
struct TableWaiterPersons {
    QString persons;    // typed persons
    QString waiterCode; // GARSONKODU
    QString waiterName;
    QString table;
};
struct TableWaiterPersonsOutcome {
    bool changed = false;
    QString text;    // "Kişi:3/Grs:Ali/Masa:7/1", written as a note line
    QString table;   // the bill's table number afterwards
    QString refusal; // the message to show when refused or failed
};
// Saves what is on screen first; `confirmOccupied` is asked when the chosen table has an open
// bill ("Seçilen Masa Dolu Buna Rağmen Onaylıyor musunuz?"). The bill is shown again afterwards
// with the change text as its note line.
TableWaiterPersonsOutcome ChangeTableWaiterPersons(TFDM& fdm, const TableWaiterPersons& change,
                                                   const std::function<bool()>& confirmOccupied);

// The order command on each bill in turn, so the preparation places and the printed bill learn
// of the change; the last bill's view is closed by it. A bill gone meanwhile is skipped.
Task<void> SendOrdersOfBills(TFDM& fdm, QList<int> bills);

// "Masaya Isim / Adisyon No Yaz": the bill name of the bill on screen, saved.
bool NameBill(TFDM& fdm, const QString& name, QString* error);

// The map's "Masaya Isim / Adisyon No Yaz" on a table: a table without an open bill is refused
// ("Dolu Bir Masayı Seçiniz"); else the table is clicked as on the map and the name asked
// ("Adisyon No" / "Masa Adını Giriniz"). True when a name was saved.
bool AskBillName(TFDM& fdm, const QString& table);

} // namespace pos
