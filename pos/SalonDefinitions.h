#pragma once

#include "core/TDDSet.h"

#include <QObject>
#include <QString>

namespace pos {

// The definitions behind "Salon Masa ve Garson Tanımları": departments with their tables
// (master and detail), waiters with their card or PIN, waiter groups and the rights of the
// chosen group. Every change passes the checks of the datasets' post, whether it comes from a
// grid or from the operations below; a refusal is a Turkish text in the dataset's lastError()
// or the operation's error.
class SalonDefinitions : public QObject {
    Q_OBJECT
public:
    explicit SalonDefinitions(QObject* parent = nullptr);

    TDDSet tDepart; // KODU, ADI, YI, TUR
    TDDSet tMasa;   // the tables of the current department
    TDDSet tGarson; // ID, GKODU, GADI, DEPKODU, GYETKI, GGRUPID: never GSIFRE
    TDDSet tGrup;   // GGRUPID, GRUPADI: never SIFRE
    TDDSet tYetki;  // the rights of the current group: ISLEMADI, YETKIVAR

    // Opens every dataset; false with the error.
    bool open(QString* error);
    // Reopens the tables after the current department changed, the rights after the group.
    bool followDepartment();
    bool followGroup();
    QString currentDepartment() const;
    int currentGroupId() const;

    // Departments: a new one gets TUR "B" and YI 1. Deleting removes its tables with it and is
    // refused while the department has open bills.
    bool addDepartment(const QString& code, const QString& name, QString* error);
    bool deleteDepartment(QString* error);

    // Tables of the current department.
    bool addTable(const QString& number, int seats, const QString& salon, QString* error);
    bool deleteTable(QString* error);

    // Waiters; the card or PIN is typed in clear and stored hashed (empty: none).
    bool addWaiter(const QString& code, const QString& name, const QString& departments,
                   const QString& level, int groupId, const QString& cardOrPin, QString* error);
    bool setWaiterCardOrPin(const QString& cardOrPin, QString* error);
    // Whether the current waiter has a card or PIN (the stored hash itself is never shown).
    bool waiterHasCardOrPin() const;
    bool deleteWaiter(QString* error);

    // Groups; the group password is stored hashed (empty: none). A group that waiters still
    // belong to is not deleted.
    bool addGroup(const QString& name, const QString& password, QString* error);
    bool setGroupPassword(const QString& password, QString* error);
    bool deleteGroup(QString* error);
    // Rights of the current group.
    bool toggleRight(QString* error);
    bool copyAllRightsToGroup(QString* error); // "Tüm Yetkileri Aktar"

private:
    bool departmentRowValid(TDDSet& set, QString* error);
    bool tableRowValid(TDDSet& set, QString* error);
    bool waiterRowValid(TDDSet& set, QString* error);
    // Post of a row just filled; on refusal the row is dropped and the reason returned.
    static bool postNew(TDDSet& set, QString* error);
};

// The operation password of the window (kSalonDefinitionsPassword): its built-in value is
// stored (hashed) as the setting when the setting is missing or empty.
void EnsureSalonDefinitionsPassword();

} // namespace pos
