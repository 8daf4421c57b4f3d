/*
 * Turns a day report's text lines into paged print lines with sizes and bold marks, encodes them
 * as a raw text-printer job, sends it to the day reports' printer and, if the department asks for
 * it, a paper cut. LayXReportLines feeds each line through XprintPager, which adds page footers,
 * form feeds and repeated headers. EncodeXReportJob then walks that result and emits size and bold
 * switches only where they change. PrintXReport ties the steps together, and g_xprintBusy turns
 * away a second report while a send is in flight. PrintStoredDayReport instead prints stored XRAP
 * rows through a report layout.
 */
#include "printing/XReportPrint.h"

#include "core/AuditLog.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "platform/RawPrint.h"
#include "printing/OutputChannel.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "printing/RawChannel.h"
#include "printing/RawJob.h"
#include "printing/ReportFiles.h"
#include "printing/ReportLayouts.h"
#include "printing/TFDosCikti.h"
#include "printing/TemplatePrint.h"
#include "printing/TextPrint.h"

#include <QPrinterInfo>
#include <optional>

namespace pos {

namespace {

// Marks a line that prints bold; every occurrence in the line is turned into a blank before
// printing.
const QChar kXprintBoldMark(0x00D5); // Õ

// Set only while PrintXReport awaits the raw send; a call arriving then gets a warning and returns
// false, so no second job is queued.
bool g_xprintBusy = false;

// Lines are counted per page; a full page closes with its footer and a form feed.
class XprintPager {
public:
    // Fewer than four lines per page counts as unset and gives 75. settings_ is held by reference,
    // so the pager must not outlive the settings it was built from.
    explicit XprintPager(const XReportPageSettings& settings)
        : settings_(settings), perPage_(settings.linesPerPage > 3 ? settings.linesPerPage : 75) {}

    void add(const QString& text, int size, bool bold) {
        // A full page closes only when another line follows, so the last page is never empty.
        if (onPage_ >= perPage_)
            closePage(size, true);
        out_.append(XReportPrintLine{text, size, bold, false});
        ++onPage_;
    }
    // Pads the last page with blank lines up to perPage_ so every page has the same height; with
    // no lines added at all, this still yields one page of blanks. It closes with another=false,
    // so no header follows the last page.
    void finish(int size) {
        while (onPage_ < perPage_) {
            out_.append(XReportPrintLine{QString(), size, false, false});
            ++onPage_;
        }
        closePage(size, false);
    }
    // Returns a copy; the pager keeps its own list.
    QList<XReportPrintLine> take() { return out_; }

private:
    // Appends the footer block (blank, rule, page number) and a formFeed line, then restarts the
    // count. Only when another page follows and header1 is set does it open that page with three
    // blanks and both header lines. These do not count toward onPage_, so perPage_ is lowered by 3
    // instead, and only when it is above 6.
    void closePage(int size, bool another) {
        out_.append(XReportPrintLine{QString(), size, false, false});
        out_.append(XReportPrintLine{QStringLiteral(" ___________"), size, false, false});
        out_.append(XReportPrintLine{QStringLiteral(" Sayfa : %1").arg(page_), size, false, false});
        out_.append(XReportPrintLine{QString(), size, false, true});
        ++page_;
        onPage_ = 0;
        if (another && !settings_.header1.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                out_.append(XReportPrintLine{QString(), size, false, false});
            out_.append(XReportPrintLine{settings_.header1, size, false, false});
            out_.append(XReportPrintLine{settings_.header2, size, false, false});
            if (!reduced_ && perPage_ > 6) {
                perPage_ -= 3;
                reduced_ = true;
            }
        }
    }

    const XReportPageSettings& settings_;
    QList<XReportPrintLine> out_;
    int perPage_;
    int onPage_ = 0;
    int page_ = 1;
    // Keeps the page from being shortened again at every later break.
    bool reduced_ = false;
};

// The system's default queue, given a "cups:" prefix, wins; the department's bill printer is used
// only when the system has none.
QString xprintDefaultPrinter(const QString& department) {
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty())
        return QStringLiteral("cups:") + system;
    return PrinterDefinitions::billPrinter(department);
}

} // namespace

XReportPageSettings ReadXReportPageSettings() {
    const TextPrintSettings text = ReadTextPrintSettings();
    XReportPageSettings s;
    s.linesPerPage = text.linesPerPage;
    s.fontSize = text.fontSize;
    return s;
}

// Only the first '@' in a line is examined. "@012" sets size 12 for this and every later line and
// is overwritten by four spaces, so the columns stay in place. "@12x", "@000" or fewer than three
// characters after '@' leave the line as it is and add a warning; the size stays unchanged.
XReportLayout LayXReportLines(const QStringList& lines, const XReportPageSettings& settings) {
    XReportLayout layout;
    XprintPager pager(settings);
    int size = settings.fontSize;
    for (QString line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('@'));
        if (at >= 0) {
            const QString digits = line.mid(at + 1, 3);
            bool ok = digits.size() == 3;
            for (const QChar c : digits)
                ok = ok && c.isDigit();
            const int asked = ok ? digits.toInt() : 0;
            if (ok && asked > 0) {
                size = asked;
                line.replace(at, 4, QString(4, QLatin1Char(' ')));
            } else {
                layout.warnings << QStringLiteral("Font Size Okunamadı; @012 Seklinde olmalı ") +
                                       line.trimmed();
            }
        }
        // Bold applies to this line only, unlike the size, which carries on.
        const bool bold = line.contains(kXprintBoldMark);
        if (bold)
            line.replace(kXprintBoldMark, QLatin1Char(' '));
        pager.add(line, size, bold);
    }
    pager.finish(size);
    layout.lines = pager.take();
    return layout;
}

