#pragma once

#include "platform/Task.h"
#include "printing/TextTemplate.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pos {

class TDDSet;

// The printer of report-layout prints of bills and slips, set before such a print and cleared
// afterwards.
QString& TargetPrinterName();

// How a template print ended.
enum class TemplatePrintStatus {
    Printed,   // sent to the raw printer and received by it
    Shown,     // shown in the viewer
    Saved,     // written to a file
    Edited,    // opened in the text editor instead of printed
    Cancelled, // the user declined (printer choice, file name, a bad field)
    Failed,    // the template, the file or the printer failed; shown and logged
};

struct TemplatePrintResult {
    TemplatePrintStatus status = TemplatePrintStatus::Failed;
    QString error;   // why it failed (already shown and logged)
    QString printer; // the printer a raw job went to
    bool ok() const {
        return status == TemplatePrintStatus::Printed || status == TemplatePrintStatus::Shown ||
               status == TemplatePrintStatus::Saved;
    }
};

// The options of a template print from this installation's settings (bold lines by Font,
// bill-at-table mode).
TemplateOptions TemplateOptionsFor(const QString& name);

// Fills "Tsr/" + name from the master row and the detail data set and sends it to the channel
// the output kind and the settings select; the raw channel prints on `printer` (the user
// chooses when it matches none). A command: it goes on once the printer has answered. The
// data sets must live until it has finished.
Task<TemplatePrintResult> PrintTemplateOutcome(QString name, const TDDSet* master,
                                               const TDDSet* detail, QString printer);
// The same with options other than the settings' (a full reprint of a bill).
Task<TemplatePrintResult> PrintTemplateOutcome(QString name, const TDDSet* master,
                                               const TDDSet* detail, QString printer,
                                               TemplateOptions options);
// True when the output was made (printed, shown or saved); false when it failed, was
// cancelled, or the template was opened for editing instead.
Task<bool> PrintTemplate(QString name, const TDDSet* master, const TDDSet* detail, QString printer);

// Sends filled lines to the raw printer (the user chooses when `printer` matches none) and goes
// on once the printer has answered; a second print started meanwhile is refused.
Task<TemplatePrintResult> PrintOnRawChannel(QString templateName, QStringList lines,
                                            QString header1, QString header2, QString printer);

// Lines as the screen and text files show them: printer control bytes left out.
QStringList PrintableLines(const QStringList& lines);
// Writes lines as a UTF-8 text file (lines end with CR LF); false with the reason.
bool SaveTextLines(const QStringList& lines, const QString& path, QString* error);
// Asks for the file name (under "Text/" of the program folder), confirms and saves; Saved,
// Cancelled or Failed (shown and logged).
TemplatePrintStatus SaveTextLinesAsked(const QStringList& lines, const QString& suggestedName);

// Opens a file in the text editor; replaceable (tests). Default: the desktop's editor
// (DesktopEditor), else the program's own (TFMetinEditor).
std::function<bool(const QString& path)>& TemplateEditor();
// The desktop's editor for a file; false where there is none (no desktop session, no handler).
// Replaceable (tests).
std::function<bool(const QString& path)>& DesktopEditor();

} // namespace pos
