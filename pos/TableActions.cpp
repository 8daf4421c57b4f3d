/*
 * Gathers the table-screen actions that open, create, reserve, clean and cancel bills, working on
 * the TFDM data module and on the shared LoginContext and PosState. ClickTable decides whether a
 * table's bill opens or the table dialog is needed, and NewBillOnTable validates that dialog
 * before opening or creating a bill. NewBillOnTable and StoreCashBill fill a fresh header in
 * tAdisyon and post it. CancelBill chooses between deleting a never-sent bill through
 * RemoveUnsentBill and saving or discarding the bill on screen. The waiter is written both into
 * LoginContext and into the bill's GARSONKODU. Multi-step writes run inside a UnitOfWork and are
 * rolled back explicitly on the failure paths shown.
 */
#include "pos/TableActions.h"

#include "auth/Login.h"
#include "auth/Rights.h"
#include "auth/TFYetkiKontrol.h"
#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/PosSettings.h"
#include "pos/TFAListe.h"
#include "pos/TableMap.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/StoredBill.h"
#include "pos/bill/TFDM.h"
#include "printing/BillPrint.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace pos {

namespace {

// Bills keep at most this many characters of a table number and a bill name.
constexpr int kTableActionsNumberLength = 10;
constexpr int kTableActionsNameLength = 15;
constexpr int kTableActionsNoteLength = 50;

TZelvoriDB& tableActionsDb() {
    return TFSDM::instance()->DB;
}

void tableActionsRefuse(const QString& text, const QString& colour = QStringLiteral("red")) {
    ShowBigMessage(text, false, 20, colour);
}

const QString& tableActionsDepartment() {
    return LoginContext::current().DepartmentCode;
}

// Shared by reserve, clean and close. A blank table or a missing right does nothing, and the note
// is cut to 50 characters.
bool tableActionsSetState(TFDM& fdm, const QString& right, const QString& table, int state,
                          const QString& note) {
    if (table.trimmed().isEmpty() || !HasPosRight(right))
        return false;
    const StatementResult r = ExecReported(
        QStringLiteral("UPDATE MASALAR SET STATU=?, ACIKLAMA=? WHERE MASANO=? AND DEPART=?"),
        {state, note.left(kTableActionsNoteLength), table.trimmed(), tableActionsDepartment()});
    if (!r.ok)
        return false;
    // No row updated means the table number is not defined in this department. The bill view
    // closes only after a real update.
    if (r.rowsAffected == 0) {
        tableActionsRefuse(
            QStringLiteral("Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz..."),
            QStringLiteral("maroon"));
        return false;
    }
    fdm.CloseBillView();
    return true;
}

// Drops what the bill on screen has not sent: a new bill leaves nothing behind.
void tableActionsDiscard(TFDM& fdm) {
    // cancelUpdates runs on lines and header alike; a set that is not active is skipped.
    for (TDDSet* set : {&fdm.tAdsSatir, &fdm.tAdisyon})
        if (set->isActive())
            set->cancelUpdates();
}

bool tableActionsAnyLoadedLineSent(TFDM& fdm) {
    TDDSet& lines = fdm.tAdsSatir;
    if (!lines.isActive())
        return false;
    // If the SIP column is absent, fieldIndex gives -1, the loop never runs and the bill counts as
    // unsent.
    const int sent = lines.fieldIndex(QStringLiteral("SIP"));
    for (int row = 0; sent >= 0 && row < lines.recordCount(); ++row)
        if (lines.valueAt(row, sent).toInt() != 0)
            return true;
    return false;
}

// Takes the text before the first colon: "12:name" gives "12", and text without a colon is
// returned whole, trimmed.
QString tableActionsWaiterCode(const QString& comboText) {
    return comboText.section(':', 0, 0).trimmed();
}

} // namespace

// ---- removing a bill that never sent anything ------------------------------------------

