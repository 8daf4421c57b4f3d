#pragma once

#include "platform/RawPrint.h"
#include "platform/Task.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace pos {

// How raw text jobs are laid out; read from this workstation's "Printer" settings.
struct RawJobSettings {
    int linesPerPage = 55;     // 0: no page breaks
    bool condensed = true;     // 0x0F at the end of the first line
    bool formFeedAtEnd = true; // a last line holding a form feed
    int firstSlipLines = 40;   // bill lines on the first slip page
    bool slipInSeparateJobs = true;
    QString codePage = QStringLiteral("IBM857");
};

// Reads the settings; a lines-per-page or slip length that would break the page breaks is
// refused with a message and its default used instead.
RawJobSettings ReadRawJobSettings();

// The lines of a raw job with the condensed byte, repeated column headers, page breaks and the
// final form feed (text; encoded once, when sent). Header discovery runs when header1 is empty.
QStringList LayRawLines(QStringList lines, QString header1, QString header2,
                        const RawJobSettings& settings);
// The same for long bills on a slip printer: the first break after firstSlipLines lines, then
// every 25 lines, each break followed by the slip printer's partial cut.
QStringList LaySlipLines(QStringList lines, QString header1, QString header2,
                         const RawJobSettings& settings);
// The job's bytes in the printer's code page, lines ended with CR LF.
QByteArray EncodeRawJob(const QStringList& lines, const RawJobSettings& settings);
// A slip job cut at its form feeds, one job per piece, every piece after the first with 11
// empty lines after its first line.
QList<QByteArray> SplitSlipJob(const QStringList& lines, const RawJobSettings& settings);

// While one lives, a raw job that fails is written to the error log only: its caller tells the
// user itself (the order slips' one question for every printer that failed).
class QuietRawFailures {
public:
    QuietRawFailures();
    ~QuietRawFailures();
    QuietRawFailures(const QuietRawFailures&) = delete;
    QuietRawFailures& operator=(const QuietRawFailures&) = delete;

private:
    bool before_;
};

// Sends a job through the print queue; `done` runs on the context's thread with the result.
// A failure has been shown (naming the printer) and written to the error log by then (only
// written while a QuietRawFailures lives).
void SubmitRawJob(const QString& printer, const QByteArray& bytes, QObject* context,
                  std::function<void(const RawPrintResult&)> done);
// The same for a command: it waits for the printer's answer (the program takes no input
// meanwhile) and goes on with the result.
Task<RawPrintResult> SendRawJob(QString printer, QByteArray bytes);

} // namespace pos
