/*
 * Decides screen rights from USERD and POS operation rights from GARSONGRUPYETKI, and carries out
 * the rights editors' writes. A screen right is taken from the USERD row for the group and caption
 * when one exists, and from the login level otherwise. Each check can append the caption to
 * Users.Cfg, and AddAllModules later turns that file into USERD rows. A POS operation asked about
 * for the first time is registered for the group. An operation the group is refused can be lent
 * through a cashier's card, which is written to the audit log. Statements go through runRights,
 * which reports errors to the user.
 */
#include "auth/Rights.h"

#include "auth/AuthSettings.h"
#include "auth/CardIdentity.h"
#include "core/AuditLog.h"
#include "core/CoreSettings.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"

#include <QFile>
#include <QTextStream>

namespace pos {

namespace {

TZelvoriDB* rightsDb() {
    // Null until the data module exists; every caller then returns false or does nothing.
    return TFSDM::instance() ? &TFSDM::instance()->DB : nullptr;
}

// Failed statements are reported through HandleError; a missing connection gives a failed result
// and no report.
StatementResult runRights(const QString& sql, const QVariantList& params = {}) {
    TZelvoriDB* db = rightsDb();
    if (!db) {
        StatementResult none;
        none.ok = false;
        return none;
    }
    StatementResult r = db->exec(sql, params);
    if (!r.ok)
        HandleError(r.error);
    return r;
}

// Stored as 1 or -1 when true.
bool rightFlag(const QVariant& value) {
    // 1 and -1 count as granted; 0, 2, NULL or text do not.
    const int v = value.toInt();
    return v == 1 || v == -1;
}

// The nine flag columns in table order, shared by the USERD inserts and SetAllRights, so the bound
// values must follow this order.
const QString kRightColumns = QStringLiteral("LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR");

void noteFormName(const QString& caption) {
    // Users.Cfg grows only while form-name saving is on, and each caption is written at most once,
    // because the file is reread before every append.
    if (!SaveFormNamesOn() || caption.isEmpty())
        return;
    if (UsersCfgNames().contains(caption))
        return;
    QFile file(UsersCfgPath());
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&file);
        out << caption << '\n';
    }
}

// USERD decides when it has a row for the group and caption, else the level does.
bool screenRight(const QString& column, const QString& group, const QString& caption,
                 int levelAbove) {
    // The caption is noted even when no group is given.
    noteFormName(caption);
    if (group.isEmpty())
        return false;
    // The column name is placed into the SQL text and not bound; the callers pass only fixed USERD
    // column names.
    const StatementResult r =
        runRights(QStringLiteral("SELECT %1 FROM USERD WHERE KODU=? AND FORM=?").arg(column),
                  {group, caption});
    if (!r.ok)
        return false;
    // With no row the level decides: at level 2, listing (above 0) is allowed but updating (above
    // 2) is not.
    if (!r.hasRows())
        return LoginContext::current().Level > levelAbove;
    // When several rows match, one granting row is enough.
    for (const QVariantList& row : r.rows)
        if (rightFlag(row.value(0)))
            return true;
    return false;
}

} // namespace