bool RemoveUnsentBill(TZelvoriDB& db, int id, UnsentBillRemoval removal) {
    // The bill is removed only while it is open and none of its lines is sent. With UnsentLines
    // its lines go with it; with any other removal mode, a bill that has lines is refused.
    UnitOfWork work(db);
    if (!work.started())
        return false;
    // The header first: a terminal saving or sending this bill meanwhile is waited for, and
    // what is counted below is what is removed.
    StoredBillHeader stored;
    QString error;
    if (!LockBillHeader(db, id, &stored, &error) || !stored.found || stored.closed())
        return false;
    // On Postgres, FOR UPDATE also locks the counted lines, so no other terminal can change them
    // before the delete.
    const StatementResult lines =
        db.exec(QStringLiteral("SELECT COUNTER,COALESCE(SIP,0) FROM ADSSATIR WHERE FISCOUNTER=?") +
                    (db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                {id});
    if (!lines.ok)
        return false;
    bool sent = false;
    QStringList marks;
    QVariantList counted{id};
    for (const QVariantList& row : lines.rows) {
        sent = sent || row.value(1).toInt() != 0;
        marks << QStringLiteral("?");
        counted << row.value(0);
    }
    // Any sent line refuses the removal; for a mode other than UnsentLines, so does any line at
    // all.
    if (sent || (removal != UnsentBillRemoval::UnsentLines && lines.hasRows()))
        return false;
    // Exactly the lines counted: one stored since keeps the bill.
    const StatementResult removedLines =
        lines.hasRows() ? db.exec(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                                 "COUNTER IN (") +
                                      marks.join(',') + ')',
                                  counted)
                        : StatementResult{};
    // Only a header left without lines goes.
    const StatementResult removedBill =
        removedLines.ok ? db.exec(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=? AND NOT "
                                                 "EXISTS (SELECT 1 FROM ADSSATIR WHERE "
                                                 "ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER)"),
                                  {id})
                        : removedLines;
    // rowsAffected other than 1 also covers a header kept because a line appeared after the count;
    // the deleted lines are rolled back too.
    if (!removedBill.ok || removedBill.rowsAffected != 1) {
        work.rollback();
        if (!removedBill.ok)
            HandleError(removedBill.error);
        return false;
    }
    return work.commit();
}

// ---- a click on a table ----------------------------------------------------------------

TableClick ClickTable(TFDM& fdm, const QString& table) {
    // Every click clears the happy-hour flags and records the table, even when the click is
    // refused.
    PosState& state = PosState::current();
    state.HappyHourForced = false;
    state.HappyHourActive = false;
    state.CurrentTable = table;
    LoginContext& login = LoginContext::current();
    const QString department = login.DepartmentCode;
    const bool askCard = StationAsksWaiterCard(HostInfo::current().computerName);
    // On a card station the previous waiter is forgotten and must identify again; a failed
    // identification closes the bill view.
    if (askCard) {
        login.WaiterCode.clear();
        if (!IdentifyWaiter()) {
            fdm.CloseBillView();
            return TableClick::Refused;
        }
    }
    const QString refusal = TableOwnershipRefusal(department, table);
    if (!refusal.isEmpty()) {
        tableActionsRefuse(refusal);
        return TableClick::Refused;
    }
    // A table with split bills goes through the bill list and counts as opened only if a bill was
    // chosen and is loaded.
    if (TableHasSplitBills(department, table))
        return TFAListe::choose(fdm, department, table) && fdm.hasBill() ? TableClick::BillOpened
                                                                         : TableClick::Refused;
    if (fdm.OpenBill(table, 0)) {
        // Without a card, the waiter becomes the one stored on the opened bill.
        if (!askCard)
            login.WaiterCode = fdm.tAdisyon.value(QStringLiteral("GARSONKODU")).toString();
        return TableClick::BillOpened;
    }
    return TableClick::TableDialog;
}

// ---- the table dialog ------------------------------------------------------------------

QStringList TableDialogWaiters(const QString& department) {
    // Keeps waiters whose DEPKODU list contains the department, as "code:name", the form that
    // tableActionsWaiterCode splits back.
    const StatementResult r =
        ExecReported(QStringLiteral("SELECT GKODU,GADI,DEPKODU FROM GARSON ORDER BY GKODU"));
    QStringList waiters;
    for (const QVariantList& row : r.rows)
        if (CodeInList(department, row.value(2).toString()))
            waiters << row.value(0).toString() + ':' + row.value(1).toString();
    return waiters;
}

