#include "core/Formatting.h"

#include "core/AuditLog.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"

#include <QSignalBlocker>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace pos {

namespace {

struct LocaleSetting {
    std::mutex mutex;
    QLocale locale{QLocale::Turkish, QLocale::Turkey};
};

LocaleSetting& localeSetting() {
    static LocaleSetting setting;
    return setting;
}

// Halves to the even neighbour without the floating-point rounding mode: floor, the
// subtraction and the comparisons are exact for non-negative values below 2^52.
double RoundHalfEven(double value) {
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude >= 0x1p52)
        return value; // already a whole number
    const double below = std::floor(magnitude);
    const double fraction = magnitude - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    return std::copysign(rounded, value);
}

constexpr QStringView kUnits[] = {u"",    u"Bir",  u"İki",  u"Üç",    u"Dört",
                                  u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
constexpr QStringView kTens[] = {u"",     u"On",     u"Yirmi",  u"Otuz",   u"Kırk",
                                 u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};

// Words of a group of three digits; empty for 000.
QString groupWords(int group) {
    const int hundreds = group / 100;
    QString words;
    if (hundreds >= 2)
        words += kUnits[hundreds];
    if (hundreds >= 1)
        words += u"Yüz";
    words += kTens[group / 10 % 10];
    words += kUnits[group % 10];
    return words;
}

void appendGroup(QString& words, int group, QStringView scale) {
    if (group > 0) {
        words += groupWords(group);
        words += scale;
    }
}

// Equal to building from the units group upwards, written from the top down.
QString wholeNumberWords(std::uint64_t n) {
    const std::uint64_t trillions = n / 1000000000000;
    QString words;
    if (trillions > 0) {
        // Past 999 trillion the trillions are counted in words too ("BinTrilyon").
        words += trillions >= 1000 ? wholeNumberWords(trillions) : groupWords(int(trillions));
        words += u"Trilyon";
    }
    appendGroup(words, int(n / 1000000000 % 1000), u"Milyar");
    appendGroup(words, int(n / 1000000 % 1000), u"Milyon");
    const int thousands = int(n / 1000 % 1000);
    if (thousands == 1)
        words += u"Bin";
    else
        appendGroup(words, thousands, u"Bin");
    words += groupWords(int(n % 1000));
    return words;
}

bool hasNonZeroDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.digitValue() > 0; });
}

} // namespace

QLocale FormatLocale() {
    LocaleSetting& setting = localeSetting();
    const std::lock_guard lock(setting.mutex);
    return setting.locale;
}

void SetFormatLocale(const QLocale& locale) {
    LocaleSetting& setting = localeSetting();
    const std::lock_guard lock(setting.mutex);
    setting.locale = locale;
}

QString FormatNumber(double value, int decimals) {
    QLocale locale = FormatLocale();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', std::max(0, decimals));
    // "-0,00" would read as a debt of nothing.
    const QString minus = locale.negativeSign();
    if (text.startsWith(minus) && !hasNonZeroDigit(text))
        text.remove(0, minus.size());
    return text;
}

QString FormatMoney(double value) {
    return FormatNumber(value, 2);
}

QString NumberToWords(double value) {
    if (!(value > 0))
        return {};
    // Halves away from zero, as the whole-number format of the invoices did.
    const double whole = std::round(value);
    if (whole >= 1e18) // no amount comes near, and the groups would overflow
        return {};
    return wholeNumberWords(std::uint64_t(whole));
}

QString AmountToWordsTL(double amount) {
    double lira = std::trunc(amount);
    double kurus = RoundHalfEven((amount - lira) * 100);
    if (kurus == 100) {
        lira += 1;
        kurus = 0;
    }
    return NumberToWords(lira) + QStringLiteral("TL-") + NumberToWords(kurus) +
           QStringLiteral("KR");
}

QString FormatBalance(int decimals, double value) {
    const QString marker = value > 0   ? QStringLiteral(" (B)")
                           : value < 0 ? QStringLiteral(" (A)")
                                       : QStringLiteral(" (-)");
    return FormatNumber(std::abs(value), decimals) + marker;
}

QString BalanceText(const QString& table, const QString& debitColumn, const QString& where,
                    const QString& creditColumn, const QVariantList& params) {
    const double value = SumDifference(table, debitColumn, where, creditColumn, params);
    const QString marker = value > 0   ? QStringLiteral(" (B)")
                           : value < 0 ? QStringLiteral(" (A)")
                                       : QStringLiteral(" ");
    return FormatNumber(std::abs(value), 2) + marker;
}

