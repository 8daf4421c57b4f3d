#pragma once

class QSqlDatabase;

namespace pos {

// Registers TRFOLD on an opened SQLite connection (the same fold PostgreSQL's function does).
void RegisterSqliteFunctions(QSqlDatabase& db);

} // namespace pos
