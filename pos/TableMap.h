#pragma once

#include "pos/bill/TableStates.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace pos {

class TZelvoriDB;

// One icon of the table map: a defined table, or an open bill on a number that is not defined
// (cash bills, split bills).
struct TableMapEntry {
    QString table;   // MASANO
    QString caption; // the text under the icon
    int icon = kTableFree;
    QPoint position; // top-left corner on the map, valid when placed
    bool placed = false;
    bool hasBill = false;       // an open bill carries this exact number
    bool hasSplitBills = false; // bills "table/n" are open
    bool defined = false;       // a MASALAR row exists
    int persons = 0;            // persons of the bill, else the seats
    int seats = 0;              // KISIS
    int state = kTableFree;     // STATU
    QString note;               // ACIKLAMA
    QString salon;              // MASAGRUP
    int billId = 0;
    QString waiter; // GARSONKODU of the bill
    double total = 0;
    QDateTime opened; // ASAATI
};

// The cell of the automatic layout: one icon with its caption.
struct TableGrid {
    int cellWidth = 150;
    int cellHeight = 130;
    int columns = 8;
    int margin = 8;
};
// The grid of the large pictures (LargeTableIcons) or of the small ones.
TableGrid TableMapGrid(bool largeIcons);

// Rebuilds the map of a department: the state resets, the tables and the open bills (also on
// numbers not defined unless "Sadece Masa Listesindekiler Gorunsun"), captions, icons, split
// marks and, with "Masaları X Y Pos Gore Yerlestir", positions (new automatic places stored).
// The same few statements whatever the number of tables. An empty salon means all salons.
std::vector<TableMapEntry> ReadTableMap(const QString& department, const QString& salon = {});

// The salons of a department, sorted for people; empty when it has none.
QStringList SalonsOf(const QString& department);

// Tables whose bills are gone become free, tables with a bill occupied; reserved (4) and
// closed (5) tables and printed ones (2) with a bill keep their state. Returns the number of
// tables whose state changed (the only rows written).
int ResetTableStates(const QString& department);

// Stores the position of a table's icon; false (reported) when the table is not defined.
bool StoreTablePosition(const QString& department, const QString& table, const QPoint& at);

// The table number in an icon caption: the text up to ":".
QString TableOfCaption(const QString& caption);

// "hh:mm" from the opening time to now; hours go past 24.
QString ElapsedText(const QDateTime& opened, const QDateTime& now);

// The bills of a table are the table itself and its split bills "table/n": never another
// table that merely starts with the same characters ("1" is not "10"). The condition takes the
// values of TableBillParams, in that order.
QString TableBillCondition(const QString& column = QStringLiteral("MASANO"));
QVariantList TableBillParams(const QString& table);

// An open bill of a table, for the chooser.
struct TableBill {
    int id = 0;
    QString table;
    int persons = 0;
    QString waiter;     // GARSONKODU
    QString waiterName; // GADI
    QString owner;      // YETKILIKODU
    double total = 0;
};
// The open bills of a table of the department (the table's own first, then its splits); with
// no table, every open bill of the department.
std::vector<TableBill> TableBills(const QString& department, const QString& table);
bool TableHasSplitBills(const QString& department, const QString& table);

// With "Garson Sadece Kendi Masasina Mudahele Edebilir" on, a waiter below the chief levels
// may not work on another waiter's bill: the message to show, or empty when allowed.
QString TableOwnershipRefusal(const QString& department, const QString& table);

// The cash bill number to use next: the highest "P" + four digits, counting down from P9999,
// that no open bill of any department uses (split suffixes ignored). Empty, with the reason,
// when every number is taken. On the given connection nothing is shown (the caller reports).
QString NextCashBillNumber(QString* error = nullptr, TZelvoriDB* connection = nullptr);

} // namespace pos