TableDialogSetup ReadTableDialogSetup(const QString& department) {
    TableDialogSetup setup;
    setup.waiters = TableDialogWaiters(department);
    setup.personsCompulsory = DepartmentPersonsCompulsory(department);
    setup.waiterLocked = StationAsksWaiterCard(HostInfo::current().computerName);
    // On a card station the dialog shows the identified waiter, in the same "code:name" form as
    // the list.
    if (setup.waiterLocked) {
        const LoginContext& login = LoginContext::current();
        setup.presetWaiter = login.WaiterCode + ':' + login.WaiterName;
    }
    return setup;
}

// The checks run in this order: empty table, compulsory persons, length, definition, table in use.
// Each failure returns the field to focus and leaves the result untouched.
NewBillOutcome NewBillOnTable(TFDM& fdm, const QString& tableText, const QString& persons,
                              const QString& waiter, const QString& name) {
    NewBillOutcome outcome;
    const QString table = tableText.trimmed();
    const QString department = tableActionsDepartment();
    if (table.isEmpty()) {
        outcome.focus = TableDialogField::Table;
        return outcome;
    }
    const bool personsCompulsory = DepartmentPersonsCompulsory(department);
    if (personsCompulsory && persons.trimmed().isEmpty()) {
        outcome.focus = TableDialogField::Persons;
        return outcome;
    }
    // A ten-character number passes; an eleventh character is refused.
    if (table.size() > kTableActionsNumberLength) {
        tableActionsRefuse(QStringLiteral("Masa Numarası En Fazla %1 Karakter Olabilir.")
                               .arg(kTableActionsNumberLength),
                           QStringLiteral("maroon"));
        outcome.focus = TableDialogField::Table;
        return outcome;
    }
    PosState::current().CurrentTable = table;
    const bool freeNumbers = FreeTableNumbers();
    // The definition lookup is skipped when free numbers are allowed or when the number contains
    // '/'.
    if (!freeNumbers && !table.contains('/')) {
        const StatementResult defined =
            ExecReported(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE MASANO=? AND DEPART=?"),
                         {table, department});
        if (!defined.ok || defined.value().toInt() == 0) {
            tableActionsRefuse(
                QStringLiteral("Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz..."),
                QStringLiteral("maroon"));
            outcome.focus = TableDialogField::Table;
            outcome.clearTable = true;
            return outcome;
        }
    }
    if (TablesInUseRefused()) {
        const StatementResult used = ExecReported(
            QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO=? AND DEPKODU=?"),
            {table, department});
        // A failed count refuses the table just as a table in use does.
        if (!used.ok || used.value().toInt() > 0) {
            ShowError(QStringLiteral("Aynı Masa Kullanımda!\r\rFarklı Bir Masa Numarası Giriniz!"));
            outcome.focus = TableDialogField::Table;
            return outcome;
        }
    }
    // If an existing bill on the table opens, no new bill is made and the persons and waiter
    // entered are not applied.
    if (fdm.OpenBill(table, 0)) {
        outcome.result = NewBillResult::ShowMenu;
        return outcome;
    }
    // Uncounted persons (the field left empty where that is allowed) are one; an open bill keeps
    // its own.
    int count = 1;
    // PersonsTextRefusal writes the parsed count; an empty field keeps the count at 1.
    if (!persons.trimmed().isEmpty()) {
        if (const QString refusal = PersonsTextRefusal(persons, &count); !refusal.isEmpty()) {
            tableActionsRefuse(refusal, QStringLiteral("maroon"));
            outcome.focus = TableDialogField::Persons;
            return outcome;
        }
    }
    if (!fdm.NewBill())
        return outcome; // told by the data module
    TDDSet& bill = fdm.tAdisyon;
    bill.setValue(QStringLiteral("DEPKODU"), department);
    bill.setValue(QStringLiteral("MASANO"), table);
    bill.setValue(QStringLiteral("KISI"), count);
    // The bill name is cut to 15 characters.
    bill.setValue(QStringLiteral("ADISYONNO"), name.trimmed().left(kTableActionsNameLength));
    const QString code = tableActionsWaiterCode(waiter);
    LoginContext& login = LoginContext::current();
    // A waiter chosen in the dialog also becomes the logged-in waiter. Without one, a station that
    // chooses waiters leaves the bill unposted for the waiter page; otherwise the code "0" is
    // stored.
    if (!code.isEmpty()) {
        login.WaiterCode = code;
        login.WaiterName = waiter.section(':', 1);
        bill.setValue(QStringLiteral("GARSONKODU"), code);
    } else if (StationChoosesWaiterForNewBill(HostInfo::current().computerName)) {
        // The new bill waits, unposted, for the waiter of the "Garson" page.
        outcome.result = NewBillResult::ChooseWaiter;
        return outcome;
    } else {
        bill.setValue(QStringLiteral("GARSONKODU"), QStringLiteral("0"));
    }
    // On a failed post, the unposted header is cancelled and the view closed, so no half-made bill
    // stays on screen.
    if (!bill.post()) {
        tableActionsRefuse(bill.lastError());
        bill.cancel();
        fdm.CloseBillView();
        return outcome;
    }
    outcome.result = NewBillResult::ShowMenu;
    return outcome;
}

