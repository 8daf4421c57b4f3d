/*
 * Applies corrections to lines already on the open bill: complimentary items, returns, and
 * cancellation or waste. Each public operation first checks the current line through currentLine,
 * then edits, posts or appends rows in the lines dataset tAdsSatir, and ends in finish, which
 * recomputes the totals and saves the bill. Returns and cancellations also pass a check built by
 * NothingTakenBackTwice to the save. While the rows are written, CorrectionInProgress holds
 * PosState's ComplimentaryInProgress flag on. On any refusal the reason is shown in a big red
 * message and false is returned.
 */
#include "pos/LineCorrections.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "core/TDDSet.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

#include <QSet>
#include <cmath>

namespace pos {

namespace {

// Tolerance for comparing double quantities, so that values such as 2.9999999999 still count as 3.
constexpr double kEpsilon = 1e-9;

void refuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

// Seconds of the day of "HH:MM"; -1 when it is no time ("24:00" is the end of the day).
int secondsOf(const QString& text) {
    // Text without exactly one colon, such as "8" or "08:30:00", gives -1.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return -1;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts[0].toInt(&hoursOk);
    const int minutes = parts[1].toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || hours > 24 || minutes < 0 || minutes > 59)
        return -1;
    // For example, "08:30" gives (8*60+30)*60 = 30600, and "24:00" gives 86400.
    return (hours * 60 + minutes) * 60;
}

// Keeps printed lines changeable while a correction writes them.
class CorrectionInProgress {
public:
    // The flag's earlier value is saved and restored rather than reset to false. A nested guard,
    // such as the one in finish inside GiveComplimentary, therefore leaves the outer guard's flag
    // on.
    CorrectionInProgress() : before_(PosState::current().ComplimentaryInProgress) {
        PosState::current().ComplimentaryInProgress = true;
    }
    ~CorrectionInProgress() { PosState::current().ComplimentaryInProgress = before_; }

private:
    bool before_;
};

// The check a return or cancellation saves under, made once its lines are added: with the
// lines of the product other terminals stored meanwhile (rows this working copy does not hold),
// the bill may not take back more of it than it sold. Waste lines do not count.
TFDM::StoredBillCheck NothingTakenBackTwice(const TDDSet& lines, int product) {
    // The sums are taken when the check is built, after the correction's rows are added. Both the
    // held keys and the non-waste net quantity of the product in this working copy are captured by
    // value.
    const int productColumn = lines.fieldIndex(QStringLiteral("STOKID"));
    const int quantityColumn = lines.fieldIndex(QStringLiteral("ADET"));
    const int wasteColumn = lines.fieldIndex(QStringLiteral("ZAYII"));
    const int keyColumn = lines.fieldIndex(QStringLiteral("COUNTER"));
    QSet<int> held;
    double net = 0;
    for (int row = 0; row < lines.recordCount(); ++row) {
        held.insert(lines.valueAt(row, keyColumn).toInt());
        if (lines.valueAt(row, productColumn).toInt() == product &&
            lines.valueAt(row, wasteColumn).toInt() == 0)
            net += lines.valueAt(row, quantityColumn).toDouble();
    }
    // When the check runs, it adds the stored non-waste rows of the product whose COUNTER is not
    // held here. A query failure returns the query's error text, and an empty string lets the save
    // go on.
    return [product, held, net](TZelvoriDB& db, int bill) -> QString {
        const StatementResult r =
            db.exec(QStringLiteral("SELECT COUNTER,ADET FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                   "STOKID=? AND COALESCE(ZAYII,0)=0"),
                    {bill, product});
        if (!r.ok)
            return r.error;
        double total = net;
        for (const QVariantList& row : r.rows)
            if (!held.contains(row[0].toInt()))
                total += row[1].toDouble();
        // For example, the working copy holds +2 and -1, so net is 1. Another terminal stored a
        // row of -2 that is not held, so the total is -1 and the save is refused.
        if (total < -kEpsilon)
            return QStringLiteral("Bu Ürün Başka Bir Terminalde İade / İptal Edildi; "
                                  "Iade Adedi Ürün Adedinden Fazla Olamaz");
        return {};
    };
}

} // namespace

bool LineCorrections::InComplimentaryHours(const QString& window, const QTime& now) {
    // The start is read from characters 0 to 4 and the end from characters 6 to 10, so
    // "22:00-02:00" gives start 79200 and end 7200.
    const int start = secondsOf(window.mid(0, 5));
    const int end = secondsOf(window.mid(6, 5));
    if (start < 0 || end < 0 || !now.isValid())
        return false;
    const int t = now.msecsSinceStartOfDay() / 1000;
    const int last = end + 59; // the end minute belongs to the window
    if (start <= end)
        return t >= start && t <= last;
    // With "22:00-02:00", last is 7259, so 01:30 (t = 5400) is inside the window and 12:00 is
    // outside it.
    return t >= start || t <= last; // past midnight
}

bool LineCorrections::currentLine() {
    // Without an open bill, false is returned and no message is shown here.
    if (!fdm_.hasBill() || !fdm_.CheckBillOpen())
        return false;
    TDDSet& lines = fdm_.tAdsSatir;
    if (!lines.isActive() || lines.isEmpty() || lines.recNo() < 0 ||
        lines.value(QStringLiteral("STOKID")).toInt() <= 0) {
        refuse(QStringLiteral("Adisyonda Satır Seçili Değil."));
        return false;
    }
    return true;
}

// The rows are removed only after a failed save, and only when firstNewRow is 0 or above. With the
// default of -1, the changes stay in the working copy.
bool LineCorrections::finish(int firstNewRow, const TFDM::StoredBillCheck& checkStored) {
    fdm_.RecomputeBillTotals();
    QString error;
    if (fdm_.SaveBill(&error, checkStored))
        return true;
    if (!error.isEmpty())
        refuse(error);
    // Nothing of the correction stays in the working copy to be saved later.
    if (firstNewRow >= 0) {
        TDDSet& lines = fdm_.tAdsSatir;
        CorrectionInProgress correcting;
        // Rows are removed from the end, so the earlier rows keep their indexes. The guard keeps
        // the removal permitted on printed rows.
        while (lines.recordCount() > firstNewRow) {
            lines.setRecNo(lines.recordCount() - 1);
            lines.remove();
        }
        fdm_.RecomputeBillTotals();
    }
    return false;
}

bool LineCorrections::ComplimentaryAllowed() {
    // The password is asked first. The line, the department's hours and the price are checked
    // next, and the confirmation comes last.
    if (!AskOperationPassword(QStringLiteral("Adisyon Ikram Sifresi")) || !currentLine())
        return false;
    const QString hours = ComplimentaryHours(LoginContext::current().DepartmentName);
    if (!InComplimentaryHours(hours, Clock::currentDateTime().time())) {
        refuse(QStringLiteral("Happy Hour Saatleri Değil !"));
        return false;
    }
    if (fdm_.tAdsSatir.value(QStringLiteral("BIRIMFIYAT")).toDouble() <= 0) {
        refuse(QStringLiteral("Bu Ürün İkram Edilemez!"));
        return false;
    }
    return Confirm(QStringLiteral("Bu ürünün fiyatı sıfırlanacaktır, Emin misiniz ? "));
}

bool LineCorrections::GiveComplimentary(double quantity) {
    if (!currentLine())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    const double sold = line.value(QStringLiteral("ADET")).toDouble();
    // The tolerance lets a typed 3 match a stored 2.9999999999.
    if (quantity > sold + kEpsilon) {
        refuse(QStringLiteral("İkram Edilecek Adet Toplam Adetten Fazla Olamaz!"));
        return false;
    }
    if (quantity < 0) {
        refuse(QStringLiteral("Negatif İkram Yapılamaz"));
        return false;
    }
    // A quantity of zero is refused without a message.
    if (quantity < kEpsilon)
        return false; // nothing given
    CorrectionInProgress correcting;
    const QString note = QStringLiteral("IKRAM");
    // When the whole quantity is given, the line is changed in place and no new row is added.
    if (std::fabs(quantity - sold) < kEpsilon) {
        if (!line.setValue(QStringLiteral("BIRIMFIYAT"), 0) ||
            !line.setValue(QStringLiteral("ACIKLAMA"), note) || !line.post()) {
            refuse(line.lastError());
            line.cancel();
            return false;
        }
        return finish();
    }
    // These are read before NewLine, because the current record afterwards is the new row. putBack
    // relies on this when it returns to the saved row.
    const QVariant product = line.value(QStringLiteral("STOKID"));
    const QVariant group = line.value(QStringLiteral("GGRUP"));
    const QVariant person = line.value(QStringLiteral("H"));
    // Fractions stay: 0.5 of 1.5 leaves 1.
    if (!line.setValue(QStringLiteral("ADET"), sold - quantity) || !line.post()) {
        refuse(line.lastError());
        line.cancel();
        return false;
    }
    // For example, with 3 sold and 1 given, this row now holds 2, and the new row holds 1 at price
    // 0.
    const int row = line.recNo();
    // Without the free line the part given back is put back, so nothing half is saved later.
    const auto putBack = [&] {
        line.setRecNo(row);
        if (!line.setValue(QStringLiteral("ADET"), sold) || !line.post())
            line.cancel();
    };
    if (!fdm_.NewLine(product.toInt())) {
        putBack();
        return false;
    }
    // The free line copies the group and person of the original line, and its HHOUR is set to 0.
    const bool set = line.setValue(QStringLiteral("ADET"), quantity) &&
                     line.setValue(QStringLiteral("BIRIMFIYAT"), 0) &&
                     line.setValue(QStringLiteral("HHOUR"), 0) &&
                     line.setValue(QStringLiteral("GGRUP"), group) &&
                     line.setValue(QStringLiteral("H"), person) &&
                     line.setValue(QStringLiteral("ACIKLAMA"), note) &&
                     line.setValue(QStringLiteral("SIP"), 1) &&
                     line.setValue(QStringLiteral("YAZ"), 1) && line.post();
    if (!set) {
        refuse(line.lastError());
        line.cancel();
        putBack();
        return false;
    }
    return finish();
}

bool LineCorrections::ReturnAllowed() {
    if (!HasPosRight(QStringLiteral("URUNIADE")))
        return false;
    if (fdm_.hasBill() &&
        IsClosedTableNumber(fdm_.tAdisyon.value(QStringLiteral("MASANO")).toString())) {
        refuse(QStringLiteral("Kapalı Adisyonda  İade Kullanılamaz"));
        return false;
    }
    return currentLine() && AskOperationPassword(QStringLiteral("İade İşlemi"));
}

bool LineCorrections::ReturnLine(double quantity) {
    if (!currentLine())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    if (quantity <= 0) {
        refuse(QStringLiteral("Iade Adedini Giriniz"));
        return false;
    }
    const int product = line.value(QStringLiteral("STOKID")).toInt();
    // What the bill sold of the product and what was already returned of it.
    const int productColumn = line.fieldIndex(QStringLiteral("STOKID"));
    const int quantityColumn = line.fieldIndex(QStringLiteral("ADET"));
    const int wasteColumn = line.fieldIndex(QStringLiteral("ZAYII"));
    double sold = 0;
    double returned = 0;
    // For example, if rows of 3 and 2 were sold and an earlier return of -2 was made, sold is 5
    // and returned is 2. A return of 3 then passes this check, but a return of 4 fails.
    for (int row = 0; row < line.recordCount(); ++row) {
        if (line.valueAt(row, productColumn).toInt() != product ||
            line.valueAt(row, wasteColumn).toInt() != 0)
            continue;
        const double q = line.valueAt(row, quantityColumn).toDouble();
        (q > 0 ? sold : returned) += std::fabs(q);
    }
    if (quantity > line.value(QStringLiteral("ADET")).toDouble() + kEpsilon ||
        returned + quantity > sold + kEpsilon) {
        refuse(QStringLiteral("Iade Adedi Ürün Adedinden Fazla Olamaz"));
        return false;
    }
    // The values are copied before NewLine moves the current record to the new row.
    const QVariantList copied = {
        line.value(QStringLiteral("BIRIMFIYAT")), line.value(QStringLiteral("GARSONKODU")),
        line.value(QStringLiteral("H")),          line.value(QStringLiteral("GGRUP")),
        line.value(QStringLiteral("INDORAN")),    line.value(QStringLiteral("INDID")),
        line.value(QStringLiteral("HHOUR"))};
    // This is the index the new row will take, so on a failed save finish removes exactly the
    // added counter-line.
    const int newRow = line.recordCount();
    CorrectionInProgress correcting;
    if (!fdm_.NewLine(product))
        return false;
    const bool set = line.setValue(QStringLiteral("ADET"), -quantity) &&
                     line.setValue(QStringLiteral("BIRIMFIYAT"), copied[0]) &&
                     line.setValue(QStringLiteral("GARSONKODU"), copied[1]) &&
                     line.setValue(QStringLiteral("H"), copied[2]) &&
                     line.setValue(QStringLiteral("GGRUP"), copied[3]) &&
                     line.setValue(QStringLiteral("INDORAN"), copied[4]) &&
                     line.setValue(QStringLiteral("INDID"), copied[5]) &&
                     line.setValue(QStringLiteral("HHOUR"), copied[6]) && line.post();
    if (!set) {
        refuse(line.lastError());
        line.cancel();
        return false;
    }
    // The check is built after the counter-line is posted, so its net already includes this
    // return.
    return finish(newRow, NothingTakenBackTwice(line, product));
}

bool LineCorrections::CancelAllowed() {
    return HasPosRight(QStringLiteral("SATIR IADE IPTAL")) && currentLine();
}

bool LineCorrections::CancelLine(double quantity, bool waste, const QString& reason) {
    if (!currentLine())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    // Only whole units can be cancelled. For example, an ADET of 2.5 gives 2, and 2.9999999999
    // gives 3.
    const double whole = std::floor(line.value(QStringLiteral("ADET")).toDouble() + kEpsilon);
    if (quantity < 1 || quantity > whole + kEpsilon) {
        refuse(QStringLiteral("Iade Adedi Ürün Adedinden Fazla Ya da Eksi / Sıfır Olamaz"));
        return false;
    }
    const int product = line.value(QStringLiteral("STOKID")).toInt();
    // Waste lines do not count: what was wasted cannot be cancelled again.
    const double left = CancellableQuantity(line, product, -1);
    if (left <= kEpsilon) {
        refuse(QStringLiteral("Satır Daha Önce İptal Edilmiş"));
        return false;
    }
    if (quantity > left + kEpsilon) {
        refuse(QStringLiteral("Iade Adedi Ürün Adedinden Fazla Ya da Eksi / Sıfır Olamaz"));
        return false;
    }
    const QVariantList copied = {
        line.value(QStringLiteral("BIRIMFIYAT")), line.value(QStringLiteral("INDORAN")),
        line.value(QStringLiteral("INDID")),      line.value(QStringLiteral("HHOUR")),
        line.value(QStringLiteral("GGRUP")),      line.value(QStringLiteral("H"))};
    const int newRow = line.recordCount();
    CorrectionInProgress correcting;
    // Each call appends one row for the product with the copied discount, happy-hour, group and
    // person values, the waste flag and the reason. On failure the error is shown and the edit is
    // cancelled.
    const auto add = [&](double q, const QVariant& price, bool wasted) {
        if (!fdm_.NewLine(product))
            return false;
        const bool set = line.setValue(QStringLiteral("ADET"), q) &&
                         line.setValue(QStringLiteral("BIRIMFIYAT"), price) &&
                         line.setValue(QStringLiteral("INDORAN"), copied[1]) &&
                         line.setValue(QStringLiteral("INDID"), copied[2]) &&
                         line.setValue(QStringLiteral("HHOUR"), copied[3]) &&
                         line.setValue(QStringLiteral("GGRUP"), copied[4]) &&
                         line.setValue(QStringLiteral("H"), copied[5]) &&
                         line.setValue(QStringLiteral("ZAYII"), wasted ? 1 : 0) &&
                         line.setValue(QStringLiteral("ACIKLAMA"), reason) && line.post();
        if (!set) {
            refuse(line.lastError());
            line.cancel();
        }
        return set;
    };
    // The counter-line removes the charge at the line's price. For waste, a second row of
    // +quantity at price 0 marked ZAYII records the goods as wasted.
    if (!add(-quantity, copied[0], false))
        return false;
    if (waste && !add(quantity, 0, true)) {
        // The counter-line alone would cancel what was meant as waste: it goes too.
        line.last();
        line.remove();
        return false;
    }
    // Both added rows come after newRow, so a failed save removes the pair together.
    return finish(newRow, NothingTakenBackTwice(line, product));
}

} // namespace pos
