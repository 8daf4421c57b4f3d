#pragma once

#include "pos/bill/LineMove.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace pos {

class TZelvoriDB;

// The bill split ("Çek Bölme İşlemi"): lines of an open bill move to a new bill of the same
// table ("12/1", then "12/2", ...), each move written at once as one unit of work that locks
// both bills. A moved line keeps all its columns and marks, so a line not sent yet stays unsent
// on either side; "Vazgeç" moves every line back and removes the new bill.
class BillSplit {
public:
    BillSplit(TZelvoriDB& db, int sourceBill);

    int sourceBill() const { return source_; }
    int newBill() const { return new_; } // 0 until the first move of this split
    int splitNumber() const { return number_; }
    bool hasMoves() const { return new_ != 0; }

    // Before the first move the new bill is made with the business date and the time given
    // (read outside any unit).
    void setOpening(const QDate& businessDate, const QDateTime& now);

    // A key on the source side (to the new bill) or on the new side (back to the source).
    bool moveToNew(int line, LineMoveKey key, QString* error);
    bool moveBack(int line, LineMoveKey key, QString* error);
    // "Vazgeç": every line of the new bill goes back and the new bill is removed, in one unit.
    bool cancel(QString* error);
    // "&Böl" of a split that stays on the table to be printed: the new bill's lines count as
    // unprinted and its print count starts again; the next split gets the next number.
    bool completePrinted(QString* error);
    // "&Böl" that hands the new bill on: the split is over.
    void completeHandedOn() { new_ = 0; }

    // The totals with line discounts, as the stored lines give them.
    double sourceTotal() const;
    double newTotal() const;
    // The source has no line left (note lines aside).
    bool sourceEmpty() const;
    // Splits completed so far.
    int completedSplits() const { return number_ - 1; }
    // The note of the source once every line went: "Adisyon 3Adede Bölündü".
    QString finalNote() const;
    QString finalNotice() const;

private:
    bool makeNewBill(QString* error);
    double totalOf(int bill) const;

    TZelvoriDB& db_;
    int source_;
    int new_ = 0;
    int number_ = 1;
    QDate businessDate_;
    QDateTime now_;
};

} // namespace pos
