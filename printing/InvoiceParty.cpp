/*
 * Fills, clears and stores the invoice party of the bill on screen: the FUNVANI, FADRESI1,
 * FADRESI2, FVD, FVDNO and MUSTERIADI columns of its ADISYON row. The values come from an account
 * in CARI (its main fields or its second set, EK1 to EK5) or from the bill's member in MISAFIR.
 * They can also be written back to the account or into a new one. Copying and clearing go through
 * partySetBill, which puts the bill in edit, cuts strings to the kPartyFields widths and saves.
 * Typed-in and picked values are only set, and are left for the bill's own save.
 */
#include "printing/InvoiceParty.h"

#include "core/AuditLog.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"

#include <QLocale>

namespace pos {

namespace {

// The bill's party columns and their widths.
const struct {
    const char* field;
    int width;
} kPartyFields[] = {{"FUNVANI", 50}, {"FADRESI1", 50}, {"FADRESI2", 50},
                    {"FVD", 25},     {"FVDNO", 25},    {"MUSTERIADI", 50}};

TZelvoriDB& partyDb() {
    return TFSDM::instance()->DB;
}

// Surrounding blanks are dropped before cutting, e.g. "  ACME LTD  " with width 4 gives "ACME".
QString partyFit(const QString& text, int width) {
    return text.trimmed().left(width);
}

// A column not in kPartyFields, such as MUSTERIID, gets 50.
int partyWidth(const QString& field) {
    for (const auto& f : kPartyFields) {
        if (field == QLatin1String(f.field))
            return f.width;
    }
    return 50;
}

// The accounts' contact person: YETKILI where the table has it, else the name column.
QString partyContactColumn() {
    // WHERE 1=0 returns no rows but still gives the column list, so the probe tells whether CARI
    // has YETKILI; it runs again on each call.
    const StatementResult probe = partyDb().exec(QStringLiteral("SELECT * FROM CARI WHERE 1=0"));
    return probe.columnIndex(QStringLiteral("YETKILI")) >= 0 ? QStringLiteral("YETKILI")
                                                             : QStringLiteral("ADISOYADI");
}

bool partySetBill(TFDM& fdm, const QList<QPair<QString, QVariant>>& values) {
    // Without a bill, or when the bill cannot enter edit, nothing is set.
    if (!fdm.hasBill() || !fdm.tAdisyon.edit())
        return false;
    for (const auto& [field, value] : values) {
        // Only strings are trimmed and cut to the column's width; ids and other values pass
        // unchanged.
        const QVariant fitted = value.typeId() == QMetaType::QString
                                    ? QVariant(partyFit(value.toString(), partyWidth(field)))
                                    : value;
        // The first refused column stops the loop with its error shown, and the bill is not saved.
        if (!fdm.tAdisyon.setValue(field, fitted)) {
            ShowWarning(fdm.tAdisyon.lastError());
            return false;
        }
    }
    QString error;
    if (!fdm.SaveBill(&error)) {
        HandleError(QStringLiteral("Fatura bilgileri kaydedilemedi: ") + error);
        return false;
    }
    return true;
}

QString partyText(const TFDM& fdm, const char* field) {
    return fdm.tAdisyon.value(QString::fromLatin1(field)).toString().trimmed();
}

} // namespace

QList<InvoiceAccount> InvoiceAccounts() {
    QList<InvoiceAccount> accounts;
    // Only accounts of TIP 'CARI' are listed, ordered by title. On a failed query the error is
    // reported and the list is empty.
    const StatementResult r = partyDb().exec(
        QStringLiteral("SELECT CARIID, KODU, UNVANI FROM CARI WHERE TIP='CARI' ORDER BY UNVANI"));
    if (!r.ok) {
        HandleError(r.error);
        return accounts;
    }
    for (const auto& row : r.rows)
        accounts << InvoiceAccount{row.value(0).toInt(), row.value(1).toString(),
                                   row.value(2).toString()};
    return accounts;
}

namespace InvoiceParty {

bool copyAccount(TFDM& fdm, int accountId, bool second) {
    const StatementResult r = partyDb().exec(
        QStringLiteral("SELECT CARIID, UNVANI, %1, ADRES1, ADRES2, VDNO, VD, EK1, EK2, EK3, EK4, "
                       "EK5 FROM CARI WHERE CARIID=?")
            .arg(partyContactColumn()),
        {accountId});
    if (!r.ok) {
        HandleError(r.error);
        return false;
    }
    if (!r.hasRows()) {
        ShowWarning(QStringLiteral("Cari kart bulunamadı; listeden bir cari seçiniz."));
        return false;
    }
    const auto text = [&r](int column) { return r.value(0, column).toString(); };
    // Columns 1 to 6 of the select are UNVANI, the contact column, ADRES1, ADRES2, VDNO and VD;
    // columns 7 to 11 are EK1 to EK5. The second set maps EK1 to FUNVANI, EK2 and EK3 to the
    // addresses, EK4 to FVDNO and EK5 to FVD, the same columns saveToAccount writes. MUSTERIADI
    // takes the contact column in both cases.
    const int first = second ? 7 : 1; // EK1.. or UNVANI..
    return partySetBill(fdm, {{QStringLiteral("MUSTERIID"), r.value(0, 0).toInt()},
                              {QStringLiteral("FUNVANI"), text(first)},
                              {QStringLiteral("MUSTERIADI"), text(2)},
                              {QStringLiteral("FADRESI1"), text(second ? 8 : 3)},
                              {QStringLiteral("FADRESI2"), text(second ? 9 : 4)},
                              {QStringLiteral("FVDNO"), text(second ? 10 : 5)},
                              {QStringLiteral("FVD"), text(second ? 11 : 6)}});
}

bool copyMember(TFDM& fdm) {
    // The member is the bill's MID; this copy leaves the bill's MUSTERIID unchanged.
    const int member = fdm.tAdisyon.value(QStringLiteral("MID")).toInt();
    const StatementResult r =
        partyDb().exec(QStringLiteral("SELECT FUNVAN, AD, SOYAD, FADRES1, ADRES1, FADRES2, "
                                      "ADRES2, VDNO, VATNO, VD FROM MISAFIR WHERE MID=?"),
                       {member});
    if (!r.ok) {
        HandleError(r.error);
        return false;
    }
    if (!r.hasRows()) {
        ShowWarning(QStringLiteral("Üye kaydı bulunamadı."));
        return false;
    }
    const auto text = [&r](int column) { return r.value(0, column).toString().trimmed(); };
    const auto either = [&text](int preferred, int fallback) {
        return text(preferred).isEmpty() ? text(fallback) : text(preferred);
    };
    // FUNVAN is the title when it is set; otherwise the first and last name are used, so AD "Ali"
    // with an empty SOYAD gives "Ali".
    const QString title = text(0).isEmpty() ? (text(1) + u' ' + text(2)).trimmed() : text(0);
    // The member's F-prefixed addresses and VDNO win; the plain ADRES1, ADRES2 and VATNO are used
    // only when those are blank.
    return partySetBill(fdm, {{QStringLiteral("FUNVANI"), title},
                              {QStringLiteral("FADRESI1"), either(3, 4)},
                              {QStringLiteral("FADRESI2"), either(5, 6)},
                              {QStringLiteral("FVDNO"), either(7, 8)},
                              {QStringLiteral("FVD"), text(9)}});
}

bool clear(TFDM& fdm) {
    // MUSTERIID and MUSTERIADI stay as they are.
    return partySetBill(fdm, {{QStringLiteral("FUNVANI"), QString()},
                              {QStringLiteral("FADRESI1"), QString()},
                              {QStringLiteral("FADRESI2"), QString()},
                              {QStringLiteral("FVDNO"), QString()},
                              {QStringLiteral("FVD"), QString()}});
}

bool saveToAccount(TFDM& fdm, bool second) {
    if (!fdm.hasBill())
        return false;
    const QString contact = partyContactColumn();
    const int id = fdm.tAdisyon.value(QStringLiteral("MUSTERIID")).toInt();
    // An account counts as existing only when the bill names an id other than 0 and CARI still has
    // that row.
    const bool exists =
        id != 0 &&
        partyDb().exec(QStringLiteral("SELECT CARIID FROM CARI WHERE CARIID=?"), {id}).hasRows();
    // The order matches the placeholders of both UPDATE statements, with the id appended for the
    // WHERE. Only the title and the contact are cut to 50, and the tax number to 20.
    const QVariantList values{partyFit(partyText(fdm, "FUNVANI"), 50),
                              partyFit(partyText(fdm, "MUSTERIADI"), 50),
                              partyText(fdm, "FADRESI1"),
                              partyText(fdm, "FADRESI2"),
                              partyFit(partyText(fdm, "FVDNO"), 20),
                              partyText(fdm, "FVD")};
    // The second set of fields is written only to an existing account. The main set updates an
    // existing account and otherwise creates a new one.
    if (second || exists) {
        if (!exists) {
            ShowWarning(QStringLiteral("Cari kart bulunamadı; 2. fatura bilgileri yalnız kayıtlı "
                                       "bir cari karta yazılır."));
            return false;
        }
        const QString sql = second ? QStringLiteral("UPDATE CARI SET EK1=?, %1=?, EK2=?, EK3=?, "
                                                    "EK4=?, EK5=? WHERE CARIID=?")
                                   : QStringLiteral("UPDATE CARI SET UNVANI=?, %1=?, ADRES1=?, "
                                                    "ADRES2=?, VDNO=?, VD=? WHERE CARIID=?");
        const StatementResult r = partyDb().exec(sql.arg(contact), values + QVariantList{id});
        if (!r.ok)
            HandleError(QStringLiteral("Cari kart güncellenemedi: ") + r.error);
        return r.ok;
    }
    // A new account, numbered like every account, and the bill pointing at it.
    TDDSet account(&partyDb());
    account.eTableName = QStringLiteral("CARI");
    // This filter opens the table with no rows, so append starts a blank record.
    account.eFilter = QStringLiteral("1=0");
    if (!account.open() || !account.append()) {
        HandleError(QStringLiteral("Cari kart eklenemedi: ") + account.lastError());
        return false;
    }
    // The id is read straight after append; an id of 0 or less counts as a failure below, before
    // post.
    const int newId = account.value(QStringLiteral("CARIID")).toInt();
    const QString code = partyText(fdm, "MUSTERIKODU");
    // KODU is the bill's MUSTERIKODU, or the new id as text when that is empty, e.g. "152". TIP
    // 'CARI' puts the new account in the InvoiceAccounts list.
    const QList<QPair<QString, QVariant>> columns{
        {QStringLiteral("KODU"), code.isEmpty() ? QString::number(newId) : code},
        {QStringLiteral("UNVANI"), values[0]},
        {contact, values[1]},
        {QStringLiteral("ADRES1"), values[2]},
        {QStringLiteral("ADRES2"), values[3]},
        {QStringLiteral("VDNO"), values[4]},
        {QStringLiteral("VD"), values[5]},
        {QStringLiteral("TIP"), QStringLiteral("CARI")},
        {QStringLiteral("CGRUBU"), QStringLiteral("DIGER")}};
    for (const auto& [column, value] : columns)
        account.setValue(column, value);
    if (newId <= 0 || !account.post()) {
        HandleError(QStringLiteral("Cari kart eklenemedi: ") + account.lastError());
        return false;
    }
    // Only the link to the new account is saved on the bill.
    return partySetBill(fdm, {{QStringLiteral("MUSTERIID"), newId}});
}

int fieldWidth(const QString& field) {
    return partyWidth(field);
}

// Turkish case rules apply: "i" becomes "İ" and "ı" becomes "I", so "istanbul" gives "İSTANBUL".
QString typedText(const QString& text) {
    // Invoices are made out in capitals, with the Turkish dotted and dotless I.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text);
}

bool setTyped(TFDM& fdm, const QString& field, const QString& text) {
    // The uppercased text is cut to the column's width and set without saving the bill.
    return fdm.tAdisyon.edit() &&
           fdm.tAdisyon.setValue(field, typedText(text).left(partyWidth(field)));
}

bool pickAccount(TFDM& fdm, int accountId) {
    // An id of 0 is refused, and the pick is not saved here.
    return accountId != 0 && fdm.tAdisyon.edit() &&
           fdm.tAdisyon.setValue(QStringLiteral("MUSTERIID"), accountId);
}

bool pickAccountCode(TFDM& fdm, const QString& code) {
    return fdm.tAdisyon.edit() && fdm.tAdisyon.setValue(QStringLiteral("MUSTERIKODU"), code);
}

} // namespace InvoiceParty

} // namespace pos
