#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariantList>

namespace pos {

class TDDSet;

// The one locale every number is shown with: Turkish unless the program sets another, never
// the machine's, so a slip reads the same on every terminal. Process-wide; any thread may read.
QLocale FormatLocale();
void SetFormatLocale(const QLocale& locale);

// The value with thousands separators and the given decimals ("1.234,50"); a value that shows
// as zero carries no minus sign.
QString FormatNumber(double value, int decimals);
// Two decimals, no currency sign: slips and reports add "TL" where they need it.
QString FormatMoney(double value);

// The whole number nearest the value in Turkish words written together ("BinİkiYüzElli");
// empty for 0 or less.
QString NumberToWords(double value);
// Lira and kuruş in words for invoices: 1250.75 gives "BinİkiYüzElliTL-YetmişBeşKR".
QString AmountToWordsTL(double amount);

// The absolute value with its marker: " (B)" debit, " (A)" credit, " (-)" for exactly 0.
QString FormatBalance(int decimals, double value);
// The sum of the debit column minus the credit column over the where-clause ("WHERE ...",
// values bound), as FormatBalance with two decimals but a single blank for 0.
QString BalanceText(const QString& table, const QString& debitColumn, const QString& where,
                    const QString& creditColumn, const QVariantList& params = {});
// "Borç :... Alacak :... Bakiye :..." over every row of the dataset, which is opened when
// closed and closed again after; an empty credit field leaves the credit out. Empty when the
// dataset cannot be opened or lacks a field (reported through HandleError).
QString BalanceSummary(TDDSet& dataset, const QString& debitField, const QString& creditField);

// Rounded to the decimals (negative: tens, hundreds ...), halves to the even neighbour.
double RoundTo(int decimals, double value);

QDate FirstDayOfMonth(const QDate& date);
QDate FirstDayOfYear(const QDate& date);
QDate LastDayOfYear(const QDate& date);
QDate LastDayOfMonth(const QDate& date);
// Day from characters 1-2, month 4-5, year 7-10, whatever the separators; invalid otherwise.
QDate ParseDayMonthYear(const QString& text);

// An amount as typed or shown: the last "," or "." is the decimal mark, earlier ones group
// thousands ("1.234,50"). Empty text is 0. False (the value untouched) for anything that is no
// number.
bool ParseAmount(const QString& text, double* value);

// What a typed amount or quantity may be.
struct AmountLimits {
    double maximum = 0;    // the largest magnitude taken
    int decimals = 2;      // more decimals are refused; below 0: any number of decimals
    double smallest = 0;   // a magnitude below it, other than 0, is refused
    bool negative = false; // negative values are taken
    bool zero = true;      // 0 is taken
};
// Why the value breaks the limits, as a Turkish message naming the field ("Adet Sıfır
// Olamaz."); empty when it keeps them.
QString AmountRefusal(const QString& field, double value, const AmountLimits& limits);
// The same for typed text, which must read as a number (ParseAmount: empty text is 0); the
// value is set only when the text is taken.
QString AmountTextRefusal(const QString& field, const QString& text, const AmountLimits& limits,
                          double* value);

// The shortest text that reads back as the same number, with a full stop for SQL text.
QString FloatToDotText(double value);

} // namespace pos
