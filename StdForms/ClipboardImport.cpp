/*
 * Turns tab-separated clipboard text into records and appends them to a data set inside one unit
 * of work. SplitClipboardRows cuts the text into lines and capped cells. RecordsFromRows pairs
 * those cells with field names taken from a header line or from the visible fields.
 * ImportClipboardRecords checks the add right and the import code, converts each cell through
 * cellValue, and posts every record before the cached updates are applied. When any record fails,
 * the set is cancelled and refreshed.
 */
#include "StdForms/ClipboardImport.h"

#include "StdForms/StdFormsSettings.h"
#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "ui/Translation.h"

#include <QRegularExpression>

namespace pos {

namespace {

// Caps used by SplitClipboardRows: the characters kept per cell, the cells kept on a header line,
// and the cells kept on any other line.
constexpr int kCellLength = 100;
constexpr int kHeaderCells = 50;
constexpr int kLineCells = 100;

// Spreadsheets copy numbers as they show them: "4,5" or "1.234,50". An empty cell is null.
bool cellValue(const TDDSet& set, const QString& field, const QString& text, QVariant* value,
               QString* error) {
    // A field the set does not know, or a non-numeric field, takes the cell text unchanged.
    const int index = set.fieldIndex(field);
    if (index < 0 || !set.isNumericField(index)) {
        *value = text;
        return true;
    }
    // Only numeric fields turn a blank or all-space cell into null; a text field keeps the spaces
    // as they were copied.
    if (text.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    double number = 0;
    // On failure the message names the field and the raw cell text, and the caller stops the whole
    // import.
    if (!ParseAmount(text, &number)) {
        *error = field + QStringLiteral(" Alanına Sayı Girilmelidir: ") + text;
        return false;
    }
    *value = number;
    return true;
}

} // namespace

QList<QStringList> SplitClipboardRows(const QString& text, bool firstLineIsHeader) {
    // Static, so the pattern is built once. \r\n comes first in the alternation, so a Windows line
    // end counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QList<QStringList> rows;
    for (const QString& line : text.split(lineBreak)) {
        // Blank lines are dropped, including the empty piece after a trailing line break, so they
        // never become empty records.
        if (line.trimmed().isEmpty())
            continue;
        // rows.isEmpty() marks the first kept line. With a header, a 120-cell header line keeps 50
        // cells and each later 120-cell line keeps 100.
        const int most = firstLineIsHeader && rows.isEmpty() ? kHeaderCells : kLineCells;
        QStringList cells = line.split(QLatin1Char('\t')).mid(0, most);
        for (QString& cell : cells)
            cell = cell.left(kCellLength);
        rows << cells;
    }
    return rows;
}

QList<ImportedRecord> RecordsFromRows(const QList<QStringList>& rows, bool firstLineIsHeader,
                                      const QStringList& visibleFields) {
    QList<ImportedRecord> records;
    // With a header, the names come from the first row (an empty list when there are no rows);
    // otherwise they come from visibleFields in order.
    const QStringList fields =
        firstLineIsHeader ? (rows.isEmpty() ? QStringList() : rows.first()) : visibleFields;
    // Starting at 1 skips the header row itself.
    for (qsizetype r = firstLineIsHeader ? 1 : 0; r < rows.size(); ++r) {
        ImportedRecord record;
        const QStringList& cells = rows[r];
        // Cells past the last named field are ignored, and a short line gives fewer pairs. For
        // example, header "A\tB" with the line "1\t2\t3" gives [(A,1),(B,2)].
        for (qsizetype i = 0; i < cells.size() && i < fields.size(); ++i) {
            const QString field = fields[i].trimmed();
            // A blank header cell drops its whole column from every record.
            if (!field.isEmpty())
                record.append({field, cells[i]});
        }
        records << record;
    }
    return records;
}

std::optional<int> ImportClipboardRecords(TDDSet& set, const QString& text,
                                          const QStringList& visibleFields, bool mayAdd) {
    if (!mayAdd) {
        ShowInfo(QStringLiteral("Bu Listeye Kayıt Ekleme Yetkiniz Yok."));
        return std::nullopt;
    }
    // The code is asked for only after the add right passed, and the clipboard text is not split
    // until the code matches.
    const std::optional<QString> code = DialogService::instance().askText(
        QStringLiteral("Mirad"), Translate(QStringLiteral("excelden bilgi aktarma şifresi")),
        QString(), true);
    // nullopt from the dialog means the question was cancelled; no message is shown.
    if (!code)
        return std::nullopt;
    if (!ClipboardImportCodeMatches(*code)) {
        ShowError(QStringLiteral("Şifre Hatalı"));
        return std::nullopt;
    }
    // The answer shapes both splitting (the header cell cap) and pairing, so it is passed to both
    // calls.
    const bool header = Confirm(QStringLiteral("İlk satırda kolon başlıkları var mı?"));
    const QList<ImportedRecord> records =
        RecordsFromRows(SplitClipboardRows(text, header), header, visibleFields);
    TZelvoriDB* db = set.connection();
    // Without a connection or an active set the import ends without a message.
    if (!db || !set.isActive())
        return std::nullopt;
    QString error;
    // The lambda stops at the first record that fails and leaves its reason in failure.
    const bool ok = RunInUnitOfWork(
        *db,
        [&](QString* failure) {
            for (const ImportedRecord& record : records) {
                // append's result starts the chain, so a failed append skips every setValue and
                // goes straight to the error branch below.
                bool posted = set.append();
                for (const auto& [field, text] : record) {
                    if (!posted)
                        break;
                    QVariant value;
                    // cellValue fills failure itself on a bad number; setValue is tried only when
                    // the conversion succeeded.
                    posted =
                        cellValue(set, field, text, &value, failure) && set.setValue(field, value);
                }
                // post is called only when every value was set. A message from cellValue is kept;
                // otherwise the set's own last error is used.
                if (!posted || !set.post()) {
                    if (failure->isEmpty())
                        *failure = set.lastError();
                    return false;
                }
            }
            // The cached updates are applied once, after every record posted, so one bad record
            // leaves none applied.
            return ApplyCachedUpdates(set, failure);
        },
        &error);
    // The count includes records with no pairs, which still append and post an empty row.
    if (ok)
        return int(records.size());
    // cancel drops the row still being edited before refresh reloads the set.
    set.cancel();
    set.refresh(); // the records posted before the failure went back with the unit
    ShowError(error);
    return std::nullopt;
}

} // namespace pos
