#pragma once

#include <QString>

namespace pos {

// Once-only schema steps, each behind a marker in CONFIG section "Guncelleme".
// Creates or replaces a view; `select` is portable SQL with [brackets].
void EnsureView(const QString& label, const QString& view, const QString& select, bool loud);
// Creates a trigger; `body` is the trigger's statements for each row in the engine's words,
// given per engine by the caller. events: "INSERT", "UPDATE", "DELETE", or "INSERT OR UPDATE".
void EnsureTrigger(const QString& label, const QString& suffix, const QString& table,
                   const QString& sqliteBody, const QString& postgresBody, const QString& events);

} // namespace pos
