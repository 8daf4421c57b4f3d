/*
 * Turns comma lists of codes into SQL conditions with bound parameters, and lets the user tick
 * codes in a check-list. codeList splits a list into trimmed codes, and joinCodes builds the
 * ",A,B," form back from them. pickCodes runs a query, ticks the rows whose first word is a
 * current code, and returns the chosen codes in that form. The filter functions append their
 * values to the caller's params in the order their "?" marks appear, so the condition must be
 * placed where those params are bound.
 */
#include "core/BranchFilters.h"

#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"

namespace pos {

namespace {

// Blank and empty entries drop out: " A, ,B," gives ["A","B"].
QStringList codeList(const QString& codes) {
    QStringList list;
    for (const QString& code : codes.split(',', Qt::SkipEmptyParts)) {
        const QString c = code.trimmed();
        if (!c.isEmpty())
            list << c;
    }
    return list;
}

QString joinCodes(const QStringList& codes) {
    // An empty list gives an empty string rather than ",,", so an empty choice reads as no codes;
    // ["A","B"] gives ",A,B,".
    return codes.isEmpty() ? QString() : ',' + codes.join(',') + ',';
}

// The check-list over the first column of the rows; the code is the text before the first blank.
QString pickCodes(const QString& sql, const QVariantList& params, const QString& current) {
    QStringList items;
    if (auto set = OpenQuery(sql, params)) {
        for (int row = 0; row < set->recordCount(); ++row)
            items << set->valueAt(row, 0).toString();
    }
    QStringList ticked;
    const QStringList currentCodes = codeList(current);
    // An item "01 Merkez" is ticked when "01" is one of the current codes.
    for (const QString& item : items) {
        if (currentCodes.contains(item.section(' ', 0, 0)))
            ticked << item;
    }
    const auto chosen =
        DialogService::instance().pickFromList(QStringLiteral("Liste"), items, ticked);
    // Cancel returns the text exactly as it came in, not rebuilt by joinCodes.
    if (!chosen)
        return current;
    QStringList codes;
    for (const QString& item : *chosen)
        codes << item.section(' ', 0, 0);
    return joinCodes(codes);
}

} // namespace

QString BranchCodeFilter(const QString& codes, QVariantList& params) {
    const QStringList list = codeList(codes);
    if (list.isEmpty())
        return QStringLiteral(" 1=1 ");
    QStringList marks;
    for (const QString& code : list) {
        marks << QStringLiteral("?");
        params << code;
    }
    return " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (" + marks.join(',') +
           ") )) ";
}

QString LikeListFilter(const QString& codes, const QString& column, QVariantList& params) {
    const QStringList list = codeList(codes);
    if (list.isEmpty())
        return {};
    if (!IsPlainIdentifier(column)) {
        // A branch list that cannot be applied shows nothing rather than every branch.
        LogError(QStringLiteral("Şube filtresi uygulanamadı: geçersiz alan adı ") + column);
        return QStringLiteral(" 1=0 ");
    }
    QStringList terms;
    for (const QString& code : list) {
        // The column name goes into the SQL text itself, which is why it must pass the identifier
        // check above.
        terms << '(' + column + " LIKE ?)";
        // Wrapping the code in commas keeps code "1" from matching ",12,".
        params << QStringLiteral("%,") + code + QStringLiteral(",%");
    }
    // Rows whose list is null or empty also pass, as rows not tied to any branch.
    return terms.join(QStringLiteral(" OR ")) + QStringLiteral(" OR ") + " COALESCE(" + column +
           ",'')=''";
}

QString PickBranches(const QString& current) {
    const QString userCodes = LoginContext::current().BranchCodes;
    QVariantList params;
    QString sql = QStringLiteral("SELECT SUBEKODU || ' ' || COALESCE(SUBEADI,'') FROM SUBELER");
    // A user without branch codes sees every branch.
    if (!codeList(userCodes).isEmpty()) {
        // The LIKE is reversed: the user's bound ",A,B," list must contain ",SUBEKODU,".
        sql += QStringLiteral(" WHERE ? LIKE '%,' || SUBEKODU || ',%'");
        params << joinCodes(codeList(userCodes));
    }
    return pickCodes(sql + QStringLiteral(" ORDER BY SUBEKODU"), params, current);
}

QString PickFromList(const QString& sql, const QString& current) {
    // Blanks are removed and a leading comma is added, so "A, B" becomes ",A,B" before the codes
    // are ticked.
    QString normalised = current;
    normalised.remove(' ');
    if (!normalised.startsWith(','))
        normalised.prepend(',');
    return pickCodes(sql, {}, normalised);
}

} // namespace pos
