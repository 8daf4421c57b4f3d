/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 and a random salt into a self-describing text. Entries
 * are checked against such a text by recomputing the hash with its stored iteration count and
 * salt.
 */
#include "core/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace pos {
namespace {

const int kIterations = 20000;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    // One block of PBKDF2-HMAC-SHA256 is 32 bytes, as long as the key we keep.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block index 1 as a big-endian 32-bit number, appended to the salt for the first round.
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        // reset() clears the data but keeps the password as key, so each round is HMAC(password,
        // previous round).
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < out.size(); ++b)
            out[b] = char(out[b] ^ u[b]);
    }
    return out;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    char diff = 0;
    // Every byte pair is compared with no early exit, so the time depends only on the length.
    for (int i = 0; i < a.size(); ++i)
        diff |= char(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString HashPassword(const QString& password) {
    QByteArray salt(16, 0);
    // Four 32-bit values fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    const QByteArray hash = pbkdf2(password.toUtf8(), salt, kIterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool VerifyPassword(const QString& stored, const QString& password) {
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    const int iterations = parts[1].toInt();
    // A non-numeric count reads as 0 and is refused as well.
    if (iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return constantTimeEquals(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

bool IsPasswordHash(const QString& stored) {
    // Exactly three separators give the four parts VerifyPassword expects.
    return stored.startsWith(QLatin1String("pbkdf2-sha256$")) && stored.count('$') == 3;
}

QString PasswordRenewalMark() {
    // Not a hash; the login checks for it before comparing anything.
    return QStringLiteral("yeni-sifre-belirlenecek$");
}

} // namespace pos
