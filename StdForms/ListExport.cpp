/*
 * Writes a list model's chosen columns to an xlsx, CSV or HTML file. cellOf sorts every cell value
 * into number, date, date-time, text or empty. plainText renders that kind for CSV (ISO dates) and
 * HTML (day-first dates), while the xlsx writer stores numbers and dates natively. ExportList
 * first makes the model fetch all its rows, then picks a writer; the text formats go through
 * QSaveFile, so a failure leaves no half-written file.
 */
#include "StdForms/ListExport.h"

#include "StdForms/FileNames.h"
#include "core/Formatting.h"
#include "core/ProgramFolder.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <xlsxwriter.h>

namespace pos {

namespace {

// What one cell holds, as the file formats tell them apart.
struct Cell {
    enum class Kind { Empty, Number, Date, DateTime, Text } kind = Kind::Empty;
    double number = 0;
    // Set only for Date and DateTime; a Date holds midnight.
    QDateTime when;
    QString text;
};

Cell cellOf(const QVariant& value) {
    Cell cell;
    // Null and invalid values both give an Empty cell.
    if (value.isNull() || !value.isValid())
        return cell;
    // Integral and floating types all become doubles; any other type, such as bool or a string,
    // falls through to the text handling below.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        cell.kind = Cell::Kind::Number;
        cell.number = value.toDouble();
        return cell;
    case QMetaType::QDate:
        cell.kind = Cell::Kind::Date;
        // A plain date is stored at midnight so that both date kinds share one field.
        cell.when = QDateTime(value.toDate(), QTime(0, 0));
        return cell;
    case QMetaType::QDateTime:
        cell.kind = Cell::Kind::DateTime;
        cell.when = value.toDateTime();
        return cell;
    default:
        break;
    }
    cell.text = value.toString();
    // SQLite hands dates over as their stored texts.
    static const QRegularExpression storedDate(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    if (storedDate.match(cell.text).hasMatch()) {
        // The pattern allows only two lengths: 10 characters for a date alone and 19 with the
        // time, so anything longer than 10 has the time part.
        const bool withTime = cell.text.size() > 10;
        const QDateTime when =
            withTime ? QDateTime::fromString(cell.text, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                     : QDateTime(QDate::fromString(cell.text, Qt::ISODate), QTime(0, 0));
        // A text of the right shape but an impossible value, such as month 13, fails to parse and
        // stays text.
        if (when.isValid()) {
            cell.kind = withTime ? Cell::Kind::DateTime : Cell::Kind::Date;
            cell.when = when;
            return cell;
        }
    }
    // An empty string counts as an empty cell, just like a null.
    cell.kind = cell.text.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
    return cell;
}

QString header(const QAbstractItemModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant valueAt(const QAbstractItemModel& model, int row, int column) {
    // The edit role is asked for instead of the display role, so cellOf can classify the value by
    // its type.
    return model.data(model.index(row, column), Qt::EditRole);
}

// people chooses day-first dates for readers (HTML and print); false gives the ISO order the CSV
// uses. Numbers go through FloatToDotText in both cases.
QString plainText(const Cell& cell, bool people) {
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Number:
        return FloatToDotText(cell.number);
    case Cell::Kind::Date:
        return cell.when.date().toString(people ? QStringLiteral("dd.MM.yyyy")
                                                : QStringLiteral("yyyy-MM-dd"));
    case Cell::Kind::DateTime:
        return cell.when.toString(people ? QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                         : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Cell::Kind::Text:
        return cell.text;
    }
    return {};
}

// Quotes a field only when it holds a comma, a quote or a line break, doubling inner quotes: a"b
// becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

bool writeText(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // A short write counts as failure; commit replaces the target only if everything was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool writeCsv(const QAbstractItemModel& model, const QList<int>& columns, const QString& path,
              QString* error) {
    QString out;
    QStringList line;
    // The header row comes first, then one line per model row, each ended with CRLF.
    for (int column : columns)
        line << csvField(header(model, column));
    out += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int row = 0; row < model.rowCount(); ++row) {
        line.clear();
        for (int column : columns)
            line << csvField(plainText(cellOf(valueAt(model, row, column)), false));
        out += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The byte order mark tells spreadsheets that the file is UTF-8 (Turkish letters).
    return writeText(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

bool writeHtml(const QAbstractItemModel& model, const QList<int>& columns, const QString& path,
               const QString& title, QString* error) {
    return writeText(path, ListHtml(model, columns, title).toUtf8(), error);
}

QByteArray sheetName(const QString& title) {
    // Drops the characters Excel refuses in sheet names and keeps at most 31 characters, its
    // length limit; a title that leaves nothing becomes Liste.
    QString name = QString(title).remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    name = name.trimmed().left(31);
    return (name.isEmpty() ? QStringLiteral("Liste") : name).toUtf8();
}

bool writeXlsx(const QAbstractItemModel& model, const QList<int>& columns, const QString& path,
               const QString& title, QString* error) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        *error = QStringLiteral("Dosya oluşturulamadı: ") + path;
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(title).constData());
    // If the sheet cannot be added under the title's name, the library's default name is used
    // instead.
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd.mm.yyyy hh:mm:ss");
    lxw_error failed = LXW_NO_ERROR;
    // Keeps only the first failed write's error, so the message names the earliest failure while
    // writing carries on.
    auto note = [&failed](lxw_error result) {
        if (failed == LXW_NO_ERROR && result != LXW_NO_ERROR)
            failed = result;
    };
    // Row 0 holds the bold headers and data rows start at 1; sheet columns are numbered by their
    // position in columns, not by model column.
    for (int c = 0; c < columns.size(); ++c)
        note(worksheet_write_string(sheet, 0, lxw_col_t(c),
                                    header(model, columns[c]).toUtf8().constData(), bold));
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto line = lxw_row_t(row + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const Cell cell = cellOf(valueAt(model, row, columns[c]));
            const auto column = lxw_col_t(c);
            switch (cell.kind) {
            case Cell::Kind::Empty:
                // Empty cells are not written at all, so the sheet cell stays blank.
                break;
            case Cell::Kind::Number:
                note(worksheet_write_number(sheet, line, column, cell.number, nullptr));
                break;
            case Cell::Kind::Date:
            case Cell::Kind::DateTime: {
                // Both date kinds go through the same struct; a Date has zero time and is told
                // apart only by its format.
                lxw_datetime when{cell.when.date().year(),   cell.when.date().month(),
                                  cell.when.date().day(),    cell.when.time().hour(),
                                  cell.when.time().minute(), double(cell.when.time().second())};
                note(worksheet_write_datetime(sheet, line, column, &when,
                                              cell.kind == Cell::Kind::Date ? date : dateTime));
                break;
            }
            case Cell::Kind::Text:
                note(worksheet_write_string(sheet, line, column, cell.text.toUtf8().constData(),
                                            nullptr));
                break;
            }
        }
    }
    // Closing both saves the file and frees the workbook on every path after creation; its error
    // counts only when no write failed first.
    const lxw_error closed = workbook_close(book); // frees the workbook
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        *error =
            QStringLiteral("Excel dosyası yazılamadı: ") + QString::fromUtf8(lxw_strerror(failed));
        return false;
    }
    return true;
}

} // namespace

// Numbers are right-aligned, and the title, headers and cell texts are HTML-escaped. Only the rows
// the model holds are read, so callers that need every row fetch first.
QString ListHtml(const QAbstractItemModel& model, const QList<int>& columns, const QString& title) {
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                  title.toHtmlEscaped() +
                  QStringLiteral("</title></head><body>\n<table border=\"1\">\n<tr>");
    for (int column : columns)
        out += QStringLiteral("<th>") + header(model, column).toHtmlEscaped() +
               QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (int row = 0; row < model.rowCount(); ++row) {
        out += QStringLiteral("<tr>");
        for (int column : columns) {
            const Cell cell = cellOf(valueAt(model, row, column));
            out += cell.kind == Cell::Kind::Number ? QStringLiteral("<td align=\"right\">")
                                                   : QStringLiteral("<td>");
            out += plainText(cell, true).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body></html>\n");
    return out;
}

QString ExportFileStem(const QString& caption) {
    return FileNameFromText(caption, QStringLiteral("Liste"));
}

QString ExportFilePath(const QString& caption, ExportFormat format) {
    // Any format other than Xlsx or Csv gets .html.
    const char* extension = format == ExportFormat::Xlsx  ? ".xlsx"
                            : format == ExportFormat::Csv ? ".csv"
                                                          : ".html";
    return ProgramFolder::ensureFolder(QStringLiteral("Export")) + ExportFileStem(caption) +
           QString::fromLatin1(extension);
}

bool ExportList(QAbstractItemModel& model, const QList<int>& columns, ExportFormat format,
                const QString& path, const QString& title, QString* error) {
    // Fetching until canFetchMore is false makes the file hold the whole list, not just the rows
    // the grid has loaded.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    switch (format) {
    case ExportFormat::Xlsx:
        return writeXlsx(model, columns, path, title, error);
    case ExportFormat::Csv:
        return writeCsv(model, columns, path, error);
    case ExportFormat::Html:
        return writeHtml(model, columns, path, title, error);
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace pos
