/*
 * Keeps a hand-chosen discount definition and its reason on the open bill's header (SECINDID,
 * INDSEBEP) and saves the bill, putting the old values back when the save fails. It also reads the
 * discount ids that the bill's lines carry, to decide whether a hand choice is offered and to name
 * the discounts applied.
 */
#include "settlement/ManualDiscount.h"

#include "pos/bill/TFDM.h"
#include "settlement/DiscountDefinitions.h"

#include <QStringList>

namespace pos {

namespace {

// A reason short enough to be a shrug is not a reason.
constexpr int kShortestReason = 6;

QString saveChoice(TFDM& fdm, int definition, const QString& reason) {
    TDDSet& header = fdm.tAdisyon;
    const QVariant oldId = header.value(QStringLiteral("SECINDID"));
    const QVariant oldReason = header.value(QStringLiteral("INDSEBEP"));
    QString error;
    // Both fields are set before SaveBill. If any step fails, the header goes back to the old
    // values, and the save's error takes precedence over the header's last error.
    if (header.setValue(QStringLiteral("SECINDID"), definition) &&
        header.setValue(QStringLiteral("INDSEBEP"), reason) && fdm.SaveBill(&error))
        return {};
    // The working copy goes back to what is stored.
    header.setValue(QStringLiteral("SECINDID"), oldId);
    header.setValue(QStringLiteral("INDSEBEP"), oldReason);
    return error.isEmpty() ? header.lastError() : error;
}

} // namespace

QString ChooseManualDiscount(TFDM& fdm, const DiscountDefinition& definition,
                             const QString& reason) {
    // The length is counted after trimming: "  ok  " has 2 characters and is refused. The trimmed
    // reason is the one stored.
    if (reason.trimmed().size() < kShortestReason)
        return QStringLiteral("İndirim Sebebini Yazınız \nLütfen En Az 6 Harf Giriniz");
    return saveChoice(fdm, definition.id, reason.trimmed());
}

QString DropManualDiscount(TFDM& fdm) {
    // Id 0 removes the choice, and the stored reason is written back unchanged.
    return saveChoice(fdm, 0, fdm.tAdisyon.value(QStringLiteral("INDSEBEP")).toString());
}

bool DefinitionsGaveDiscount(const TFDM& fdm) {
    // Once a definition is chosen by hand, the line discounts are not credited to the payer's
    // definitions. Otherwise any line with a non-empty INDID counts.
    if (fdm.tAdisyon.value(QStringLiteral("SECINDID")).toInt() != 0)
        return false;
    const TDDSet& lines = fdm.tAdsSatir;
    const int ids = lines.fieldIndex(QStringLiteral("INDID"));
    for (int row = 0; row < lines.recordCount(); ++row)
        if (!lines.valueAt(row, ids).toString().isEmpty())
            return true;
    return false;
}

QString DiscountNamesOfBill(TFDM& fdm) {
    const TDDSet& lines = fdm.tAdsSatir;
    const int column = lines.fieldIndex(QStringLiteral("INDID"));
    QList<int> ids;
    for (int row = 0; row < lines.recordCount(); ++row)
        for (const QString& id :
             lines.valueAt(row, column).toString().split(QLatin1Char('#'), Qt::SkipEmptyParts))
            if (const int n = id.toInt(); n != 0 && !ids.contains(n))
                ids << n;
    if (ids.isEmpty())
        return {};
    const auto all = ReadDiscountDefinitions(fdm.database());
    // A failed read of the definitions gives an empty string, the same as a bill without
    // discounts.
    if (!all)
        return {};
    QStringList names;
    // An id with no matching definition adds no name.
    for (int id : ids)
        for (const DiscountDefinition& d : *all)
            if (d.id == id)
                names << d.name;
    return names.join(QStringLiteral(", "));
}

} // namespace pos
