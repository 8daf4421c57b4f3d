/*
 * Builds the path of a stored day report from a department and a time, and writes report text
 * there. SaveReportText takes the current time once and goes through ReportFileName, which joins
 * the folder, the filtered department part and the stamp.
 */
#include "printing/ReportFiles.h"

#include "core/LocalDates.h"
#include "core/ProgramFolder.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pos {

QString ReportFileDepartment(const QString& department) {
    if (department.isEmpty())
        return QStringLiteral("GX");
    QString out;
    // Every character but letters, digits, '-' and '_' becomes '_', so "A/B" gives "A_B" and ".."
    // gives "__".
    for (const QChar c : department)
        out += (c.isLetterOrNumber() || c == '-' || c == '_') ? c : QChar('_');
    return out;
}

QString ReportFileStamp(const QDateTime& at) {
    QString stamp = LocalDateText(at.date()) + LocalTimeText(at.time());
    return stamp.remove('/').remove('.').remove(':');
}

QString ReportFileName(const QString& department, const QDateTime& at) {
    return ProgramFolder::file(QStringLiteral("ZRAP/") + ReportFileDepartment(department) +
                               ReportFileStamp(at) + QStringLiteral(".ZRP"));
}

QString SaveReportText(const QString& department, const QString& text, QString* error) {
    const QString path = ReportFileName(department, Clock::currentDateTime());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(path).absolutePath();
        return {};
    }
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed write
    // leaves no partial report.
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
