#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

namespace pos {

// A GARSON row as the logins use it.
struct WaiterRow {
    int id = 0;
    QString code;        // GKODU
    QString name;        // GADI
    QString departments; // DEPKODU, comma list; empty = all
    QString level;       // GYETKI, compared as text
    int groupId = 0;     // GGRUPID
};

// The GARSON columns a WaiterRow is read from, in order, and one row of such a result.
inline constexpr const char* kWaiterRowColumns = "ID,GKODU,GADI,DEPKODU,GYETKI,GGRUPID";
WaiterRow WaiterRowFrom(const QVariantList& row);

// Card numbers and waiter passwords are looked up by value, so GSIFRE holds a keyed hash
// (HMAC-SHA256, key in a setting made at first use), never the value.
QString WaiterSecretHash(const QString& entry);
bool IsWaiterSecretHash(const QString& stored);

// The waiters whose card or password is the entry, first by ID. A waiter whose GSIFRE still
// holds the entry in clear is found once and its GSIFRE replaced by the hash.
std::vector<WaiterRow> FindWaitersByEntry(const QString& entry);
// Stores a waiter's card or password (hashed); an empty entry clears it.
bool SetWaiterSecret(int waiterId, const QString& entry);

// When GARSON is empty, inserts the built-in waiter (code and password from settings).
void EnsureDefaultWaiter();

// Removes the station's " 1. Temizlenecek Karakter" and " 2. Temizlenecek Karakter" from an
// entry read by a card reader or typed.
QString CleanCardEntry(const QString& entry);

} // namespace pos