const QStringList& PosOperationNames() {
    // The operation names in the order they are listed; the static list is built at its first use.
    static const QStringList names = {"ADISYON YAZ VE KAPAT",
                                      "ARA HESAP",
                                      "Adisyonda Indirim Oranı Secme",
                                      "BASTAN YAZDIR",
                                      "CEK ACMA",
                                      "CEK BOL",
                                      "CEK CAGIR",
                                      "CEK KAPAT",
                                      "CEK TRANSFER",
                                      "CEKTE VAZGEC",
                                      "Cari Kartlar Listesi",
                                      "DEPARTMAN DEGISTIR",
                                      "DOVIZLI ODEME",
                                      "EKSI URUN GIRISI",
                                      "FATURA YAZDIR",
                                      "FIYAT DEGISTIR",
                                      "LUMA ZAYII",
                                      "Garson Prim Oranlari",
                                      "HAPPY HOUR",
                                      "HESAP ALIRKEN ODA SOR",
                                      "INDIRIM SEC",
                                      "KAPALI CEK CAGIR",
                                      "KAPALI CEK IPTAL",
                                      "KAPALI CEK YAZDIR",
                                      "KART OKU",
                                      "KASA TOPLAM",
                                      "KISI-GARSON-MASA DEGISTIR",
                                      "KUR GOR",
                                      "Kontur Takip",
                                      "Kur Girişi",
                                      "MASA ADI DEGISTIR",
                                      "MASA BIRLESTIR",
                                      "MASA CAGIR",
                                      "MASA KAPATMA",
                                      "MASA REZERV",
                                      "MASA TEMIZLE",
                                      "MASA TRANSFER",
                                      "MASA YERLESTIRME",
                                      "Masa BOL",
                                      "ODA BUL",
                                      "ODA SOR VE SECEREK AL",
                                      "ODA SORGULA",
                                      "ODANO AKTIF",
                                      "ON ODEME",
                                      "OPSIYONLARA GIRIS",
                                      "PESIN SATIS YAP",
                                      "PROGRAM KAPATMA",
                                      "PUAN IPTAL",
                                      "PUAN KULLAN",
                                      "PUAN LISTESI",
                                      "SATIR IADE IPTAL",
                                      "SISTEM MENUSU",
                                      "TRANSFER KAYDET",
                                      "URUN IKRAM",
                                      "URUN TRANSFER",
                                      "URUNIADE",
                                      "Urun Kartlari Listesi",
                                      "X RAPORU AL"};
    return names;
}

// ---- POS operation rights ---------------------------------------------------------------

namespace {

// The group's own mark for the operation. An operation asked about for the first time is
// registered with `missing` as its mark (the rights editor lists every operation ever asked
// about); false when the rights cannot be read.
bool groupHasPosRight(const QString& operation, bool missing, bool* denied) {
    // The group comes from the login context, so the check is for whichever waiter group is logged
    // in at the moment.
    const int group = LoginContext::current().WaiterGroupId;
    const StatementResult r = runRights(
        QStringLiteral("SELECT YETKIVAR FROM GARSONGRUPYETKI WHERE ISLEMADI=? AND GGRUPID=? "
                       "ORDER BY GARSONGRUPYETKIID"),
        {operation, group});
    *denied = false;
    if (!r.ok)
        return false;
    // First use: a row is inserted with `missing`, and the answer matches what was stored, so
    // later calls give the same answer.
    if (!r.hasRows()) {
        runRights(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                                 "VALUES (?,?,?)"),
                  {group, operation, missing ? 1 : 0});
        *denied = !missing;
        return missing;
    }
    *denied = r.value().toInt() == 0;
    return !*denied;
}

} // namespace

bool HasPosRight(const QString& operation) {
    bool denied = false;
    // New operations are registered as granted here.
    if (groupHasPosRight(operation, true, &denied))
        return true;
    // A right the group was refused may be lent by a cashier; unreadable rights are not.
    return denied && CashierOverride(operation);
}

bool HasGrantedPosRight(const QString& operation) {
    bool denied = false;
    // New operations are registered as refused, and no cashier is asked.
    return groupHasPosRight(operation, false, &denied);
}

QString CashierOverrideRequest(const QString& operation) {
    // The operation is quoted, and the message asks for the card or password of someone who holds
    // the right.
    return QStringLiteral("\"") + operation +
           QStringLiteral("\" Yetkiniz Yok.\nDevam Etmek İçin Bu Yetkisi Olan Birinin Kartını "
                          "Okutunuz veya Şifresini Giriniz.");
}

bool CashierEntryAllows(const QString& operation, const QString& entry) {
    // An entry that matches no waiter is refused before the group query runs.
    if (entry.isEmpty() || FindWaitersByEntry(entry).empty())
        return false;
    // YETKIVAR>0 is required here, so a -1 mark does not lend a right. When several waiters share
    // the entry, the highest GGRUPID among them decides.
    const StatementResult r = runRights(
        QStringLiteral("SELECT GARSONGRUPYETKIID FROM GARSONGRUPYETKI WHERE YETKIVAR>0 AND "
                       "ISLEMADI=? AND GGRUPID=(SELECT MAX(GGRUPID) FROM GARSON WHERE GSIFRE=?)"),
        {operation, WaiterSecretHash(entry)});
    return r.ok && r.hasRows();
}