bool ReserveTable(TFDM& fdm, const QString& table, const QString& persons, const QString& name) {
    // The note reads like "4 Kişi -> name" and is then cut to 50 characters by
    // tableActionsSetState.
    return tableActionsSetState(fdm, QStringLiteral("MASA REZERV"), table, kTableReserved,
                                persons.trimmed() + QStringLiteral(" Kişi -> ") + name.trimmed());
}

bool CleanTable(TFDM& fdm, const QString& table) {
    return tableActionsSetState(fdm, QStringLiteral("MASA TEMIZLE"), table, kTableFree, QString());
}

bool CloseTableForUse(TFDM& fdm, const QString& table) {
    return tableActionsSetState(fdm, QStringLiteral("MASA KAPATMA"), table, kTableClosed,
                                QString());
}

// ---- the waiter page -------------------------------------------------------------------

std::vector<WaiterRow> WaitersForPage(const QString& department) {
    // Only waiters with an empty GYETKI are listed.
    const StatementResult r =
        ExecReported(QStringLiteral("SELECT ") + QLatin1String(kWaiterRowColumns) +
                     QStringLiteral(" FROM GARSON WHERE COALESCE(GYETKI,'')=''"));
    const bool ownDepartment = StationShowsDepartmentWaitersOnly(HostInfo::current().computerName);
    std::vector<WaiterRow> waiters;
    for (const QVariantList& row : r.rows) {
        const WaiterRow w = WaiterRowFrom(row);
        if (!ownDepartment || CodeInList(department, w.departments))
            waiters.push_back(w);
    }
    // Turkish collation sorts letters such as Ç and Ş after C and S rather than after Z.
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(waiters.begin(), waiters.end(), [&collator](const WaiterRow& a, const WaiterRow& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    // The hint appears only when the department filter emptied a list read successfully.
    if (ownDepartment && waiters.empty() && r.ok)
        ShowPlainMessage(
            QStringLiteral("SEF olanlar Görünmüyor ; Sadece Çalıştıkları Departmanda Görünüyor"));
    return waiters;
}

WaiterCard CheckWaiterCard(const QString& department, const QString& entry) {
    WaiterCard card;
    // A blank cleaned entry looks nothing up and is refused like an unknown card.
    const QString cleaned = CleanCardEntry(entry);
    const std::vector<WaiterRow> waiters =
        cleaned.isEmpty() ? std::vector<WaiterRow>{} : FindWaitersByEntry(cleaned);
    if (waiters.empty()) {
        ShowBigMessage(QStringLiteral("Kart Onaylanmadı..."), false, 20, QStringLiteral("blue"));
        return card;
    }
    // Among the matches, the first one whose department list contains this department is taken.
    const auto here = std::find_if(waiters.begin(), waiters.end(), [&](const WaiterRow& w) {
        return CodeInList(department, w.departments);
    });
    if (here == waiters.end()) {
        ShowBigMessage(QStringLiteral("Bu Departmanda Çalışma İzniniz Yok ..."), false, 20,
                       QStringLiteral("blue"));
        return card;
    }
    card.accepted = true;
    card.waiterCode = here->code;
    card.waiterName = here->name;
    return card;
}

bool ChooseWaiterForBill(TFDM& fdm, const WaiterRow& clicked, const WaiterCard& card) {
    if (!fdm.hasBill())
        return false;
    LoginContext& login = LoginContext::current();
    // An accepted card overrides the clicked row. An empty code returns true without touching the
    // bill.
    login.WaiterCode = card.accepted ? card.waiterCode : clicked.code;
    login.WaiterName = card.accepted ? card.waiterName : clicked.name;
    if (login.WaiterCode.isEmpty())
        return true;
    TDDSet& bill = fdm.tAdisyon;
    // A stored header must be put into edit first. A header still being inserted, as left by
    // NewBillResult::ChooseWaiter, is posted directly.
    if (bill.state() == TDDSet::State::Browse && !bill.edit()) {
        tableActionsRefuse(bill.lastError());
        return false;
    }
    bill.setValue(QStringLiteral("GARSONKODU"), login.WaiterCode);
    if (!bill.post()) {
        tableActionsRefuse(bill.lastError());
        return false;
    }
    return true;
}

// ---- cash bill, cancel, exit -----------------------------------------------------------

bool StartCashBill(TFDM& fdm, QString* error) {
    if (!fdm.NewBill())
        return false; // the data module told why
    return StoreCashBill(fdm, error);
}

bool StoreCashBill(TFDM& fdm, QString* error) {
    TDDSet& bill = fdm.tAdisyon;
    bill.setValue(QStringLiteral("DEPKODU"), tableActionsDepartment());
    bill.setValue(QStringLiteral("KISI"), 1);
    bill.setValue(QStringLiteral("ADISYONNO"), QString());
    bill.setValue(QStringLiteral("GARSONKODU"), QStringLiteral("0"));
    // error is dereferenced below, so callers must pass a non-null pointer.
    bool ok = false;
    {
        // The number is chosen and its bill stored under one lock: two terminals never get the
        // same number, and the next one sees this bill.
        TZelvoriDB& db = fdm.database();
        UnitOfWork work(db);
        ok = work.started() && LockBillSlot(db, QStringLiteral("ADISYON|P"), error);
        const QString number = ok ? NextCashBillNumber(error, &db) : QString();
        // The chain stops at the first failing step, and the commit happens only when the number
        // was set, the header posted and the bill saved.
        ok = ok && !number.isEmpty() && bill.setValue(QStringLiteral("MASANO"), number) &&
             bill.post() && fdm.SaveBill(error) && work.commit();
        // If no step explained the failure, the bill's error is used, or else the unit of work's.
        if (!ok && error->isEmpty())
            *error = !bill.lastError().isEmpty() ? bill.lastError() : work.error();
    }
    // A failure cancels the fresh header and closes the view.
    if (!ok) {
        bill.cancel();
        fdm.CloseBillView();
    }
    return ok;
}

bool OpenCashBill(TFDM& fdm) {
    // A failed save keeps the open bill on screen, and no cash bill is started.
    if (fdm.hasBill()) {
        // The bill on screen keeps what was entered before the cash bill replaces it.
        if (!fdm.SaveBill()) {
            tableActionsRefuse(QStringLiteral("Açık Adisyon Kaydedilemedi; Kasa Adisyonu "
                                              "Açılamadı."));
            return false;
        }
        fdm.CloseBillView();
    }
    QString error;
    if (!StartCashBill(fdm, &error)) {
        if (!error.isEmpty())
            tableActionsRefuse(error);
        return false;
    }
    // A cash bill's table is the number stored in MASANO.
    PosState::current().CurrentTable = fdm.tAdisyon.value(QStringLiteral("MASANO")).toString();
    return true;
}

bool CancelBill(TFDM& fdm) {
    if (!fdm.hasBill() || !HasPosRight(QStringLiteral("CEKTE VAZGEC")))
        return false;
    const PosState& state = PosState::current();
    const int id = fdm.billId();
    TZelvoriDB& db = fdm.database();
    // A bill counts as never sent only when order slips are on, lines are not kept on cancel and
    // no loaded line has SIP set.
    const bool neverSent =
        state.OrderSlipsOn && !state.KeepLinesOnCancel && !tableActionsAnyLoadedLineSent(fdm);
    // A bill that sent nothing goes at once when it is empty; one with lines is asked about
    // like any other, so that a touch by mistake loses no order.
    const bool hasLines = fdm.tAdsSatir.isActive() && fdm.tAdsSatir.recordCount() > 0;
    // The question is skipped only for an empty, never-sent bill, or when CancelConfirmed is
    // false. A "no" leaves the bill as it is.
    if ((!neverSent || hasLines) && CancelConfirmed() &&
        ShowBigMessage(QStringLiteral("Vazgeçmek  İstediğinize  \r Emin misiniz ?"), true, 20,
                       QStringLiteral("black")) != 1)
        return false;
    // In kitchen display mode only a bill without lines is removed; otherwise its unsent lines go
    // too.
    const bool removed =
        neverSent && RemoveUnsentBill(db, id,
                                      state.KitchenDisplayMode ? UnsentBillRemoval::EmptyBill
                                                               : UnsentBillRemoval::UnsentLines);
    if (removed) {
        tableActionsDiscard(fdm);
        fdm.CloseBillView();
        ShowBigMessage(QStringLiteral("Boş Adisyon Silindi"), false, 20, QStringLiteral("red"));
    } else {
        // When lines are kept on cancel, the bill is saved rather than dropped, and a failed save
        // keeps it on screen.
        if (state.KeepLinesOnCancel) {
            QString error;
            if (!fdm.SaveBill(&error)) {
                tableActionsRefuse(QStringLiteral("Adisyon Kaydedilemedi: ") + error);
                return false;
            }
        } else {
            const bool startedHere = fdm.startedHere();
            tableActionsDiscard(fdm);
            // A bill started here and stored at once (a cash bill) leaves no empty header.
            if (startedHere)
                RemoveUnsentBill(db, id, UnsentBillRemoval::EmptyBill);
        }
        fdm.CloseBillView();
    }
    // In table service, the department's table states are reset after every cancel.
    if (state.TableServiceMode)
        ResetTableStates(tableActionsDepartment());
    return true;
}

bool ConfirmExit() {
    return ShowBigMessage(QStringLiteral("Programdan Çıkmak İstediğinize Emin misiniz?"), true, 20,
                          QStringLiteral("black")) == 1;
}

int DeleteEmptyBills(const QString& department, const QString& waiter) {
    const StatementResult r = ExecReported(
        QStringLiteral("DELETE FROM ADISYON WHERE DEPKODU=? AND ") +
            BillStateCondition(QStringLiteral("MASANO"), BillState::Open) +
            QStringLiteral(" AND GARSONKODU=? AND NOT EXISTS (SELECT 1 FROM ADSSATIR S WHERE "
                           "S.FISCOUNTER=ADISYON.FISCOUNTER)"),
        {department, waiter});
    // -1 means the delete failed; otherwise the count of removed headers, never below zero.
    return r.ok ? qMax(0, r.rowsAffected) : -1;
}

void CleanUpOnExit(TFDM& fdm) {
    fdm.CloseBillView();
    // Empty bills are deleted only outside table service and when the setting asks for it, and
    // only those of this department and waiter.
    if (!PosState::current().TableServiceMode && EmptyBillsDeletedOnLeaving())
        DeleteEmptyBills(tableActionsDepartment(), LoginContext::current().WaiterCode);
}

void EnsureDefaultDepartments(bool tableService) {
    TZelvoriDB& db = tableActionsDb();
    const StatementResult existing = ExecReported(QStringLiteral("SELECT COUNT(*) FROM DEPART"));
    // Seeding happens only into an empty DEPART table; a failed count also skips it.
    if (!existing.ok || existing.value().toInt() > 0)
        return;
    const QStringList names{QStringLiteral("RESTORAN"), QStringLiteral("BAR"),
                            QStringLiteral("LOBBY BAR"), QStringLiteral("HAVUZ")};
    UnitOfWork work(db);
    bool ok = work.started();
    // Codes are the index padded to two digits: i = 0 gives "01" and i = 3 gives "04".
    for (int i = 0; ok && i < names.size(); ++i)
        ok = db.exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,YI) VALUES (?,?,'B',1)"),
                     {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names[i]})
                 .ok;
    // With table service, department "01" also gets table "01" if it has no tables.
    if (ok && tableService) {
        const StatementResult tables =
            db.exec(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART='01'"));
        ok = tables.ok;
        if (ok && tables.value().toInt() == 0)
            ok = db.exec(QStringLiteral("INSERT INTO MASALAR (MASANO,DEPART,KISIS,STATU,XPOS,YPOS) "
                                        "VALUES ('01','01',2,0,0,0)"))
                     .ok;
    }
    // Any failed step rolls back all the inserts, so the departments are created together or not
    // at all.
    if (!ok) {
        work.rollback();
        HandleError(QStringLiteral("Varsayılan departmanlar oluşturulamadı."));
        return;
    }
    work.commit();
}

} // namespace pos
