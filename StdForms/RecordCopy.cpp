/*
 * Duplicates the current row of a TDDSet into a newly appended row, deciding field by field
 * through IsCopiedField which values to carry over.
 */
#include "StdForms/RecordCopy.h"

#include "core/TDDSet.h"
#include "core/schema/Catalogue.h"

#include <QVariantList>

namespace pos {

namespace {

// Fields past the 256th are neither read nor copied; they stay as append() left them.
constexpr int kMostFieldsCopied = 256;

} // namespace

bool IsCopiedField(const TDDSet& set, int index, const QStringList& notCopied) {
    // An index outside the field list gives an empty name, which is never copied; names are
    // compared upper-cased.
    const QString name = set.fieldNames().value(index).toUpper();
    if (name.isEmpty() || notCopied.contains(name, Qt::CaseInsensitive))
        return false;
    if (name == QLatin1String("ID") || name.contains(QLatin1String("OTOID")))
        return false;
    // Identity columns are numbered by the database.
    const TableDef* table =
        Catalogue::instance().table(set.TableNameFind().remove('[').remove(']'));
    if (table && table->isIdentity(name))
        return false;
    // Example: "STOKID" as field 0 is skipped as the key, the same name at field 3 is copied.
    return !(index == 0 && name.contains(QLatin1String("ID")));
}

bool CopyCurrentRecord(TDDSet& set, const QStringList& notCopied) {
    if (!set.isActive() || set.recNo() < 0)
        return false;
    const int fields = qMin(set.fieldCount(), kMostFieldsCopied);
    const int source = set.recNo();
    // The values are read before append(), since afterwards the current record is the new one.
    QVariantList values;
    for (int i = 0; i < fields; ++i)
        values << set.valueAt(source, i);
    if (!set.append())
        return false;
    const QStringList names = set.fieldNames();
    for (int i = 0; i < fields; ++i) {
        if (values[i].isNull() || !IsCopiedField(set, i, notCopied))
            continue;
        if (!set.setValue(names[i], values[i])) {
            set.cancel(); // no half-copied record stays behind; lastError() still tells why
            return false;
        }
    }
    return true;
}

} // namespace pos
