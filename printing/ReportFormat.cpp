/*
 * Implements the printf-like report formatting that FormatReport offers. FormatReport scans the
 * format once, parses each %-conversion into a ReportFormatSpec, takes the next value in order and
 * lets reportFormatValue render it; padding to the width is applied afterwards.
 */
#include "printing/ReportFormat.h"

#include "core/Formatting.h"

#include <QLocale>
#include <cmath>

namespace pos {

namespace {

struct ReportFormatSpec {
    bool left = false;
    int width = 0;
    // -1 means no precision was written; a bare "." sets it to 0.
    int precision = -1;
    QChar kind;
};

double reportFormatNumber(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Values that are not numbers, and NaN or infinite ones, count as 0.
    return ok && std::isfinite(number) ? number : 0.0;
}

// "-0" or "-0,00" would read as a debt of nothing.
QString reportFormatNoMinusZero(QString text, const QLocale& locale) {
    const QString minus = locale.negativeSign();
    if (!text.startsWith(minus))
        return text;
    // Any digit other than '0' keeps the sign: "-0,00" loses it, "-0,01" keeps it.
    for (const QChar c : text) {
        if (c.isDigit() && c != QLatin1Char('0'))
            return text;
    }
    return text.mid(minus.size());
}

QString reportFormatPlainNumber(double value, char format, int precision) {
    QLocale locale = FormatLocale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return reportFormatNoMinusZero(locale.toString(value, format, precision), locale);
}

QString reportFormatValue(const ReportFormatSpec& spec, const QVariant& value) {
    switch (spec.kind.toUpper().unicode()) {
    case 'S': {
        const QString text = value.toString();
        return spec.precision >= 0 ? text.left(spec.precision) : text;
    }
    case 'N':
        return FormatNumber(reportFormatNumber(value), spec.precision >= 0 ? spec.precision : 2);
    case 'F':
        return reportFormatPlainNumber(reportFormatNumber(value), 'f',
                                       spec.precision >= 0 ? spec.precision : 2);
    case 'G':
        // A precision of 0 also falls back to 15 significant digits.
        return reportFormatPlainNumber(reportFormatNumber(value), 'g',
                                       spec.precision > 0 ? spec.precision : 15);
    case 'D': {
        // The sign goes in front after the zero padding, so -7 with "%.3D" gives "-007".
        const qint64 whole = qint64(std::llround(reportFormatNumber(value)));
        QString digits = QString::number(whole < 0 ? -whole : whole);
        if (spec.precision > digits.size())
            digits = QString(spec.precision - digits.size(), QLatin1Char('0')) + digits;
        return whole < 0 ? FormatLocale().negativeSign() + digits : digits;
    }
    // Not reached from FormatReport, which accepts only the ten listed letters.
    default:
        return {};
    }
}

} // namespace

QString FormatReport(const QString& format, const QVariantList& values) {
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        // A '%' as the last character is copied as it stands.
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        ReportFormatSpec spec;
        qsizetype j = i + 1;
        if (format.at(j) == QLatin1Char('-')) {
            spec.left = true;
            ++j;
        }
        while (j < n && format.at(j).isDigit())
            spec.width = spec.width * 10 + format.at(j++).digitValue();
        if (j < n && format.at(j) == QLatin1Char('.')) {
            spec.precision = 0;
            ++j;
            while (j < n && format.at(j).isDigit())
                spec.precision = spec.precision * 10 + format.at(j++).digitValue();
        }
        // Only the '%' is copied and scanning resumes right after it, so the rest of the failed
        // spec is copied character by character and no value is used.
        if (j >= n || !QStringLiteral("SNFGDsnfgd").contains(format.at(j))) {
            // Not a conversion: the text stands as written.
            out += c;
            continue;
        }
        spec.kind = format.at(j);
        // A missing value is an invalid QVariant: empty text for S, 0 for the numeric kinds.
        const QVariant value = next < values.size() ? values.at(next) : QVariant();
        ++next;
        const QString text = reportFormatValue(spec, value);
        // Padding never cuts: "%-4S" with "ab" gives "ab  ", and a six-character value stays six
        // characters.
        if (text.size() >= spec.width)
            out += text;
        else if (spec.left)
            out += text.leftJustified(spec.width, QLatin1Char(' '));
        else
            out += text.rightJustified(spec.width, QLatin1Char(' '));
        // i moves to the conversion letter; the loop's ++i then steps past it.
        i = j;
    }
    return out;
}

} // namespace pos