void RecordCashierOverride(const QString& operation, const QString& entry) {
    const StatementResult cashier =
        runRights(QStringLiteral("SELECT GADI FROM GARSON WHERE GSIFRE=? ORDER BY ID"),
                  {WaiterSecretHash(entry)});
    // The bill key comes from the hook when one is set; without it, or when it is empty, "0" is
    // logged.
    const QString bill = CurrentBillKey() ? CurrentBillKey()() : QString();
    WriteAuditLog(QStringLiteral("ADISYON"), bill.isEmpty() ? QStringLiteral("0") : bill,
                  QStringLiteral("KASIYERSIFRE"),
                  (operation + ' ' + LoginContext::current().WaiterName + QStringLiteral(" İçin ") +
                   cashier.value().toString() + QStringLiteral(" Şifresini Kullandı"))
                      .left(100));
}

std::function<QString()>& CurrentBillKey() {
    // Empty until something assigns it, so callers check it before calling.
    static std::function<QString()> key;
    return key;
}

bool CopyAllOperationsToGroup(int groupId) {
    TZelvoriDB* db = rightsDb();
    if (!db)
        return false;
    // Every operation name that any group has, and that this group lacks, is added once (GROUP BY)
    // with YETKIVAR 0. The group id is bound twice: once as the selected value, whose type is
    // given by the dialect, and once in the subquery.
    return runRights(QStringLiteral(" INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                                    "SELECT %1,ISLEMADI,0 FROM GARSONGRUPYETKI WHERE  ISLEMADI "
                                    "NOT IN (SELECT ISLEMADI FROM GARSONGRUPYETKI WHERE "
                                    "GGRUPID=?) GROUP BY ISLEMADI  ")
                         .arg(db->dialect().typedParam(QStringLiteral("integer"))),
                     {groupId, groupId})
        .ok;
}

// ---- screen rights ----------------------------------------------------------------------

bool HasListRight(const QString& group, const QString& caption) {
    // Threshold 0: with no USERD row, any positive level can list.
    const bool allowed = screenRight(QStringLiteral("LISTE"), group, caption, 0);
    ShowStatus(group + QStringLiteral(" İçin ") + caption +
                   QStringLiteral(" Formunda Listeleme Yetkisi Kontrol Edildi"),
               0);
    return allowed;
}

bool HasUpdateRight(const QString& group, const QString& caption) {
    // With no USERD row, updating needs a level above 2.
    const bool allowed = screenRight(QStringLiteral("YENILE"), group, caption, 2);
    ShowStatus(group + QStringLiteral(" İçin ") + caption +
                   QStringLiteral(" Formunda Yenileme Yetkisi Kontrol Edildi"),
               0);
    return allowed;
}

bool HasSelectRight(const QString& group, const QString& caption) {
    return screenRight(QStringLiteral("SEC"), group, caption, 2);
}

bool HasAddRight(const QString& group, const QString& caption) {
    // With no USERD row, adding needs a level above 1.
    return screenRight(QStringLiteral("EKLE"), group, caption, 1);
}

bool HasScreenOpenRight(const QString& group, const QString& caption, int mode) {
    // Mode 0 opens for listing, -1 for a new record and 1 for editing, where either the update or
    // the select right is enough; any other mode is allowed.
    switch (mode) {
    case 0:
        return HasListRight(group, caption);
    case -1:
        return HasAddRight(group, caption);
    case 1:
        return HasUpdateRight(group, caption) || HasSelectRight(group, caption);
    default:
        return true;
    }
}

QString UsersCfgPath() {
    return ProgramFolder::file(QStringLiteral("Users.Cfg"));
}

QStringList UsersCfgNames() {
    // A missing or unreadable file gives an empty list.
    QFile file(UsersCfgPath());
    QStringList names;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Names are trimmed; blank lines and repeats are skipped, and file order is kept.
        if (!line.isEmpty() && !names.contains(line))
            names << line;
    }
    return names;
}

