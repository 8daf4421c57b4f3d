/*
 * Keeps waiters' cards and passwords in GARSON.GSIFRE as keyed hashes and finds waiters by an
 * entry. The key is random base64 text kept in a setting; it is created by the first terminal that
 * needs it and read back by all others. A lookup hashes the entry and matches GSIFRE exactly. Rows
 * still holding clear values are compared in memory and upgraded to the hash on their first match.
 * EnsureDefaultWaiter and SetWaiterSecret write hashes the same way, and CleanCardEntry strips the
 * station's configured texts before any lookup.
 */
#include "auth/CardIdentity.h"

#include "auth/AuthSettings.h"
#include "core/TFSDM.h"
#include "platform/HostInfo.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace pos {

namespace {

const QString kHashPrefix = QStringLiteral("hmac-sha256$");

// 32 zero bytes are overwritten as 8 random 32-bit words (8 × 4 = 32 bytes) and returned as base64
// text, so the key can be stored in a text setting.
QByteArray randomKeyText() {
    QByteArray key(32, 0);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
    return key.toBase64();
}

// The installation's key, made by the first terminal that needs it.
QByteArray waiterSecretKey() {
    // A fresh random key is proposed on every call, but it is kept only when none is stored yet;
    // otherwise the stored key is used.
    const QString key = StoredWaiterKey(QString::fromLatin1(randomKeyText()));
    // A stored value that is empty or not base64 decodes to an empty or shorter key.
    // WaiterSecretHash then refuses to hash when the key is empty.
    return QByteArray::fromBase64(key.toLatin1());
}

std::vector<WaiterRow> waitersWithHash(TZelvoriDB& db, const QString& hash) {
    const StatementResult r = db.exec(QStringLiteral("SELECT ") + QLatin1String(kWaiterRowColumns) +
                                          QStringLiteral(" FROM GARSON WHERE GSIFRE=? ORDER BY ID"),
                                      {hash});
    std::vector<WaiterRow> rows;
    // A failed statement gives an empty list, the same as no match.
    for (int i = 0; r.ok && i < r.rows.size(); ++i)
        rows.push_back(WaiterRowFrom(r.rows[i]));
    return rows;
}

// Rows still holding clear values are compared here, so the entry itself is never bound into
// a statement (nor reaches a trace or an error text).
bool upgradeClearSecrets(TZelvoriDB& db, const QString& entry, const QString& hash) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT ID,GSIFRE FROM GARSON WHERE GSIFRE IS NOT NULL AND "
                               "GSIFRE NOT LIKE ?"),
                {kHashPrefix + '%'});
    bool any = false;
    for (int i = 0; r.ok && i < r.rows.size(); ++i) {
        // Only rows whose stored text equals the entry exactly (case-sensitive in C++) are
        // upgraded.
        if (r.value(i, 1).toString() != entry)
            continue;
        // The update is evaluated before `any`, so every matching row is rewritten even after an
        // earlier one succeeded; the result is true when at least one update worked.
        any =
            db.exec(QStringLiteral("UPDATE GARSON SET GSIFRE=? WHERE ID=?"), {hash, r.value(i, 0)})
                .ok ||
            any;
    }
    return any;
}

} // namespace

WaiterRow WaiterRowFrom(const QVariantList& row) {
    WaiterRow w;
    // Positions follow kWaiterRowColumns; missing or non-numeric values become 0 or empty.
    w.id = row.value(0).toInt();
    w.code = row.value(1).toString();
    w.name = row.value(2).toString();
    w.departments = row.value(3).toString();
    w.level = row.value(4).toString();
    w.groupId = row.value(5).toInt();
    return w;
}

QString WaiterSecretHash(const QString& entry) {
    // The key is read (and created if missing) on every hash.
    const QByteArray key = waiterSecretKey();
    if (key.isEmpty())
        return {}; // without the key nothing is stored or found
    const QByteArray mac =
        QMessageAuthenticationCode::hash(entry.toUtf8(), key, QCryptographicHash::Sha256);
    // Hex: text columns compare without case.
    return kHashPrefix + QString::fromLatin1(mac.toHex());
}

bool IsWaiterSecretHash(const QString& stored) {
    return stored.startsWith(kHashPrefix);
}

std::vector<WaiterRow> FindWaitersByEntry(const QString& entry) {
    TFSDM* module = TFSDM::instance();
    if (!module || entry.isEmpty())
        return {};
    const QString hash = WaiterSecretHash(entry);
    if (hash.isEmpty())
        return {};
    std::vector<WaiterRow> rows = waitersWithHash(module->DB, hash);
    // The clear-value pass runs only when the hash matched nothing and the entry does not itself
    // start with the hash prefix, so a typed hash text cannot match a clear row.
    if (rows.empty() && !IsWaiterSecretHash(entry) && upgradeClearSecrets(module->DB, entry, hash))
        rows = waitersWithHash(module->DB, hash);
    return rows;
}

bool SetWaiterSecret(int waiterId, const QString& entry) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return false;
    const QString hash = entry.isEmpty() ? QString() : WaiterSecretHash(entry);
    // A non-empty entry that cannot be hashed (no key) is not stored at all, rather than stored in
    // clear.
    if (!entry.isEmpty() && hash.isEmpty())
        return false;
    // An empty entry writes a typed NULL string, which clears GSIFRE so no entry can find this
    // waiter.
    const QVariant stored = entry.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : hash;
    return module->DB
        .exec(QStringLiteral("UPDATE GARSON SET GSIFRE=? WHERE ID=?"), {stored, waiterId})
        .ok;
}

void EnsureDefaultWaiter() {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return;
    const StatementResult any = module->DB.exec(QStringLiteral("SELECT COUNT(*) FROM GARSON"));
    // The default waiter is added only when the count reads as 0; a failed count adds nothing.
    if (!any.ok || any.value().toInt() > 0)
        return;
    const QString code = DefaultWaiterCode();
    const QString password = DefaultWaiterPassword();
    // A setting that already holds a hash is used as it stands, so a stored default password is
    // not hashed twice.
    const QString hash = IsWaiterSecretHash(password) ? password : WaiterSecretHash(password);
    if (hash.isEmpty())
        return;
    // The setting keeps no clear password once it has been used.
    if (hash != password)
        StoreDefaultWaiterPassword(hash);
    // Level "7" compares above "5" as text, so this waiter gets the main menu.
    module->DB.exec(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GSIFRE,GYETKI) "
                                   "VALUES (?,?,?,?)"),
                    {code, QStringLiteral("STANDART GARSON"), hash, QStringLiteral("7")});
}

QString CleanCardEntry(const QString& entry) {
    QString cleaned = entry;
    // QString::remove drops every occurrence: with ";" as a strip text, ";1234;" becomes "1234".
    for (const QString& strip : CardEntryStripTexts(HostInfo::current().computerName)) {
        if (!strip.isEmpty())
            cleaned.remove(strip);
    }
    return cleaned;
}

} // namespace pos
