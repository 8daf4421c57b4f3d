#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

// Lays values out by a report's format text, one conversion per value in order:
// "%[-][width][.precision]X" where X is
//   S  text; the precision cuts it ("%-14.14S"),
//   N  number with thousands separators, precision decimals, 2 when missing ("%13.2N"),
//   F  fixed number without separators ("%5.0F"),
//   G  the shortest form of the number ("%6G"),
//   D  whole number; the precision pads with zeros,
// and "%%" a percent sign. The width pads with blanks on the left, or on the right after "-";
// a longer value is never cut except by an S precision. Numbers use the formatting module's
// locale, and a value that shows as zero carries no minus sign. A missing value counts as
// empty text or 0; an unknown conversion is copied as it stands.
QString FormatReport(const QString& format, const QVariantList& values);

} // namespace pos
