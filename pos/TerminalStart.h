#pragma once

#include <QString>

namespace pos {

class TFDM;

// The terminal's start-up when its working screen opens, in two halves around the login. The
// screen reads its settings first (they set the integration mode these steps follow).

// Before the login: the bill's currency rates back to 1, the shipped bill, slip and invoice
// designs where the site has none of its own, the bill tables' maintenance (told when it
// failed) and the default departments.
void PrepareTerminal();

// After the login: the products without a revenue group told, in hotel mode the cash and staff
// folios, the bill's rates of the day and the interim payment table marked as made.
void FinishTerminalStart(TFDM& fdm);

// The warning about products without a revenue group, or empty when there are none.
QString ProductsWithoutRevenueGroupMessage();

// The bill-table maintenance: the missing tables, columns and views, and the seed rows the bills
// need (the service product). Runs once while its marker is "0", or again on demand.
bool RunBillTableMaintenance(bool force);

// Outside hotel mode the day ends with the Z report, which moves the business date: when that
// date is behind today, asks whether to take the Z report now; true on yes.
bool AskForZReport();

} // namespace pos
