#pragma once

#include <QDateTime>
#include <QString>

namespace pos {

// A department's part of a report file name: "GX" for all departments, and nothing in it that
// could leave the folder.
QString ReportFileDepartment(const QString& department);
// The date and time of a report file name, without "/", "." and ":".
QString ReportFileStamp(const QDateTime& at);

// The stored copy of a day report: "ZRAP/" + (department, or "GX" for all departments) + the
// date and time without "/", "." and ":" + ".ZRP", under the program folder.
QString ReportFileName(const QString& department, const QDateTime& at);
// Writes the text to ReportFileName(department, now) (the folder made when missing); the path,
// or empty with the error.
QString SaveReportText(const QString& department, const QString& text, QString* error);

} // namespace pos
