/*
 * Reads the discount definitions of INDTANIM, keeps those whose days, times, department and payer
 * columns fit a payer, and writes the resulting rate and definition numbers onto the lines of the
 * open bill. DiscountOfGroup combines the fitting definitions of one revenue group: the first
 * priority definition is multiplied with the compounded cumulative ones. ApplyDiscountDefinitions
 * looks up each product's current revenue group in one query and caches one GroupDiscount per
 * group. It lets a hand-chosen definition fill in where nothing was given, and posts only the
 * lines that change, with PosState::ComplimentaryInProgress raised meanwhile.
 */
#include "settlement/DiscountDefinitions.h"

#include "auth/Login.h"
#include "core/SqlDialect.h"
#include "core/TDDSet.h"
#include "core/TZelvoriDB.h"
#include "platform/DialogService.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace pos {

namespace {

// A blank or null column is unset rather than an invalid day, and a value that does not parse also
// counts as unset.
std::optional<QDate> dayOf(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    const QDate d = SqlDialect::toDate(v);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> timeOf(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    const QTime t = SqlDialect::toDateTime(v).time();
    if (!t.isValid())
        return std::nullopt;
    // Milliseconds are dropped so that comparisons with the bill's opening time, which is also cut
    // to seconds, work on whole seconds.
    return QTime(t.hour(), t.minute(), t.second());
}

std::optional<int> countOf(const QVariant& v) {
    // 0 is what a blank number field becomes: it asks for no particular count.
    if (v.isNull() || v.toInt() == 0)
        return std::nullopt;
    return v.toInt();
}

// An empty list meets every code; otherwise the code must be one of its items.
bool listMeets(const QString& list, const QString& code) {
    return CodeInList(code, list);
}

// A group list names groups: an empty one, or an empty group, meets nothing.
bool groupListHolds(const QString& list, const QString& group) {
    if (group.trimmed().isEmpty() || list.trimmed().isEmpty())
        return false;
    return CodeInList(group, list);
}

// Lower priority comes first, then the higher rate, then the lower id, which makes the order total
// and repeatable; e.g. at equal priority a 20 percent definition comes before a 10 percent one.
bool byPriorityThenRate(const DiscountDefinition* a, const DiscountDefinition* b) {
    if (a->priority != b->priority)
        return a->priority < b->priority;
    if (a->rate != b->rate)
        return a->rate > b->rate;
    return a->id < b->id;
}

} // namespace

std::optional<std::vector<DiscountDefinition>> ReadDiscountDefinitions(TZelvoriDB& db) {
    const StatementResult r = db.exec(QStringLiteral(
        "SELECT INDID,INDADI,INDORAN,ONCELIGI,BASTARIH,SONTARIH,SAAT1,SAAT2,DEPART,URUNGRUBU,"
        "MISGRUBU,REZGRUBU,ACENTA,KAYNAK,GELISS,MINGELISS,POSIND FROM INDTANIM ORDER BY INDID"));
    if (!r.ok)
        return std::nullopt;
    std::vector<DiscountDefinition> list;
    list.reserve(r.rows.size());
    for (const QVariantList& row : r.rows) {
        DiscountDefinition d;
        // Columns are read by position, so this order must follow the SELECT list.
        d.id = row[0].toInt();
        d.name = row[1].toString();
        d.rate = row[2].toDouble();
        d.priority = row[3].toInt();
        d.firstDay = dayOf(row[4]);
        d.lastDay = dayOf(row[5]);
        d.firstTime = timeOf(row[6]);
        d.lastTime = timeOf(row[7]);
        d.departments = row[8].toString();
        d.revenueGroups = row[9].toString();
        d.guestGroups = row[10].toString();
        d.reservationGroups = row[11].toString();
        d.agencies = row[12].toString();
        d.sources = row[13].toString();
        d.visits = countOf(row[14]);
        d.minVisits = countOf(row[15]);
        // Any nonzero POSIND marks a definition that is offered for a hand choice.
        d.manual = row[16].toInt() != 0;
        list.push_back(d);
    }
    return list;
}

bool DiscountDefinitionMeets(const DiscountDefinition& d, const PayerDiscountContext& payer) {
    const QDate day = payer.billDate;
    // When a day limit is set, a bill without a valid date fails it; both ends are inclusive.
    if (d.firstDay && !(day.isValid() && *d.firstDay <= day))
        return false;
    if (d.lastDay && !(day.isValid() && *d.lastDay >= day))
        return false;
    const QTime opened = payer.opened.time();
    const QTime at =
        opened.isValid() ? QTime(opened.hour(), opened.minute(), opened.second()) : QTime();
    if (d.firstTime && !(at.isValid() && *d.firstTime <= at))
        return false;
    if (d.lastTime && !(at.isValid() && *d.lastTime >= at))
        return false;
    if (!listMeets(d.departments, payer.department) ||
        !listMeets(d.guestGroups, payer.guestGroup) ||
        !listMeets(d.reservationGroups, payer.reservationGroup) ||
        !listMeets(d.agencies, payer.agency) || !listMeets(d.sources, payer.source))
        return false;
    // visits asks for an exact visit count and minVisits for a lower bound; an unset one meets
    // every payer.
    if (d.visits && *d.visits != payer.visits)
        return false;
    if (d.minVisits && payer.visits < *d.minVisits)
        return false;
    return true;
}

GroupDiscount DiscountOfGroup(const std::vector<DiscountDefinition>& met, const QString& group) {
    std::vector<const DiscountDefinition*> of;
    for (const DiscountDefinition& d : met)
        if (groupListHolds(d.revenueGroups, group))
            of.push_back(&d);
    std::sort(of.begin(), of.end(), byPriorityThenRate);
    double first = 0;
    QString firstId;
    double cumulative = 0;
    QString cumulativeIds;
    for (const DiscountDefinition* d : of) {
        // Only the first priority definition in sorted order counts; any later one with a nonzero
        // priority is skipped.
        if (d->priority != 0) {
            if (firstId.isEmpty()) {
                first = d->rate / 100;
                firstId = QString::number(d->id);
            }
            continue;
        }
        // e.g. 10 then 20 percent: 1-90*1/100 = 0.1, then 1-80*0.9/100 = 0.28, which is 28 percent
        // combined.
        cumulative = 1 - (100 - d->rate) * (1 - cumulative) / 100; // discounts compound
        cumulativeIds += QString::number(d->id) + QLatin1Char('#');
    }
    GroupDiscount g;
    // A priority rate of 0.1 with a cumulative 0.28 gives 1-0.9*0.72 = 0.352; with neither, the
    // rate is 0.
    g.rate = 1 - (1 - first) * (1 - cumulative);
    // Rounding residue near zero is forced to exactly 0, so the caller can test it with ==.
    if (std::fabs(g.rate) < 1e-12)
        g.rate = 0;
    // The text starts with the priority definition's number (empty when there is none) and '#';
    // e.g. "3#5#7#", or "#" alone when nothing applied.
    g.ids = firstId + QLatin1Char('#') + cumulativeIds;
    return g;
}

std::vector<DiscountDefinition> ManualDiscountDefinitions(TZelvoriDB& db,
                                                          const QString& department) {
    std::vector<DiscountDefinition> offered;
    const auto all = ReadDiscountDefinitions(db);
    if (!all)
        return offered;
    // Unlike the automatic match, an empty DEPART list offers the definition to no department.
    for (const DiscountDefinition& d : *all)
        if (d.manual && groupListHolds(d.departments, department))
            offered.push_back(d);
    return offered;
}

bool ApplyDiscountDefinitions(TFDM& fdm, const PayerDiscountContext& payer, QString* error) {
    TZelvoriDB& db = fdm.database();
    const auto all = ReadDiscountDefinitions(db);
    // When the definitions cannot be read, no line is changed.
    if (!all) {
        *error = QStringLiteral("İndirim tanımları okunamadı.");
        return false;
    }
    std::vector<DiscountDefinition> met;
    for (const DiscountDefinition& d : *all)
        if (DiscountDefinitionMeets(d, payer))
            met.push_back(d);

    TDDSet& lines = fdm.tAdsSatir;
    const int productColumn = lines.fieldIndex(QStringLiteral("STOKID"));
    const int happyColumn = lines.fieldIndex(QStringLiteral("HHOUR"));
    const int groupColumn = lines.fieldIndex(QStringLiteral("GGRUP"));
    const int rateColumn = lines.fieldIndex(QStringLiteral("INDORAN"));
    const int idsColumn = lines.fieldIndex(QStringLiteral("INDID"));

    // The products' revenue groups as they are now, in one statement.
    QHash<int, QString> groupOf;
    {
        // A set removes duplicate products, so the IN list gets one mark per product; ids of 0 or
        // below are left out.
        QSet<int> ids;
        for (int row = 0; row < lines.recordCount(); ++row)
            if (const int id = lines.valueAt(row, productColumn).toInt(); id > 0)
                ids.insert(id);
        if (!ids.isEmpty()) {
            QStringList marks;
            QVariantList params;
            for (int id : ids) {
                marks << QStringLiteral("?");
                params << id;
            }
            const StatementResult r =
                db.exec(QStringLiteral("SELECT STOKID,GGRUP FROM STOK WHERE STOKID IN (") +
                            marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        params);
            // A failed lookup stops here, before any line is touched.
            if (!r.ok) {
                *error = r.error;
                return false;
            }
            for (const QVariantList& row : r.rows)
                groupOf.insert(row[0].toInt(), row[1].toString());
        }
    }

    // The hand-chosen definition counts only where the definitions gave nothing.
    const int chosen = fdm.tAdisyon.value(QStringLiteral("SECINDID")).toInt();
    std::optional<DiscountDefinition> manual;
    QHash<QString, GroupDiscount> byGroup;
    bool definitionsGave = false;
    std::vector<std::pair<int, GroupDiscount>> wanted;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int product = lines.valueAt(row, productColumn).toInt();
        // A product that is missing from STOK keeps the group stored on its line.
        const QString group = groupOf.contains(product)
                                  ? groupOf.value(product)
                                  : lines.valueAt(row, groupColumn).toString();
        GroupDiscount g;
        // Happy-hour lines keep an empty GroupDiscount, which clears any earlier discount on them.
        if (lines.valueAt(row, happyColumn).toInt() == 0) {
            auto found = byGroup.find(group);
            // Each group's discount is computed once and then reused from byGroup.
            if (found == byGroup.end())
                found = byGroup.insert(group, DiscountOfGroup(met, group));
            g = *found;
            // A zero rate also resets the ids text, so a line with no discount stores an empty
            // INDID rather than "#".
            if (g.rate == 0)
                g = {};
            else
                definitionsGave = true;
        }
        wanted.push_back({row, g});
    }
    if (chosen != 0) {
        // When the definitions gave anything, they win: the hand choice is cleared from the header
        // and a notice is shown.
        if (definitionsGave) {
            ShowBigMessage(QStringLiteral("Manual İndirim Uygulanmaz Rezervasyondan Gelen "
                                          "Kullanılacak..."),
                           false, 20, QStringLiteral("red"));
            fdm.tAdisyon.setValue(QStringLiteral("SECINDID"), 0);
        } else {
            // A chosen id that matches no definition leaves manual unset, so nothing is replaced.
            for (const DiscountDefinition& d : *all)
                if (d.id == chosen)
                    manual = d;
        }
    }
    if (manual) {
        for (auto& [row, g] : wanted) {
            const int product = lines.valueAt(row, productColumn).toInt();
            const QString group = groupOf.contains(product)
                                      ? groupOf.value(product)
                                      : lines.valueAt(row, groupColumn).toString();
            // The hand-chosen rate replaces the empty result only on lines that are not happy-hour
            // and whose revenue group its list holds; ids become e.g. "12#".
            if (lines.valueAt(row, happyColumn).toInt() == 0 &&
                groupListHolds(manual->revenueGroups, group) && manual->rate != 0)
                g = {manual->rate / 100, QString::number(manual->id) + QLatin1Char('#')};
        }
    }

