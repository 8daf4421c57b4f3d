/*
 * Lower-cases text the Turkish way for search comparisons, and builds a PostgreSQL TRFOLD function
 * from the same two letter tables so both sides fold alike.
 */
#include "core/TurkishFold.h"

namespace pos {
namespace {
const QString kFrom = QStringLiteral("ÇĞİIıÖŞÜ");
// Each letter here replaces the one at the same index in kFrom.
const QString kTo = QStringLiteral("çğiiiöşü");
} // namespace

QString TurkishFold(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const auto at = kFrom.indexOf(c);
        if (at >= 0)
            c = kTo[at];
        else if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return out;
}

QString TurkishFoldPostgresFunction() {
    return QStringLiteral("CREATE OR REPLACE FUNCTION trfold(t text) RETURNS text "
                          "LANGUAGE sql IMMUTABLE STRICT AS "
                          "$fold$ SELECT lower(translate(t, '%1', '%2')) $fold$")
        .arg(kFrom, kTo);
}

} // namespace pos
