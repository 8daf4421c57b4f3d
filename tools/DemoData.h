#pragma once

#include <QString>
#include <QStringList>

namespace pos {

// The demo restaurant's rows in a new SQLite database: departments and salons with placed
// tables, product groups and products with features and barcodes, revenue groups, currencies
// with today's rates, waiters with their PINs and cards in groups with rights, the user ADMIN,
// and a small hotel (rooms in house, guests, the cash and staff folios).
//
// Settings and waiter secrets are written the way the program writes them, so the hash key of
// the cards and PINs is the one the program reads from that database. No data module may be
// running: one is started on the file for the time of the call.
bool FillDemoData(const QString& databaseFile, QString* error);

// The demo's codes (system password, X and Z report codes) and example printers, as lines.
QStringList DemoCodeEntries();

// The demo waiters' log-in entries, as "code: entry" lines (for the set-up tool's output).
QStringList DemoWaiterEntries();

} // namespace pos