    // Printed lines too: the payer's discount belongs to the whole bill.
    PosState& state = PosState::current();
    // The flag's previous value is kept and put back after the writes.
    const bool before = state.ComplimentaryInProgress;
    state.ComplimentaryInProgress = true;
    const int current = lines.recNo();
    bool failed = false;
    for (const auto& [row, g] : wanted) {
        const int product = lines.valueAt(row, productColumn).toInt();
        const QVariant group = groupOf.contains(product) ? QVariant(groupOf.value(product))
                                                         : lines.valueAt(row, groupColumn);
        // A line whose rate, ids and group already match is skipped, so an unchanged bill is not
        // rewritten.
        const bool same = std::fabs(lines.valueAt(row, rateColumn).toDouble() - g.rate) < 1e-12 &&
                          lines.valueAt(row, idsColumn).toString() == g.ids &&
                          lines.valueAt(row, groupColumn).toString() == group.toString();
        if (same)
            continue;
        // The line must be the current record before setValue; the original record is restored at
        // the end.
        lines.setRecNo(row);
        if (!lines.setValue(QStringLiteral("GGRUP"), group) ||
            !lines.setValue(QStringLiteral("INDORAN"), g.rate) ||
            !lines.setValue(QStringLiteral("INDID"), g.ids) || !lines.post()) {
            *error = lines.lastError();
            // The pending edit is cancelled and the loop stops; lines that were posted earlier
            // stay written.
            lines.cancel();
            failed = true;
            break;
        }
    }
    // The flag and the current record are restored after both success and failure.
    state.ComplimentaryInProgress = before;
    lines.setRecNo(current);
    return !failed;
}

} // namespace pos
