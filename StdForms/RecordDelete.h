#pragma once

#include <QList>
#include <QString>

namespace pos {

class TDDSet;
class TZelvoriDB;

// The question before a delete: the number of rows, a blank and the request.
QString DeleteQuestion(int rowCount);

enum class DeleteOutcome { Deleted, Declined, Failed };

// "Sil": asks the question, then deletes the rows (record numbers; none: the current record)
// together: a row that cannot go keeps every row. A row that other rows refer to is told by
// the related table's name; other failures by their message.
DeleteOutcome DeleteSelectedRecords(TDDSet& set, QList<int> rows);

// True while DeleteSelectedRecords deletes rows.
bool RecordsBeingDeleted();

// The message of a delete refused because of related rows.
QString RelatedRowsMessage(const QString& table);
// The referring table named by a foreign-key failure of PostgreSQL; empty for other errors.
QString ReferringTableInError(const QString& error);
// SQLite keeps no foreign keys switched on: the tables whose foreign keys refer to rows of the
// dataset's table (looked up by PRAGMA foreign_key_list), the first that holds one for the row;
// empty when none does.
QString ReferringTableWithRows(TZelvoriDB& db, const TDDSet& set, int row);

} // namespace pos
