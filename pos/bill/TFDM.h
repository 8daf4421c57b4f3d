#pragma once

#include "core/TDDSet.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace pos {

class TZelvoriDB;

// The VAT contained in a bill per VAT rate.
struct VatShare {
    double rate = 0;
    double amount = 0;
};
// The VAT of a stored bill's lines by rate; nullopt (error set) when it could not be read.
std::optional<QList<VatShare>> VatSplitOf(TZelvoriDB& db, int billId, QString* error = nullptr);

// The POS data module: the one bill on screen (header tAdisyon, lines tAdsSatir) with the
// rules that run on every change, the lookups, and the bill operations every POS screen uses.
// Changes stay in memory until SaveBill sends header and lines in one unit of work.
class TFDM : public QObject {
    Q_OBJECT
public:
    // On the given connection, or the shared module's DB.
    explicit TFDM(TZelvoriDB* connection = nullptr, QObject* parent = nullptr);
    ~TFDM() override;
    static TFDM* instance(); // the last one created

    TDDSet tAdisyon;
    TDDSet tAdsSatir;
    TDDSet TAdsOnOdeme;
    TDDSet tLUrun, tUrun, tDepartL, tGarson, tKasiyer, TINDTANIM;

    // Loads the bill of a table of the working department (id 0) or the bill with that id;
    // true when one was found.
    bool OpenBill(const QString& table, int id);
    void CloseBillView();
    bool hasBill() const;
    int billId() const;
    // The bill on screen was started by NewBill on this module (and not reopened since).
    bool startedHere() const { return startedHere_ && hasBill(); }
    // The connection the bill is read and saved on.
    TZelvoriDB& database() const { return *db_; }
    // A check of the stored bill while its header is locked, before the changes are written:
    // a refusal (non-empty text) fails the save with it. Sees what other terminals stored.
    using StoredBillCheck = std::function<QString(TZelvoriDB& db, int billId)>;
    // Sends header and lines together; false (nothing written, the changes kept) on failure.
    // A new bill whose table got an open bill at another terminal meanwhile joins that bill:
    // its lines are saved there, that bill is opened and billJoined is emitted. A stored bill
    // is saved only when `checkStored` (if given) accepts it.
    bool SaveBill(QString* error = nullptr, const StoredBillCheck& checkStored = {});
    void RecomputeBillTotals();
    // One line per product, price and the other grouping columns, in one unit of work.
    bool MergeEqualLines();
    // The same with the persons setting given: for callers inside a unit of work of another
    // connection, where reading a setting could wait for that unit's own lock.
    bool MergeEqualLines(bool acrossPersons);
    void AddNoteLine(const QString& text);
    bool FinalizeBill();
    void LoadBillRates();
    void ComputeRevenueShares();
    // The VAT of the stored lines by rate; nullopt (error set) when it could not be read.
    std::optional<QList<VatShare>> VatSplit(QString* error = nullptr) const;

    // A new header with the defaults of a new bill; false (told) when the bill number would
    // overflow or collide.
    bool NewBill();
    // A new line of the open bill, optionally with its product (priced at once).
    bool NewLine(int productId = 0);
    // False (and the message shown, the view closed) when the bill on screen is closed.
    bool CheckBillOpen();

    // The happy-hour price of a product, given its list price; `applied` tells whether a
    // happy-hour row gave it. Filled in by the discounts; without them the list price stands.
    using HappyHourFunction = std::function<double(int productId, double listPrice, bool* applied)>;
    static HappyHourFunction& HappyHourPrice();

    // Bill identity of a department and a counter value; 0 (with the reason) when the number
    // would not fit the 32-bit column or would collide with another department's numbers.
    static int BillIdentity(const QString& departmentCode, int counter, QString* error);

signals:
    void billStateChanged(); // a bill was opened or closed, or the header changed state
    void billJoined(int id); // a new bill was saved into the table's bill stored meanwhile

private:
    void installHeaderRules();
    void installLineRules();
    // `fresh`: the bill was numbered just now, so nothing can be stored for it yet.
    bool openLines(int id, bool fresh = false);
    bool priceLine(int productId, QString* error);
    void refuse(const QString& text) const;

    TZelvoriDB* db_;
    bool applyingRules_ = false;
    bool newBill_ = false; // the header on screen was never stored
    bool startedHere_ = false;
};

} // namespace pos
