/*
 * Builds the path of a saved Z report from the department and a timestamp, and writes the report
 * text there.
 */
#include "printing/ZReport.h"

#include "core/LocalDates.h"
#include "core/ProgramFolder.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pos {

namespace {

// A department code becomes part of a file name: nothing in it may leave the folder.
QString zrapFileSafe(const QString& text) {
    QString out;
    for (const QChar c : text)
        out += (c.isLetterOrNumber() || c == '-' || c == '_') ? c : QChar('_');
    return out;
}

} // namespace

// The date and time texts are joined and their '/', '.' and ':' removed. An empty department
// becomes "GX", so the name is the code, then the stamp, then ".ZRP", inside the ZRAP folder.
QString ReportFileName(const QString& department, const QDateTime& at) {
    QString stamp = LocalDateText(at.date()) + LocalTimeText(at.time());
    stamp.remove('/').remove('.').remove(':');
    const QString who = department.isEmpty() ? QStringLiteral("GX") : zrapFileSafe(department);
    return ProgramFolder::file(QStringLiteral("ZRAP/") + who + stamp + QStringLiteral(".ZRP"));
}

// Returns the written path, or an empty string with error set when the folder cannot be made or
// the write fails. QSaveFile replaces the target only on commit, so a failed write leaves no
// partial report.
QString SaveReportText(const QString& department, const QString& text, QString* error) {
    const QString path = ReportFileName(department, Clock::currentDateTime());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(path).absolutePath();
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return path;
}

} // namespace pos
