#pragma once

#include "settlement/PayerLookup.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace pos {

class TFDM;
class TZelvoriDB;

// One row of INDTANIM as the engine reads it. Empty columns are unset: they meet every payer.
struct DiscountDefinition {
    int id = 0;
    QString name;
    double rate = 0;  // percent
    int priority = 0; // 0: cumulative; else a priority definition, lower first
    std::optional<QDate> firstDay, lastDay;
    std::optional<QTime> firstTime, lastTime;
    QString departments, revenueGroups, guestGroups, reservationGroups, agencies, sources;
    std::optional<int> visits, minVisits;
    bool manual = false; // POSIND
};

// Every definition, in INDID order; nullopt when they could not be read (the error reported).
std::optional<std::vector<DiscountDefinition>> ReadDiscountDefinitions(TZelvoriDB& db);

// Whether a definition's dates, times of day, department and payer columns meet the payer.
// Lists match as lists of codes ("1" never meets "10"); both time ends are inclusive.
bool DiscountDefinitionMeets(const DiscountDefinition& d, const PayerDiscountContext& payer);

// What the definitions give a revenue group: the rate as a fraction and the INDID text (the
// priority definition's number, "#", then each cumulative one's number and "#").
struct GroupDiscount {
    double rate = 0;
    QString ids;
};
GroupDiscount DiscountOfGroup(const std::vector<DiscountDefinition>& met, const QString& group);

// The discount definitions on the open bill's working copy after a payer lookup: every line's
// INDORAN and INDID are cleared and set again from the definitions its revenue group meets
// (happy-hour lines get none); a hand-chosen definition (SECINDID) applies only when the
// definitions gave nothing, else it is dropped with a notice. The caller recomputes the totals.
bool ApplyDiscountDefinitions(TFDM& fdm, const PayerDiscountContext& payer, QString* error);

// The definitions offered for a hand choice in a department (POSIND set, DEPART holding it).
std::vector<DiscountDefinition> ManualDiscountDefinitions(TZelvoriDB& db,
                                                          const QString& department);

} // namespace pos