// Sizes are relative to baseFontSize, which becomes 9 when it is zero or less. After the reset the
// state is magnification 1 with bold off, and a switch is emitted only when a line differs from
// the one before. formFeed lines emit just the form feed and leave that state alone.
QByteArray EncodeXReportJob(const QList<XReportPrintLine>& lines, int baseFontSize) {
    const int base = baseFontSize > 0 ? baseFontSize : 9;
    QByteArray bytes = EscPos::initialize();
    int magnification = 1;
    bool bold = false;
    for (const XReportPrintLine& line : lines) {
        if (line.formFeed) {
            bytes += '\x0c';
            continue;
        }
        // The printer knows whole multiples of its character size (1 to 8).
        const int wanted = qBound(1, int(double(line.fontSize) / base + 0.5), 8);
        // Example with base 9: size 12 gives 12/9 + 0.5 = 1.83, so 1; size 14 gives 2.06, so 2;
        // size 4 gives 0.94, so 0, which is raised to 1.
        if (wanted != magnification) {
            magnification = wanted;
            // The high nibble carries width minus one and the low nibble height minus one, so both
            // grow together: magnification 2 sends 0x11.
            bytes += QByteArray("\x1d!", 2) + char(((wanted - 1) << 4) | (wanted - 1));
        }
        if (line.bold != bold) {
            bold = line.bold;
            // The literal is split so that the hex escape does not also swallow the 'E', which is
            // a hex digit.
            bytes += QByteArray("\x1b"
                                "E",
                                2) +
                     char(bold ? 1 : 0);
        }
        // The report's text is data; its size and bold switches are the commands above.
        bytes += EncodeForPrinter(PrinterDataText(line.text)) + "\r\n";
    }
    // Puts the printer back to normal size with bold off so the next job does not inherit them.
    // The explicit length 3 keeps the trailing zero byte, which a plain literal would treat as its
    // terminator.
    if (magnification != 1)
        bytes += QByteArray("\x1d!\x00", 3);
    if (bold)
        bytes += QByteArray("\x1b"
                            "E\x00",
                            3);
    return bytes;
}

// The fallback is worked out every time; when the default-printer option is off, it is still
// handed to XReportPrinter.
QString XReportPrinterName(const QString& department) {
    const QString fallback = xprintDefaultPrinter(department);
    if (XReportOnDefaultPrinter())
        return fallback;
    return XReportPrinter(fallback);
}

// lines and department are taken by value, so they stay valid across the suspensions. Layout
// warnings are shown but do not stop the print.
Task<bool> PrintXReport(QStringList lines, QString department) {
    if (g_xprintBusy) {
        ShowWarning(QStringLiteral("Önceki rapor henüz yazdırılıyor; lütfen biraz sonra tekrar "
                                   "deneyiniz."));
        co_return false;
    }
    QString printer = XReportPrinterName(department);
    // An empty name opens the raw-printer chooser; a cancelled dialog or a blank choice returns
    // false before anything is sent.
    if (printer.isEmpty()) {
        TFDosCikti chooser(AvailableRawPrinters());
        if (DialogService::instance().execModal(&chooser) == QDialog::Accepted)
            printer = chooser.chosenPrinter().trimmed();
        if (printer.isEmpty())
            co_return false;
    }
    const XReportPageSettings settings = ReadXReportPageSettings();
    const XReportLayout layout = LayXReportLines(lines, settings);
    if (!layout.warnings.isEmpty())
        ShowWarning(layout.warnings.join(QLatin1Char('\n')));
    RawPrintResult answer;
    {
        // The flag is raised only around the send and lowered by the destructor, so it is cleared
        // on every way out of this scope. The chooser dialog and the cut lie outside it.
        struct Busy {
            Busy() { g_xprintBusy = true; }
            ~Busy() { g_xprintBusy = false; }
        } busy;
        answer = co_await SendRawJob(printer, EncodeXReportJob(layout.lines, settings.fontSize));
    }
    if (!answer.ok)
        co_return false; // the print queue has shown and logged why, naming the printer
    // The cut is sent only after a successful print.
    if (DayReportCutOn(department)) {
        // The report is out; a failed cut is told by the channel and changes nothing.
        const int kind = StandardOutputKind();
        // The output kind is set to 9 only for the cut template and restored afterwards, so later
        // output keeps the kind it had.
        StandardOutputKind() = 9;
        co_await PrintTemplateOutcome(QStringLiteral("SayfaKes.RPF"), nullptr, nullptr, printer);
        StandardOutputKind() = kind;
    }
    co_return true;
}

// Looks up the rows for the department code that ReportFileDepartment gives. A null query result
// ends the function without a message, and an error is reported only when the layout printing
// returns false and fills error.
void PrintStoredDayReport(const QDate& date, const QString& department) {
    std::unique_ptr<TDDSet> rows =
        OpenQuery(QStringLiteral("SELECT * FROM XRAP WHERE TARIH=? AND DEPT=?"),
                  {SqlDialect::bindDate(date), ReportFileDepartment(department)});
    if (!rows)
        return;
    // A missing layout is created empty and told by the layout printing itself.
    QString error;
    if (!PrintReportLayout(QStringLiteral("Xrap.fr3"), rows.get(), nullptr, false, nullptr, nullptr,
                           &error) &&
        !error.isEmpty())
        HandleError(QStringLiteral("Xrap.fr3 yazdırılamadı: ") + error);
}

} // namespace pos
