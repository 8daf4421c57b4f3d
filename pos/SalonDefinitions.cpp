/*
 * Keeps the salon definitions in five datasets on one shared database: departments, the tables of
 * the current department, waiters, waiter groups and the rights of the current group. The table
 * and rights datasets are parameterized detail queries, and the constructor's currentChanged
 * handlers reopen them through followDepartment and followGroup when the master row moves. The
 * department, table, waiter and group datasets check each row in beforePost: they trim values,
 * refuse texts that are too long and duplicates, and leave a Turkish reason in the error. The add
 * and delete operations go through these same posts, and where a second write must succeed
 * together with the row, they run inside a UnitOfWork that is committed or rolled back as one.
 */
#include "pos/SalonDefinitions.h"

#include "auth/CardIdentity.h"
#include "auth/Rights.h"
#include "core/PasswordHash.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "pos/PosSettings.h"
#include "pos/bill/ClosedBill.h"

namespace pos {

namespace {

// Only its hash is ever stored, by EnsureSalonDefinitionsPassword below.
const QString kSalonBuiltInPassword = QStringLiteral("Qlwcu Upyq Uokesx");
// Bills keep at most this many characters of a table number.
constexpr int kSalonTableNumberLength = 10;

// Every statement, dataset and UnitOfWork in this file uses this one connection of the TFSDM
// singleton, so a unit of work is on the same connection as the datasets' posts.
TZelvoriDB& salonDb() {
    return TFSDM::instance()->DB;
}

// Returns the first value of a COUNT query. -1 means the statement failed and error holds the
// reason, so callers test for < 0 before they read 0 as "none found".
int salonCount(const QString& sql, const QVariantList& params, QString* error) {
    const StatementResult r = salonDb().exec(sql, params);
    if (!r.ok) {
        *error = r.error;
        return -1;
    }
    return r.value().toInt();
}

// The open bills of a department (closed ones carry "Z" before their table number).
QStringList salonOpenBillTables(const QString& department, QString* error) {
    // On a failed query the error is set and an empty list is returned, so an empty result alone
    // does not prove there are no open bills; callers must check the error as well.
    const StatementResult r =
        salonDb().exec(QStringLiteral("SELECT MASANO FROM ADISYON WHERE DEPKODU=? AND ") +
                           BillStateCondition(QStringLiteral("MASANO"), BillState::Open),
                       {department});
    QStringList tables;
    if (!r.ok)
        *error = r.error;
    for (const QVariantList& row : r.rows)
        tables << row.value(0).toString();
    return tables;
}

// A table's bills are the table itself and its split bills "table/n", never table "10" for "1".
bool salonTableHasOpenBill(const QString& department, const QString& table, QString* error) {
    // For table "1", the bills "1" and "1/2" match but "10" and "10/1" do not, because the only
    // prefix accepted is "1/". Both comparisons ignore case.
    const QStringList open = salonOpenBillTables(department, error);
    for (const QString& bill : open) {
        if (bill.compare(table, Qt::CaseInsensitive) == 0 ||
            bill.startsWith(table + '/', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Normalizes a comma list. For example " 01, 02,,01" becomes "01,02": each part is trimmed, empty
// parts are dropped, and a code already taken (ignoring case) is dropped, so the first spelling
// and its order are kept.
QString salonCodeList(const QString& list) {
    QStringList codes;
    for (const QString& part : list.split(',', Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (!code.isEmpty() && !codes.contains(code, Qt::CaseInsensitive))
            codes << code;
    }
    return codes.join(',');
}

// Sets the reason and returns false, so a check can end with return salonFail(...).
bool salonFail(QString* error, const QString& text) {
    *error = text;
    return false;
}

// Deletes a master row and, first, its detail rows, in one unit of work; on failure neither is
// gone and the master list shows the database again.
bool salonRemoveWithChildren(TDDSet& master, const QString& deleteChildren, const QVariant& key,
                             QString* error) {
    UnitOfWork work(salonDb());
    if (!work.started())
        return salonFail(error, work.error());
    // The detail rows are deleted first, inside the unit of work, so a refused master delete can
    // roll them back.
    const StatementResult children = salonDb().exec(deleteChildren, {key});
    if (!children.ok)
        return salonFail(error, children.error);
    // The rollback brings the detail rows back. The refresh reloads the master list so it matches
    // the rolled-back database.
    if (!master.remove()) {
        *error = master.lastError();
        work.rollback();
        master.refresh();
        return false;
    }
    if (!work.commit()) {
        *error = work.error();
        master.refresh();
        return false;
    }
    return true;
}

// Longer texts than the columns hold are refused here, not cut or failed by the engine.
bool salonTooLong(const QString& value, int length, const QString& label, QString* error) {
    // Returns true when the text is too long, which is the reverse of the other checks, so callers
    // chain these calls with || and then return false. For example, length 5 and "ABCDEF" (6
    // characters) gives "Departman Kodu En Fazla 5 Karakter Olabilir : ABCDEF".
    if (value.size() <= length)
        return false;
    *error = label + QStringLiteral(" En Fazla ") + QString::number(length) +
             QStringLiteral(" Karakter Olabilir : ") + value;
    return true;
}

// The parameters are set between close and open, so the query runs again with the new values and
// the same commandText.
bool salonReopen(TDDSet& set, const QVariantList& params) {
    set.close();
    set.parameters = params;
    return set.open();
}

} // namespace

// Only a missing or empty stored password is replaced. A stored one is left as it is, so this can
// run at every start.
void EnsureSalonDefinitionsPassword() {
    if (StoredSalonDefinitionsPassword().isEmpty())
        StoreSalonDefinitionsPassword(HashPassword(kSalonBuiltInPassword));
}

SalonDefinitions::SalonDefinitions(QObject* parent) : QObject(parent) {
    // All five datasets share the connection.
    for (TDDSet* set : {&tDepart, &tMasa, &tGarson, &tGrup, &tYetki}) {
        set->setConnection(&salonDb());
        set->eNotClrCT = true; // reopened with other parameters, same statement
    }
    tDepart.commandText = QStringLiteral("SELECT KODU,ADI,YI,TUR FROM DEPART ORDER BY KODU");
    // STATU and the position are in the row so that a new table starts free and unplaced (0).
    tMasa.commandText = QStringLiteral("SELECT MASAID,DEPART,MASANO,KISIS,MASAGRUP,STATU,XPOS,YPOS "
                                       "FROM MASALAR WHERE DEPART=? ORDER BY MASAGRUP,MASANO");
    tGarson.commandText =
        QStringLiteral("SELECT ID,GKODU,GADI,DEPKODU,GYETKI,GGRUPID FROM GARSON ORDER BY GKODU");
    tGrup.commandText =
        QStringLiteral("SELECT GGRUPID,GRUPADI FROM GARSONGRUP ORDER BY GRUPADI,GGRUPID");
    tYetki.commandText =
        QStringLiteral("SELECT GARSONGRUPYETKIID,GGRUPID,ISLEMADI,YETKIVAR FROM GARSONGRUPYETKI "
                       "WHERE GGRUPID=? ORDER BY ISLEMADI");

    tDepart.onNewRecord = [](TDDSet& set) {
        set.setValue(QStringLiteral("TUR"), QStringLiteral("B"));
        set.setValue(QStringLiteral("YI"), 1);
    };
    tDepart.beforePost = [this](TDDSet& set, QString* error) {
        return departmentRowValid(set, error);
    };
    // A new table takes the current department's code. That code is empty while a department is
    // still being inserted, and tableRowValid then refuses the post. The default seat count is 2.
    tMasa.onNewRecord = [this](TDDSet& set) {
        set.setValue(QStringLiteral("DEPART"), currentDepartment());
        set.setValue(QStringLiteral("KISIS"), 2);
    };
    tMasa.beforePost = [this](TDDSet& set, QString* error) { return tableRowValid(set, error); };
    tGarson.beforePost = [this](TDDSet& set, QString* error) { return waiterRowValid(set, error); };
    // The name is trimmed and written back before the checks, so a name of only spaces counts as
    // empty. The limit is 50 characters.
    tGrup.beforePost = [](TDDSet& set, QString* error) {
        set.setValue(QStringLiteral("GRUPADI"),
                     set.value(QStringLiteral("GRUPADI")).toString().trimmed());
        if (set.value(QStringLiteral("GRUPADI")).toString().isEmpty())
            return salonFail(error, QStringLiteral("Grup Adı Boş Olamaz !"));
        return !salonTooLong(set.value(QStringLiteral("GRUPADI")).toString(), 50,
                             QStringLiteral("Grup Adı"), error);
    };
    // Rows can only be modified here: rights are never inserted or deleted through this dataset.
    tYetki.eAllowedUpdateKinds = TDDSet::ukModify; // rights come from the operations themselves
    // The tables are requeried only when their parameter differs from the current code. A
    // department row in insert state gives an empty code, so the table list is then reopened for
    // "".
    connect(&tDepart, &TDDSet::currentChanged, this, [this] {
        if (tMasa.isActive() && tMasa.parameters.value(0).toString() != currentDepartment())
            followDepartment();
    });
    // The same rule applies to groups: the rights are reopened only when the group id differs, and
    // a group being inserted gives id 0.
    connect(&tGrup, &TDDSet::currentChanged, this, [this] {
        if (tYetki.isActive() && tYetki.parameters.value(0).toInt() != currentGroupId())
            followGroup();
    });
}

// The master datasets are opened first, because followDepartment and followGroup read their
// current rows for the detail parameters.
bool SalonDefinitions::open(QString* error) {
    for (TDDSet* set : {&tDepart, &tGarson, &tGrup}) {
        set->close();
        if (!set->open())
            return salonFail(error, set->lastError());
    }
    // salonReopen returns only a bool, so the reason is read from the detail dataset itself.
    if (!followDepartment())
        return salonFail(error, tMasa.lastError());
    if (!followGroup())
        return salonFail(error, tYetki.lastError());
    return true;
}

bool SalonDefinitions::followDepartment() {
    return salonReopen(tMasa, {currentDepartment()});
}

bool SalonDefinitions::followGroup() {
    return salonReopen(tYetki, {currentGroupId()});
}

// An empty department list gives "" as well. Callers treat "" as "no department chosen".
QString SalonDefinitions::currentDepartment() const {
    // A department being typed in has no tables yet.
    if (tDepart.recordCount() == 0 || tDepart.state() == TDDSet::State::Insert)
        return {};
    return tDepart.value(QStringLiteral("KODU")).toString();
}

// 0 means "no group". setGroupPassword, deleteGroup and copyAllRightsToGroup refuse to act on it.
int SalonDefinitions::currentGroupId() const {
    if (tGrup.recordCount() == 0 || tGrup.state() == TDDSet::State::Insert)
        return 0;
    return tGrup.value(QStringLiteral("GGRUPID")).toInt();
}

// cancel drops the row that was just appended, so the dataset leaves insert state. The reason is
// read before cancel runs.
bool SalonDefinitions::postNew(TDDSet& set, QString* error) {
    if (set.post())
        return true;
    *error = set.lastError();
    set.cancel();
    return false;
}

// ---- departments and tables ---------------------------------------------------------------

bool SalonDefinitions::departmentRowValid(TDDSet& set, QString* error) {
    const QString code = set.value(QStringLiteral("KODU")).toString().trimmed();
    // The trimmed code is written back, so the stored value and every check below use the same
    // text.
    set.setValue(QStringLiteral("KODU"), code);
    if (code.isEmpty())
        return salonFail(error, QStringLiteral("Departman Kodu Boş Olamaz !"));
    // Waiters and products list departments as "01,02".
    if (code.contains(',') || code.contains(' '))
        return salonFail(error,
                         QStringLiteral("Departman Kodunda Boşluk veya Virgül Olamaz : ") + code);
    if (salonTooLong(code, 5, QStringLiteral("Departman Kodu"), error) ||
        salonTooLong(set.value(QStringLiteral("ADI")).toString(), 50,
                     QStringLiteral("Departman Adı"), error))
        return false;
    // On an edit that keeps the code, ignoring case ("a1" to "A1"), the duplicate and usage checks
    // are skipped.
    const QString old = set.field(QStringLiteral("KODU")).oldValue().toString();
    const bool inserting = set.state() == TDDSet::State::Insert;
    if (!inserting && old.compare(code, Qt::CaseInsensitive) == 0)
        return true;
    // Counts rows that already have the new code.
    const int same =
        salonCount(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU=?"), {code}, error);
    if (same < 0)
        return false;
    if (same > 0)
        return salonFail(error, QStringLiteral("Bu Departman Kodu Zaten Tanımlı : ") + code);
    // A code change on an existing department is refused while the old code still has tables or
    // bills.
    if (!inserting) {
        // Tables and bills name their department by its code.
        const int tables =
            salonCount(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART=?"), {old}, error);
        const int bills = salonCount(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=?"),
                                     {old}, error);
        // Either failed count ends the check. The error holds the reason from whichever query
        // failed.
        if (tables < 0 || bills < 0)
            return false;
        if (tables + bills > 0)
            return salonFail(error, QStringLiteral("Masaları veya Adisyonları Olan Departmanın "
                                                   "Kodu Değiştirilemez : ") +
                                        old);
    }
    return true;
}

bool SalonDefinitions::tableRowValid(TDDSet& set, QString* error) {
    const QString number = set.value(QStringLiteral("MASANO")).toString().trimmed();
    // The trimmed number is written back, as with department codes.
    set.setValue(QStringLiteral("MASANO"), number);
    const QString department = set.value(QStringLiteral("DEPART")).toString();
    if (department.isEmpty())
        return salonFail(error, QStringLiteral("Önce Bir Departman Seçiniz !"));
    if (number.isEmpty())
        return salonFail(error, QStringLiteral("Masa Numarası Boş Olamaz !"));
    // A table number may have at most kSalonTableNumberLength (10) characters, and a salon name at
    // most 15.
    if (salonTooLong(number, kSalonTableNumberLength, QStringLiteral("Masa Numarası"), error) ||
        salonTooLong(set.value(QStringLiteral("MASAGRUP")).toString(), 15,
                     QStringLiteral("Salon Adı"), error))
        return false;
    // "/" marks split bills and a leading "Z" closed ones: such a table could never show a bill.
    if (number.contains('/') || IsClosedTableNumber(number))
        return salonFail(error, QStringLiteral("Masa Numarasında '/' Bulunamaz ve 'Z' İle "
                                               "Başlayamaz : ") +
                                    number);
    const int id = set.value(QStringLiteral("MASAID")).toInt();
    // MASAID<>? leaves out the row being edited, so saving a table under its own number is not
    // counted as a duplicate.
    const int same = salonCount(
        QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART=? AND MASANO=? AND MASAID<>?"),
        {department, number, id}, error);
    if (same < 0)
        return false;
    if (same > 0)
        return salonFail(error,
                         number + QStringLiteral(" Nolu Masa Bu Departmanda Zaten Tanımlı !"));
    const QString old = set.field(QStringLiteral("MASANO")).oldValue().toString();
    // Renaming is refused when the old number has an open bill or an open split bill. Checking the
    // old number, not the new one, keeps existing bills tied to a table.
    if (set.state() == TDDSet::State::Edit && old.compare(number, Qt::CaseInsensitive) != 0 &&
        salonTableHasOpenBill(department, old, error))
        return salonFail(error, QStringLiteral("Açık Adisyonu Olan Masanın Numarası "
                                               "Değiştirilemez : ") +
                                    old);
    // A negative seat count is stored as 0.
    if (set.value(QStringLiteral("KISIS")).toInt() < 0)
        set.setValue(QStringLiteral("KISIS"), 0);
    return true;
}

// The code is passed untrimmed; departmentRowValid trims it during the post. The defaults TUR and
// YI come from onNewRecord.
bool SalonDefinitions::addDepartment(const QString& code, const QString& name, QString* error) {
    if (!tDepart.append())
        return salonFail(error, tDepart.lastError());
    tDepart.setValue(QStringLiteral("KODU"), code);
    tDepart.setValue(QStringLiteral("ADI"), name.trimmed());
    if (!postNew(tDepart, error))
        return false;
    // The tables are reopened for whatever department row is now current. The result is not
    // checked.
    followDepartment();
    return true;
}

bool SalonDefinitions::deleteDepartment(QString* error) {
    const QString code = currentDepartment();
    if (code.isEmpty())
        return salonFail(error, QStringLiteral("Silinecek Departmanı Seçiniz !"));
    // A local failure string is used because salonOpenBillTables sets the error only on failure.
    // An empty open list with no failure means "no open bills".
    QString failure;
    const QStringList open = salonOpenBillTables(code, &failure);
    if (!failure.isEmpty())
        return salonFail(error, failure);
    if (!open.isEmpty())
        return salonFail(error, QStringLiteral("Departmanda Açık Adisyon Var; Silinemez : ") +
                                    code + " (" + QString::number(open.size()) +
                                    QStringLiteral(" Adisyon)"));
    // The department and its tables go together.
    if (!salonRemoveWithChildren(tDepart, QStringLiteral("DELETE FROM MASALAR WHERE DEPART=?"),
                                 code, error)) {
        // The tables are reopened on failure too, since the department list has just been
        // refreshed.
        followDepartment();
        return false;
    }
    followDepartment();
    return true;
}

bool SalonDefinitions::addTable(const QString& number, int seats, const QString& salon,
                                QString* error) {
    // Refused when no department is chosen or one is still being inserted. Otherwise the new row's
    // DEPART comes from onNewRecord.
    if (currentDepartment().isEmpty())
        return salonFail(error, QStringLiteral("Önce Bir Departman Seçiniz !"));
    if (!tMasa.append())
        return salonFail(error, tMasa.lastError());
    tMasa.setValue(QStringLiteral("MASANO"), number);
    tMasa.setValue(QStringLiteral("KISIS"), seats);
    tMasa.setValue(QStringLiteral("MASAGRUP"), salon.trimmed());
    return postNew(tMasa, error);
}

bool SalonDefinitions::deleteTable(QString* error) {
    if (tMasa.recordCount() == 0)
        return salonFail(error, QStringLiteral("Silinecek Masayı Seçiniz !"));
    const QString number = tMasa.value(QStringLiteral("MASANO")).toString();
    QString failure;
    // Open bills of the table and of its split bills both block the delete.
    if (salonTableHasOpenBill(currentDepartment(), number, &failure))
        return salonFail(error, QStringLiteral("Masada Açık Adisyon Var; Silinemez : ") + number);
    if (!failure.isEmpty())
        return salonFail(error, failure);
    if (!tMasa.remove())
        return salonFail(error, tMasa.lastError());
    return true;
}

// ---- waiters, groups and rights -----------------------------------------------------------

bool SalonDefinitions::waiterRowValid(TDDSet& set, QString* error) {
    const QString code = set.value(QStringLiteral("GKODU")).toString().trimmed();
    // The code and the name are trimmed and written back before they are checked.
    set.setValue(QStringLiteral("GKODU"), code);
    set.setValue(QStringLiteral("GADI"), set.value(QStringLiteral("GADI")).toString().trimmed());
    if (code.isEmpty())
        return salonFail(error, QStringLiteral("Garson Kodu Boş Olamaz !"));
    // The limits are 15 characters for the code, 25 for the name and 50 for the trimmed level.
    if (salonTooLong(code, 15, QStringLiteral("Garson Kodu"), error) ||
        salonTooLong(set.value(QStringLiteral("GADI")).toString(), 25, QStringLiteral("Garson Adı"),
                     error) ||
        salonTooLong(set.value(QStringLiteral("GYETKI")).toString().trimmed(), 50,
                     QStringLiteral("Garson Yetkisi"), error))
        return false;
    // The row's own ID is left out, as for tables.
    const int same =
        salonCount(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GKODU=? AND ID<>?"),
                   {code, set.value(QStringLiteral("ID")).toInt()}, error);
    if (same < 0)
        return false;
    if (same > 0)
        return salonFail(error, QStringLiteral("Bu Garson Kodu Zaten Tanımlı : ") + code);
    // The list is matched code by code, so it is kept as "01,02" with known codes only.
    const QString departments = salonCodeList(set.value(QStringLiteral("DEPKODU")).toString());
    // Each remaining code must exist in DEPART. For example, " 01,02 ,01" becomes "01,02", which
    // needs two lookups.
    for (const QString& department : departments.split(',', Qt::SkipEmptyParts)) {
        const int known = salonCount(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU=?"),
                                     {department}, error);
        if (known < 0)
            return false;
        if (known == 0)
            return salonFail(error, QStringLiteral("Tanımsız Departman Kodu : ") + department);
    }
    // An empty list is stored as a null string, not as "".
    set.setValue(QStringLiteral("DEPKODU"),
                 departments.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : departments);
    set.setValue(QStringLiteral("GYETKI"),
                 set.value(QStringLiteral("GYETKI")).toString().trimmed());
    // A group id of 0 or less is stored as a null int, which means "no group". A positive id must
    // exist in GARSONGRUP.
    const int group = set.value(QStringLiteral("GGRUPID")).toInt();
    if (group > 0) {
        const int known = salonCount(
            QStringLiteral("SELECT COUNT(*) FROM GARSONGRUP WHERE GGRUPID=?"), {group}, error);
        if (known < 0)
            return false;
        if (known == 0)
            return salonFail(error,
                             QStringLiteral("Tanımsız Garson Grubu : ") + QString::number(group));
    } else {
        set.setValue(QStringLiteral("GGRUPID"), QVariant(QMetaType(QMetaType::Int)));
    }
    return true;
}

bool SalonDefinitions::addWaiter(const QString& code, const QString& name,
                                 const QString& departments, const QString& level, int groupId,
                                 const QString& cardOrPin, QString* error) {
    // The hash key is made (and committed) at its first use: never inside a unit of work that
    // may roll back while the process keeps the key.
    if (!cardOrPin.trimmed().isEmpty() && WaiterSecretHash(cardOrPin.trimmed()).isEmpty())
        return salonFail(error, QStringLiteral("Kart / Şifre Anahtarı Okunamadı !"));
    // The waiter row and its card or PIN are written in one unit of work, so a refused card or PIN
    // also takes back the new waiter.
    UnitOfWork work(salonDb());
    if (!work.started())
        return salonFail(error, work.error());
    if (!tGarson.append())
        return salonFail(error, tGarson.lastError());
    tGarson.setValue(QStringLiteral("GKODU"), code);
    tGarson.setValue(QStringLiteral("GADI"), name);
    tGarson.setValue(QStringLiteral("DEPKODU"), departments);
    tGarson.setValue(QStringLiteral("GYETKI"), level);
    tGarson.setValue(QStringLiteral("GGRUPID"), groupId);
    if (!postNew(tGarson, error))
        return false;
    // setWaiterCardOrPin needs the posted row as the current one, so it runs only after postNew
    // has left insert state.
    if (!cardOrPin.isEmpty() && !setWaiterCardOrPin(cardOrPin, error)) {
        work.rollback();
        tGarson.refresh();
        return false;
    }
    if (!work.commit()) {
        *error = work.error();
        tGarson.refresh();
        return false;
    }
    return true;
}

bool SalonDefinitions::setWaiterCardOrPin(const QString& cardOrPin, QString* error) {
    // Refused until the waiter row has been posted, because the secret is stored by the row's ID.
    if (tGarson.recordCount() == 0 || tGarson.state() == TDDSet::State::Insert)
        return salonFail(error, QStringLiteral("Önce Garsonu Kaydediniz !"));
    const int id = tGarson.value(QStringLiteral("ID")).toInt();
    const QString entry = cardOrPin.trimmed();
    // An empty entry skips the hash and uniqueness checks and is passed on empty, which stands for
    // "no card or PIN".
    if (!entry.isEmpty()) {
        const QString hash = WaiterSecretHash(entry);
        if (hash.isEmpty())
            return salonFail(error, QStringLiteral("Kart / Şifre Anahtarı Okunamadı !"));
        // A hash already stored on another waiter is refused, so a card or PIN leads to one waiter
        // only.
        const int used =
            salonCount(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GSIFRE=? AND ID<>?"),
                       {hash, id}, error);
        if (used < 0)
            return false;
        if (used > 0)
            return salonFail(error, QStringLiteral("Bu Kart / Şifre Başka Bir Garsona Tanımlı !"));
    }
    if (!SetWaiterSecret(id, entry))
        return salonFail(error, QStringLiteral("Garsonun Kart / Şifresi Kaydedilemedi !"));
    return true;
}

bool SalonDefinitions::waiterHasCardOrPin() const {
    if (tGarson.recordCount() == 0 || tGarson.state() == TDDSet::State::Insert)
        return false;
    // A null or empty GSIFRE counts as none. A failed query also reads as false.
    const StatementResult r = salonDb().exec(
        QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE ID=? AND COALESCE(GSIFRE,'')<>''"),
        {tGarson.value(QStringLiteral("ID")).toInt()});
    return r.ok && r.value().toInt() > 0;
}

bool SalonDefinitions::deleteWaiter(QString* error) {
    if (tGarson.recordCount() == 0)
        return salonFail(error, QStringLiteral("Silinecek Garsonu Seçiniz !"));
    if (!tGarson.remove())
        return salonFail(error, tGarson.lastError());
    return true;
}

bool SalonDefinitions::addGroup(const QString& name, const QString& password, QString* error) {
    // The group and its password are written in one unit of work. setGroupPassword reads the id
    // from the current row, so it runs after postNew.
    UnitOfWork work(salonDb());
    if (!work.started())
        return salonFail(error, work.error());
    if (!tGrup.append())
        return salonFail(error, tGrup.lastError());
    tGrup.setValue(QStringLiteral("GRUPADI"), name);
    if (!postNew(tGrup, error))
        return false;
    if (!password.isEmpty() && !setGroupPassword(password, error)) {
        work.rollback();
        tGrup.refresh();
        return false;
    }
    if (!work.commit()) {
        *error = work.error();
        tGrup.refresh();
        return false;
    }
    followGroup();
    return true;
}

bool SalonDefinitions::setGroupPassword(const QString& password, QString* error) {
    const int id = currentGroupId();
    if (id == 0)
        return salonFail(error, QStringLiteral("Önce Bir Grup Seçiniz !"));
    // An empty password is stored as null, which clears it. Any other password is stored as its
    // hash.
    const QVariant stored =
        password.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : HashPassword(password);
    const StatementResult r = salonDb().exec(
        QStringLiteral("UPDATE GARSONGRUP SET SIFRE=? WHERE GGRUPID=?"), {stored, id});
    if (!r.ok)
        return salonFail(error, r.error);
    return true;
}

bool SalonDefinitions::deleteGroup(QString* error) {
    const int id = currentGroupId();
    if (id == 0)
        return salonFail(error, QStringLiteral("Silinecek Grubu Seçiniz !"));
    // A group that still has waiters is kept. Otherwise its rights rows are deleted together with
    // it.
    const int members =
        salonCount(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GGRUPID=?"), {id}, error);
    if (members < 0)
        return false;
    if (members > 0)
        return salonFail(error, QStringLiteral("Bu Gruba Bağlı Garsonlar Var; Silinemez !"));
    if (!salonRemoveWithChildren(
            tGrup, QStringLiteral("DELETE FROM GARSONGRUPYETKI WHERE GGRUPID=?"), id, error))
        return false;
    followGroup();
    return true;
}

bool SalonDefinitions::toggleRight(QString* error) {
    if (tYetki.recordCount() == 0)
        return salonFail(error, QStringLiteral("Değiştirilecek Yetkiyi Seçiniz !"));
    // Flips the flag: any nonzero value becomes 0, and 0 or null becomes 1.
    const int allowed = tYetki.value(QStringLiteral("YETKIVAR")).toInt() != 0 ? 0 : 1;
    // The chain stops at the first step that fails, and cancel then restores the row.
    if (!tYetki.edit() || !tYetki.setValue(QStringLiteral("YETKIVAR"), allowed) || !tYetki.post()) {
        *error = tYetki.lastError();
        tYetki.cancel();
        return false;
    }
    return true;
}

bool SalonDefinitions::copyAllRightsToGroup(QString* error) {
    const int id = currentGroupId();
    if (id == 0)
        return salonFail(error, QStringLiteral("Önce Bir Grup Seçiniz !"));
    if (!CopyAllOperationsToGroup(id))
        return salonFail(error, QStringLiteral("Yetkiler Aktarılamadı !"));
    // The rights are reopened so the copied operations show, and the result of that reopen is
    // returned.
    return followGroup();
}

} // namespace pos
