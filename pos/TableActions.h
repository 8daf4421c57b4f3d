#pragma once

#include "platform/Task.h"

#include "auth/CardIdentity.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pos {

class TFDM;
class TZelvoriDB;

// ---- a click on a table ----------------------------------------------------------------

enum class TableClick {
    BillOpened,  // a bill of the table is on screen: show the work page
    TableDialog, // no bill: offer the table dialog with the table number
    Refused,     // nothing to do (no card, not the waiter's table, chooser cancelled)
};
// Happy hour off, the current table, the waiter's card when the station asks for it, the
// ownership rule, the chooser for split bills, else the table's own bill.
TableClick ClickTable(TFDM& fdm, const QString& table);

// ---- the table dialog ------------------------------------------------------------------

enum class TableDialogField { None, Table, Persons, Waiter, Name };

// What the dialog needs when it opens.
struct TableDialogSetup {
    QStringList waiters;       // "CODE:NAME" of the department's waiters
    bool personsCompulsory;    // the persons field starts empty and gets the focus
    bool waiterLocked = false; // the waiter identified with a card works on the bill
    QString presetWaiter;      // "CODE:NAME" when locked
};
TableDialogSetup ReadTableDialogSetup(const QString& department);
// GARSON rows whose DEPKODU list holds the department or is empty, as "CODE:NAME".
QStringList TableDialogWaiters(const QString& department);

enum class NewBillResult {
    ShowMenu,     // the bill (new or existing) is on screen and has its waiter
    ChooseWaiter, // the new bill waits for its waiter on the "Garson" page
    Refused,      // nothing changed; focus names the field to correct
};
struct NewBillOutcome {
    NewBillResult result = NewBillResult::Refused;
    TableDialogField focus = TableDialogField::None;
    bool clearTable = false; // the typed table number is to be cleared
};
// "&Yeni Çek Aç": opens the table's bill, or starts a new one with the persons, the waiter
// ("CODE:NAME" or empty) and the name. Messages are shown here.
NewBillOutcome NewBillOnTable(TFDM& fdm, const QString& table, const QString& persons,
                              const QString& waiter, const QString& name);

// "Masa &Rezerv ", "Masa &Temizle", "Masa &Kapat   ": each asks for its right, sets the
// table's state and note, and leaves no bill on screen. False when refused or not done.
bool ReserveTable(TFDM& fdm, const QString& table, const QString& persons, const QString& name);
bool CleanTable(TFDM& fdm, const QString& table);
bool CloseTableForUse(TFDM& fdm, const QString& table);

// ---- the waiter page -------------------------------------------------------------------

// The waiters to choose from (no chief levels); with "Garsonları Sadece Çalıştıkları
// Deparmanda Göster" only those working in the department (told when none is left).
std::vector<WaiterRow> WaitersForPage(const QString& department);

// A card read on the page: accepted only for a waiter of the department; the messages are
// shown here.
struct WaiterCard {
    bool accepted = false;
    QString waiterCode; // the card's waiter in this department
    QString waiterName;
};
WaiterCard CheckWaiterCard(const QString& department, const QString& entry);

// A waiter chosen for the bill on screen: the card's waiter when one was accepted, else the
// clicked one. False when no bill is open (show the work page instead).
bool ChooseWaiterForBill(TFDM& fdm, const WaiterRow& clicked, const WaiterCard& card);

// ---- cash bill, cancel, exit -----------------------------------------------------------

// A new cash bill "P9999", "P9998", ... of one person without waiter; false (told) when none
// could be started.
bool OpenCashBill(TFDM& fdm);
// The same without the bill on screen: the number is chosen and the new bill stored in one unit
// of work on the data module's connection. False with the reason (empty when the data module
// already told it).
bool StartCashBill(TFDM& fdm, QString* error);
// Its second half: the new bill on screen (NewBill) becomes that cash bill.
bool StoreCashBill(TFDM& fdm, QString* error);

// Removes a stored open bill that never sent anything, header and lines in one unit of work
// that locks the header first: UnsentLines removes it with its unsent lines, EmptyBill only when
// it has no line at all. False when it is not stored, is closed, or keeps what it has.
enum class UnsentBillRemoval { UnsentLines, EmptyBill };
bool RemoveUnsentBill(TZelvoriDB& db, int id, UnsentBillRemoval removal);

// "&Vazgeç": right "CEKTE VAZGEC"; a bill that sent nothing is removed (at once when it has no
// line, else once confirmed), any other is confirmed and its cached changes kept or dropped as
// the settings say; the table states are reset.
bool CancelBill(TFDM& fdm);

// "Programdan Çıkmak İstediğinize Emin misiniz?".
bool ConfirmExit();
// When the program closes: no bill stays on screen and, in counter-sale mode with
// "Cikarken Bos Adisyonlari Sil", the waiter's empty open bills of the department are removed.
// A bill with lines is never removed.
void CleanUpOnExit(TFDM& fdm);
// The waiter's open bills without lines in the department; the number removed (-1: failed).
int DeleteEmptyBills(const QString& department, const QString& waiter);

// The four departments of a new database and, in table-service mode, table "01" of "01".
void EnsureDefaultDepartments(bool tableService);

} // namespace pos
