#pragma once

#include "auth/CardIdentity.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

struct DepartmentItem {
    QString code; // DEPART.KODU
    QString name; // DEPART.ADI
};

// True when `code` is one of the comma list's codes (blanks around codes ignored); an empty
// list allows every code. "1" is not in "10,12".
bool CodeInList(const QString& code, const QString& list);

// What the "Yetki Kontrol" window checks: the entry must be a waiter's card; while
// "Masaya Sadece Açan Garson Devam Edebilsin" is on, the waiter already identified. On success
// the waiter code, name and level are taken from the card. Empty message: accepted.
QString IdentifyWaiterEntry(const QString& entry);

// "SEF", "7", "10": compared as text, so "10" gives no main menu.
bool WaiterGetsMainMenu(const QString& waiterLevel);

// "tr" for empty, "TURKISH" and "TR"; the code otherwise.
QString NormalizedLanguage(const QString& language);

// ERISIM: one row per user with the last status ("P" at the login window, "A" after login).
void TrackAccess(const QString& status);
// The login line in status panel 1.
QString LoginStatusText();
void RefreshLoginStatus();

} // namespace pos
