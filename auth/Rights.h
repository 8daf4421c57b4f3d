#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

// The POS operation names the POS screens ask about.
const QStringList& PosOperationNames();

// POS operation check of the logged-in waiter's group. A first check registers the operation
// for the group as allowed; a denied one asks for a cashier's card (CashierOverride).
bool HasPosRight(const QString& operation);
// A right that must have been given: a group without the operation's row lacks it (the row is
// registered denied, so the rights editor lists it), and no cashier's card stands in.
bool HasGrantedPosRight(const QString& operation);
// The "Kasiyer Şifre" window: the card or password of someone whose group holds the right.
bool CashierOverride(const QString& operation);
// What that window tells: which right the waiter lacks and what lets the command go on.
QString CashierOverrideRequest(const QString& operation);
// What "&Devam" of that window checks, and on acceptance the LOG row it writes.
bool CashierEntryAllows(const QString& operation, const QString& entry);
void RecordCashierOverride(const QString& operation, const QString& entry);
// The bill on screen (its FISCOUNTER) for the LOG row; installed by the POS data module.
std::function<QString()>& CurrentBillKey();

// "Tüm Yetkileri Aktar": every operation known to any group, new to this one, added denied.
bool CopyAllOperationsToGroup(int groupId);

// Screen rights of USERD, keyed by the screen caption.
bool HasListRight(const QString& group, const QString& caption);
bool HasUpdateRight(const QString& group, const QString& caption);
bool HasSelectRight(const QString& group, const QString& caption);
bool HasAddRight(const QString& group, const QString& caption);
// Opening a generic screen in a mode: 0 (the list) needs the list right, -1 (a new record) the
// add right, 1 (a record) the update or select right; other modes open the list unchecked.
bool HasScreenOpenRight(const QString& group, const QString& caption, int mode);
// Users.Cfg in the program folder: every caption checked while "Form Adı Kaydet Modu" is on.
QString UsersCfgPath();
QStringList UsersCfgNames();

// What a generic screen may do, from USERD or the level.
struct FormRights {
    bool add = false, edit = false, remove = false, select = false, duplicate = false,
         print = false, report = false, detail = false;
    std::vector<bool> menuItems; // one per pop-up menu item
};
// Nullopt while the rights system is off (nothing changes on the screen).
std::optional<FormRights> ComputeFormRights(const QString& group, const QString& caption,
                                            int menuItemCount);

// The message of a screen the group may not open ("Kullanıcının ... Açma" with Turkish
// letters when `turkishLetters`), or the "Ozel Yetkiniz Yok Mesajı" setting when set.
QString NoRightMessage(const QString& group, const QString& caption, bool turkishLetters);

// The rights editors of the back office.
namespace RightsEditor {
// "Tüm Modülleri Ekle": a USERD row per Users.Cfg name the group lacks, and its " Menu" row.
// False (with the message shown) when Users.Cfg is missing.
bool AddAllModules(const QString& groupCode);
// "Kullanıcıları Ekle" / "Grupları Ekle": rows for users (groups) without one for the form.
bool AddUsers(const QString& form);
bool AddGroups(const QString& form);
// Gives or takes all nine rights of one USERD row.
bool SetAllRights(int userdId, bool granted);
// Deleting a user deletes its rights too.
bool DeleteUserWithRights(const QString& userCode);
} // namespace RightsEditor

} // namespace pos