QString BalanceSummary(TDDSet& dataset, const QString& debitField, const QString& creditField) {
    // Grids bound to the dataset must not redraw for the opening, reading and closing.
    const QSignalBlocker blocker(&dataset);
    const bool wasOpen = dataset.isActive();
    const QString commandText = dataset.commandText;
    const QVariantList parameters = dataset.parameters;
    if (!wasOpen && !dataset.open()) {
        HandleError(dataset.lastError() + ' ' + dataset.commandText);
        dataset.commandText = commandText;
        dataset.parameters = parameters;
        return {};
    }
    const int debitColumn = dataset.fieldIndex(debitField);
    const int creditColumn = creditField.isEmpty() ? -1 : dataset.fieldIndex(creditField);
    double debit = 0;
    double credit = 0;
    const bool fieldsFound = debitColumn >= 0 && (creditField.isEmpty() || creditColumn >= 0);
    if (fieldsFound) {
        // Rows are read in place: moving the cursor would post a pending edit, and the
        // current record stays current.
        for (int row = 0; row < dataset.recordCount(); ++row) {
            debit += dataset.valueAt(row, debitColumn).toDouble();
            if (creditColumn >= 0)
                credit += dataset.valueAt(row, creditColumn).toDouble();
        }
    }
    if (!wasOpen) {
        dataset.close();
        // Closing may clear the command text; leave the dataset as the caller had it.
        dataset.commandText = commandText;
        dataset.parameters = parameters;
    }
    if (!fieldsFound) {
        HandleError(QStringLiteral("Alan bulunamadı: ") + debitField + ' ' + creditField);
        return {};
    }
    return QStringLiteral("Borç :") + FormatMoney(debit) + QStringLiteral("  Alacak :") +
           FormatMoney(credit) + QStringLiteral("  Bakiye :") + FormatMoney(debit - credit);
}

double RoundTo(int decimals, double value) {
    // Powers of ten by multiplication are exact (to 10^22) in every rounding mode, which
    // std::pow is not; negative decimals divide, so 1250 to hundreds scales to exactly 12.5.
    const int digits = std::min(std::abs(decimals), 308);
    double factor = 1;
    for (int i = 0; i < digits; ++i)
        factor *= 10;
    const double scaled = decimals >= 0 ? value * factor : value / factor;
    if (!std::isfinite(scaled))
        return value;
    const double rounded = RoundHalfEven(scaled);
    return decimals >= 0 ? rounded / factor : rounded * factor;
}

QDate FirstDayOfMonth(const QDate& date) {
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QDate FirstDayOfYear(const QDate& date) {
    return date.isValid() ? QDate(date.year(), 1, 1) : QDate();
}

QDate LastDayOfYear(const QDate& date) {
    return date.isValid() ? QDate(date.year(), 12, 31) : QDate();
}

QDate LastDayOfMonth(const QDate& date) {
    return date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate();
}

QDate ParseDayMonthYear(const QString& text) {
    if (text.size() < 10)
        return {};
    bool dayOk = false;
    bool monthOk = false;
    bool yearOk = false;
    const int day = QStringView(text).mid(0, 2).toInt(&dayOk);
    const int month = QStringView(text).mid(3, 2).toInt(&monthOk);
    const int year = QStringView(text).mid(6, 4).toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk)
        return {};
    return QDate(year, month, day); // invalid for a day the month lacks
}

bool ParseAmount(const QString& text, double* value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    const qsizetype mark =
        std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.')));
    QString digits;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (i == mark)
                digits += QLatin1Char('.');
        } else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                   (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))) {
            digits += c;
        } else {
            return false;
        }
    }
    bool ok = false;
    const double parsed = digits.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

namespace {

// A limit as people write it: no trailing zeros after the decimal mark.
QString formattingLimitText(double value, int decimals) {
    QString text = FormatNumber(value, decimals);
    const QString mark = FormatLocale().decimalPoint();
    if (decimals > 0 && text.contains(mark)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(mark))
            text.chop(mark.size());
    }
    return text;
}

} // namespace

QString AmountRefusal(const QString& field, double value, const AmountLimits& limits) {
    if (!std::isfinite(value))
        return field + QStringLiteral(" Sayı Olmalıdır.");
    if (value < 0 && !limits.negative)
        return field + QStringLiteral(" Eksi Olamaz.");
    if (value == 0)
        return limits.zero ? QString() : field + QStringLiteral(" Sıfır Olamaz.");
    const double magnitude = std::fabs(value);
    const int shown = limits.decimals < 0 ? 6 : limits.decimals;
    if (magnitude > limits.maximum)
        return field + QStringLiteral(" En Fazla %1 Olabilir.")
                           .arg(formattingLimitText(limits.maximum, shown));
    if (magnitude < limits.smallest)
        return field + QStringLiteral(" En Az %1 Olabilir.")
                           .arg(formattingLimitText(limits.smallest, shown));
    if (limits.decimals < 0)
        return {};
    // Within a sensible maximum the scaled value is far below 2^52: the test is exact enough.
    const double scaled = magnitude * std::pow(10.0, limits.decimals);
    if (std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, scaled))
        return limits.decimals > 0
                   ? field +
                         QStringLiteral(" En Fazla %1 Ondalık Hane Alabilir.").arg(limits.decimals)
                   : field + QStringLiteral(" Tam Sayı Olmalıdır.");
    return {};
}

QString AmountTextRefusal(const QString& field, const QString& text, const AmountLimits& limits,
                          double* value) {
    double parsed = 0;
    if (!ParseAmount(text, &parsed))
        return field + QStringLiteral(" Sayı Olmalıdır: ") + text.trimmed();
    QString refusal = AmountRefusal(field, parsed, limits);
    if (refusal.isEmpty())
        *value = parsed;
    return refusal;
}

QString FloatToDotText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("NULL"); // no number to write; NULL keeps the statement valid
    if (value == 0)
        value = 0; // no "-0"
    // std::to_chars ignores every locale (never a decimal comma) and writes the shortest text
    // that reads back the same; plain digits in the range people write amounts in.
    const double magnitude = std::abs(value);
    const auto format = value == 0 || (magnitude >= 1e-5 && magnitude < 1e15)
                            ? std::chars_format::fixed
                            : std::chars_format::general;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace pos