std::optional<FormRights> ComputeFormRights(const QString& group, const QString& caption,
                                            int menuItemCount) {
    // Security switched off gives no rights object at all, and the caller leaves the screen as it
    // is.
    if (!LoginContext::current().SecurityOn)
        return std::nullopt;
    ShowStatus(QStringLiteral("User : ") + group + QStringLiteral("    Form : ") + caption +
                   QStringLiteral("  ve  ") + caption + QStringLiteral(" Menu "),
               0);
    const QString select = QStringLiteral("SELECT KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,"
                                          "YAZDIR,RAPOR,DETAY FROM USERD WHERE KODU=? AND FORM=?");
    const int level = LoginContext::current().Level;
    FormRights rights;
    const StatementResult row = runRights(select, {group, caption});
    if (row.ok && row.hasRows()) {
        // The indices follow the SELECT: KODU 0, FORM 1, LISTE 2, EKLE 3, YENILE 4, SIL 5, SEC 6,
        // COGALT 7, YAZDIR 8, RAPOR 9, DETAY 10.
        rights.add = rightFlag(row.value(0, 3));
        rights.edit = rightFlag(row.value(0, 4));
        rights.remove = rightFlag(row.value(0, 5));
        rights.select = rightFlag(row.value(0, 6));
        rights.duplicate = rightFlag(row.value(0, 7));
        rights.print = rightFlag(row.value(0, 8));
        rights.report = rightFlag(row.value(0, 9));
        rights.detail = rightFlag(row.value(0, 10));
    } else {
        // Without a row: add, select, duplicate, print, report and detail need a level above 1,
        // edit above 2 and delete above 3.
        rights.add = level > 1;
        rights.edit = level > 2;
        rights.remove = level > 3;
        rights.select = rights.duplicate = rights.print = rights.report = rights.detail = level > 1;
    }
    // The screen's menu rights are kept under the caption plus " MENU".
    const StatementResult menu = runRights(select, {group, caption + QStringLiteral(" MENU")});
    for (int i = 0; i < menuItemCount; ++i) {
        if (menu.ok && menu.hasRows())
            rights.menuItems.push_back(rightFlag(menu.value(0, i < 9 ? i + 2 : 9)));
        else
            rights.menuItems.push_back(level > 1);
    }
    return rights;
}

QString NoRightMessage(const QString& group, const QString& caption, bool turkishLetters) {
    // A configured message replaces both built-in texts.
    const QString custom = CustomNoRightMessage();
    if (!custom.isEmpty())
        return custom;
    return turkishLetters ? group + QStringLiteral(" Kodlu Grup veya Kullanıcının ") + caption +
                                QStringLiteral(" Formunu Açma Yetkisi Yok")
                          : group + QStringLiteral(" Kodlu Grup veya Kullanicinin ") + caption +
                                QStringLiteral(" Formunu Acma Yetkisi Yok");
}

// ---- rights editors ---------------------------------------------------------------------

