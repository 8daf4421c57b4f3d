/*
 * Keeps the lines of two bills in memory and writes product moves between them later. load reads
 * product names, then both sides' lines. move shifts quantity between the in-memory sides and
 * records a Step. apply replays the Steps in one unit of work, first creating the receiving bill
 * on a new table when a split was set; apply and discard both reload afterwards. Lines made by a
 * move take counters going down from -1, and replay maps these to the stored counters.
 */
#include "pos/ProductTransfer.h"

#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "pos/TableOperations.h"

#include <cmath>

namespace pos {

namespace {
// A remaining quantity below this counts as zero and its line is dropped, which absorbs
// floating-point leftovers of fractional moves.
constexpr double kProductTransferEpsilon = 1e-9;
}

ProductTransfer::ProductTransfer(TZelvoriDB& db, int fromBill, int toBill)
    : db_(db), bills_{fromBill, toBill} {}

void ProductTransfer::setNewTable(const QString& table, const QDate& businessDate,
                                  const QDateTime& now) {
    newTable_ = table.trimmed();
    businessDate_ = businessDate;
    now_ = now;
}

double ProductTransfer::total(Side side) const {
    // Without an INDORAN column, indexOf gives -1 and value(-1) yields an invalid variant, so the
    // discount counts as 0. For example, 2 × 10 with INDORAN 0.1 adds 18.
    const int discountAt = columns_.indexOf(QStringLiteral("INDORAN"));
    double sum = 0;
    for (const Line& line : lines_[side])
        sum += line.quantity * line.price * (1 - line.row.value(discountAt).toDouble());
    return sum;
}

bool ProductTransfer::readSide(Side side, QString* error) {
    lines_[side].clear();
    const StatementResult r = db_.exec(
        QStringLiteral("SELECT * FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID<>-1 ORDER BY COUNTER"),
        {bills_[side]});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    // An empty result may carry no column names, in which case the list from an earlier read is
    // kept.
    if (!r.columns.isEmpty())
        columns_ = r.columns;
    const int counterAt = r.columnIndex(QStringLiteral("COUNTER"));
    const int productAt = r.columnIndex(QStringLiteral("STOKID"));
    const int quantityAt = r.columnIndex(QStringLiteral("ADET"));
    const int priceAt = r.columnIndex(QStringLiteral("BIRIMFIYAT"));
    for (const QVariantList& row : r.rows) {
        Line line;
        line.counter = row.value(counterAt).toInt();
        line.product = row.value(productAt).toInt();
        // names_ must already be filled; load reads the names before either side.
        line.name = names_.value(line.product);
        line.quantity = row.value(quantityAt).toDouble();
        line.price = row.value(priceAt).toDouble();
        line.row = row;
        lines_[side].push_back(line);
    }
    return true;
}

bool ProductTransfer::load(QString* error) {
    steps_.clear();
    const StatementResult names = db_.exec(
        QStringLiteral("SELECT STOKID,ADI FROM STOK WHERE STOKID IN (SELECT STOKID FROM ADSSATIR "
                       "WHERE FISCOUNTER=? OR FISCOUNTER=?)"),
        {bills_[From], bills_[To]});
    if (!names.ok) {
        *error = names.error;
        return false;
    }
    names_.clear();
    for (const QVariantList& row : names.rows)
        names_.insert(row.value(0).toInt(), row.value(1).toString());
    // To is read only if From succeeded, so error holds the first failure.
    return readSide(From, error) && readSide(To, error);
}

bool ProductTransfer::move(Side side, int row, LineMoveKey key) {
    // Nothing moves for a row out of range or between a bill and itself.
    if (row < 0 || row >= lines_[side].size() || bills_[From] == bills_[To])
        return false;
    const Side to = side == From ? To : From;
    Line& source = lines_[side][row];
    const double amount = LineMoveAmount(source.quantity, key);
    if (amount == 0)
        return false;
    const int quantityAt = columns_.indexOf(QStringLiteral("ADET"));
    int received = 0;
    // The amount joins the first line on the other side with the same product that
    // SameLineButQuantity accepts. If there is none, a copy with the next negative counter is
    // appended.
    for (Line& other : lines_[to])
        if (other.product == source.product &&
            SameLineButQuantity(columns_, source.row, other.row)) {
            other.quantity += amount;
            other.row[quantityAt] = other.quantity;
            received = other.counter;
            break;
        }
    if (received == 0) {
        Line added = source;
        added.counter = nextTemporary_--;
        added.quantity = amount;
        added.row[quantityAt] = amount;
        added.row[columns_.indexOf(QStringLiteral("COUNTER"))] = added.counter;
        lines_[to].push_back(added);
        received = added.counter;
    }
    // The Step records the source counter, which may itself be negative, and the receiving
    // counter, for apply to resolve.
    steps_.push_back({source.counter, to, key, received});
    source.quantity -= amount;
    source.row[quantityAt] = source.quantity;
    if (std::fabs(source.quantity) < kProductTransferEpsilon)
        lines_[side].removeAt(row);
    return true;
}

bool ProductTransfer::apply(QString* error) {
    // With no pending steps nothing is written and nothing is reloaded.
    if (steps_.isEmpty())
        return true;
    // Lines made by a move get their stored numbers as the moves are replayed, one at a time
    // so that a later move of such a line finds it.
    QHash<int, int> stored;
    int target = bills_[To];
    const bool ok = RunInUnitOfWork(
        db_,
        [&](QString* failure) {
            QString department;
            // A bill is created only when a new table was set and the receiving bill is still 0.
            if (!newTable_.isEmpty() && target == 0) {
                // The table split: the new bill is made on the free table in the same unit.
                const StatementResult source =
                    db_.exec(QStringLiteral("SELECT DEPKODU FROM ADISYON WHERE FISCOUNTER=?"),
                             {bills_[From]});
                if (!LockOpenBills(db_, {bills_[From]}, failure) || !source.ok)
                    return false;
                department = source.value().toString();
                const QString number = FreeBillNumber(db_, department, newTable_, failure);
                if (number.isEmpty())
                    return false;
                // Any number other than the chosen table fails the whole unit with this message.
                if (number != newTable_) {
                    *failure = QStringLiteral("Lütfen Boş Bir Masa Seçiniz");
                    return false;
                }
                target = NewBillBeside(db_, bills_[From], number, businessDate_, now_, failure);
                if (target == 0 || !FollowTableState(db_, department, number, failure))
                    return false;
            }
            for (const Step& step : steps_) {
                // A negative line is looked up in stored; if its earlier move recorded nothing,
                // value gives 0 and the unit fails.
                const int line = step.line < 0 ? stored.value(step.line) : step.line;
                if (line == 0) {
                    *failure = QStringLiteral("Satır Bulunamadı.");
                    return false;
                }
                QList<int> received;
                const int to = step.to == From ? bills_[From] : target;
                if (!MoveLines(db_, bills_[From], target, {{line, to, step.key}}, &received,
                               failure))
                    return false;
                if (step.received < 0 && !received.isEmpty())
                    stored.insert(step.received, received.first());
            }
            return true;
        },
        error);
    if (!ok)
        return false;
    // To changes only after the unit succeeds, so a failed split leaves it 0 and keeps the pending
    // steps.
    bills_[To] = target;
    QString reload;
    // The reload clears steps_ and rereads both sides. Its error is ignored because the writes
    // have already succeeded.
    load(&reload);
    return true;
}

void ProductTransfer::discard() {
    QString error;
    // Dropping the moves is a reread: load clears steps_ and replaces both sides with the stored
    // lines.
    load(&error);
}

} // namespace pos
