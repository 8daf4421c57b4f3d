#pragma once

#include <QDate>

#include "platform/Task.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pos {

// How the day reports are laid out on paper: lines per page and the base font size from this
// workstation's page print settings, and the column header a new page repeats (none unless
// the caller knows one).
struct XReportPageSettings {
    int linesPerPage = 75;
    int fontSize = 9;
    QString header1, header2;
};
XReportPageSettings ReadXReportPageSettings();

// One printed line: its text, the font size in effect and whether it prints bold; a page break
// is a line of its own.
struct XReportPrintLine {
    QString text;
    int fontSize = 9;
    bool bold = false;
    bool formFeed = false;
};

struct XReportLayout {
    QList<XReportPrintLine> lines;
    QStringList warnings; // marks that could not be read ("@" without a three-digit size)
};

// The report's lines on pages: "@" and three digits in a line set the font size from that line
// on and print as blanks; a line holding "Õ" prints bold (the mark as a blank). Every page
// closes with an empty line, " ___________", " Sayfa : n" and a form feed; the next starts
// with three empty lines and the header when one is known (the page is then 3 lines shorter).
// The last page is filled with empty lines and closed the same way.
XReportLayout LayXReportLines(const QStringList& lines, const XReportPageSettings& settings);

// The bytes for a text printer: reset, then each line in the Turkish code page with the
// character size (relative to the base size) and bold switched where they change.
QByteArray EncodeXReportJob(const QList<XReportPrintLine>& lines, int baseFontSize);

// The printer of the day reports: the default printer when "Varsayilan Yazici Kullan" is on
// (the system's default queue, else the department's bill printer), else "Z Raporu Yazicisi".
// Empty when none is known (the user then chooses).
QString XReportPrinterName(const QString& department);

// Prints the report on the day reports' printer (a command: it goes on once the printer has
// answered);
// then, when the department's "Kesme Komutu Gonder" is on, the paper cut. False when the print
// failed (shown and logged) or the printer choice was cancelled.
Task<bool> PrintXReport(QStringList lines, QString department);

// The day's stored reports (XRAP rows of the date and department, empty: all departments)
// printed through the "Xrap.fr3" layout; a failure is told.
void PrintStoredDayReport(const QDate& date, const QString& department);

} // namespace pos
