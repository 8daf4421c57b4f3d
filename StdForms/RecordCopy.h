#pragma once

#include <QString>
#include <QStringList>

namespace pos {

class TDDSet;

// "Çoğalt": the current record's values go into a new record (the dataset is left inserting it),
// except null values, the fields in `notCopied` (the screen's lookup and calculated columns),
// "ID", names holding "OTOID", identity fields, and the first field when its name holds "ID"
// (the new record's own key). False when the dataset refused the new record (its lastError()).
bool CopyCurrentRecord(TDDSet& set, const QStringList& notCopied = {});

// Whether one field's value is carried into the copy.
bool IsCopiedField(const TDDSet& set, int index, const QStringList& notCopied);

} // namespace pos
