#pragma once

#include "pos/bill/LineMove.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pos {

class TZelvoriDB;

// "Masadan Masaya Ürün Transfer": the lines of two open bills held in memory while the user
// moves them with the line move keys; nothing reaches the database before apply(), which
// replays the moves on the stored lines in one unit of work locking both bills. A line made
// by a move has a negative number until it is stored.
class ProductTransfer {
public:
    enum Side { From = 0, To = 1 };

    struct Line {
        int counter = 0; // COUNTER, negative for a line made here
        int product = 0;
        QString name;
        double quantity = 0;
        double price = 0;
        QVariantList row; // every column, in the order of columns()
    };

    ProductTransfer(TZelvoriDB& db, int fromBill, int toBill);

    // The table split: the receiving side is a new bill on this free table, made by apply()
    // with the business date and time given (read outside any unit).
    void setNewTable(const QString& table, const QDate& businessDate, const QDateTime& now);
    const QString& newTable() const { return newTable_; }

    // Reads both bills' lines (note lines aside); false (error set) when they could not be read.
    bool load(QString* error);
    int bill(Side side) const { return bills_[side]; }
    const QList<Line>& lines(Side side) const { return lines_[side]; }
    const QStringList& columns() const { return columns_; }
    bool hasChanges() const { return !steps_.isEmpty(); }
    // The amount of one side's lines with their line discounts.
    double total(Side side) const;

    // A key on a row of one side moves it to the other; false when nothing moved.
    bool move(Side side, int row, LineMoveKey key);
    // Writes every pending move; the working set is read again afterwards.
    bool apply(QString* error);
    // "Vazgeç": every pending move is dropped.
    void discard();

private:
    struct Step {
        int line;
        Side to;
        LineMoveKey key;
        int received;
    };
    bool readSide(Side side, QString* error);

    TZelvoriDB& db_;
    int bills_[2];
    QList<Line> lines_[2];
    QStringList columns_;
    QHash<int, QString> names_;
    QList<Step> steps_;
    int nextTemporary_ = -1;
    QString newTable_;
    QDate businessDate_;
    QDateTime now_;
};

} // namespace pos