namespace RightsEditor {

bool AddAllModules(const QString& groupCode) {
    TZelvoriDB* db = rightsDb();
    if (!db)
        return false;
    // The modules come only from Users.Cfg; without the file the user is told how to create it,
    // and nothing is written.
    if (!QFile::exists(UsersCfgPath())) {
        ShowError(QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma "
                                 "Parametrelerinden Form Adı Kaydet Modunu Aktif hale "
                                 "getiriniz."));
        return false;
    }
    // The group's level comes from [USER].YETKISI; a missing group gives level 0, which grants no
    // level-based flag.
    const int level =
        runRights(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU=?"), {groupCode})
            .value()
            .toInt();
    const bool byLevel = NewRightsFollowLevel();
    const QString insert = QStringLiteral("INSERT INTO USERD (KODU,FORM,") + kRightColumns +
                           QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // The inserts run in one unit of work, and an early return leaves it uncommitted.
    UnitOfWork work(*db);
    for (const QString& name : UsersCfgNames()) {
        const StatementResult has = runRights(
            QStringLiteral("SELECT USERDID FROM USERD WHERE KODU=? AND FORM=?"), {groupCode, name});
        if (!has.ok)
            return false;
        // Captions the group already has are left untouched, so running the command again adds
        // only new modules.
        if (has.hasRows())
            continue;
        const bool rest = byLevel;
        // The level decides the first four flags (LISTE above 0, EKLE above 1, YENILE above 2, SIL
        // above 3), and the other five follow the setting alone. The " Menu" row grants all nine.
        if (!runRights(insert,
                       {groupCode, name, flag(byLevel && level > 0), flag(byLevel && level > 1),
                        flag(byLevel && level > 2), flag(byLevel && level > 3), flag(rest),
                        flag(rest), flag(rest), flag(rest), flag(rest)})
                 .ok ||
            !runRights(insert,
                       {groupCode, name + QStringLiteral(" Menu"), 1, 1, 1, 1, 1, 1, 1, 1, 1})
                 .ok)
            return false;
    }
    // The result is the commit's result, so a failed commit reports false even though every insert
    // worked.
    return work.commit();
}

namespace {
bool addMembers(const QString& form, bool groups) {
    TZelvoriDB* db = rightsDb();
    if (!db)
        return false;
    // Nothing is added unless the user agrees.
    if (!AskYesNo(
            groups ? QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?")
                   : QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?")))
        return false;
    // Groups are [USER] rows with a non-zero YGRUBU; users have 0 or NULL.
    const QString which =
        groups ? QStringLiteral("YGRUBU<>0") : QStringLiteral("(YGRUBU=0 OR YGRUBU IS NULL )");
    // Every matching code that has no row for the form gets one with all nine flags set to 1. The
    // form is bound twice: once as the inserted value, whose type is given by the dialect, and
    // once in the NOT IN filter.
    return runRights(QStringLiteral("INSERT INTO USERD (KODU,FORM,") + kRightColumns +
                         QStringLiteral(")  SELECT KODU,") +
                         db->dialect().typedParam(QStringLiteral("varchar(150)")) +
                         QStringLiteral(",1,1,1,1,1,1,1,1,1 FROM [USER] WHERE ") + which +
                         QStringLiteral(" AND  KODU NOT IN (SELECT KODU FROM USERD WHERE "
                                        "FORM=? AND KODU IS NOT NULL)"),
                     {form, form})
        .ok;
}
} // namespace

bool AddUsers(const QString& form) {
    return addMembers(form, false);
}

bool AddGroups(const QString& form) {
    return addMembers(form, true);
}

bool SetAllRights(int userdId, bool granted) {
    // An id of 0 or less means no USERD row is chosen yet, and the user is asked to add groups and
    // users first.
    if (userdId <= 0) {
        ShowInfo(QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz..."));
        return false;
    }
    QStringList sets;
    QVariantList params;
    for (const QString& column : kRightColumns.split(',')) {
        sets << column + QStringLiteral("=?");
        // One bound value per column, in the order of kRightColumns, followed by the row id for
        // the WHERE clause.
        params << (granted ? 1 : 0);
    }
    params << userdId;
    return runRights(QStringLiteral("UPDATE USERD SET ") + sets.join(',') +
                         QStringLiteral(" WHERE USERDID=?"),
                     params)
        .ok;
}

bool DeleteUserWithRights(const QString& userCode) {
    TZelvoriDB* db = rightsDb();
    if (!db)
        return false;
    // A refusal is shown as a cancelled operation, and nothing is deleted.
    if (!Confirm(QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"))) {
        ShowError(QStringLiteral("İşlem iptal Edildi"));
        return false;
    }
    UnitOfWork work(*db);
    // The rights are deleted before the user. The commit runs only after both deletes succeed, so
    // a failure leaves both tables uncommitted.
    return runRights(QStringLiteral("DELETE FROM USERD WHERE KODU=?"), {userCode}).ok &&
           runRights(QStringLiteral("DELETE FROM [USER] WHERE KODU=?"), {userCode}).ok &&
           work.commit();
}

} // namespace RightsEditor

} // namespace pos
