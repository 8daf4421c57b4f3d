/*
 * Chooses a printer for a raw text job and sends the laid-out lines to it from coroutines.
 * PrintToRawPrinter gathers the candidate printers, takes the requested one or asks the user, then
 * hands the lines to PrintSlipBill for bills on a slip printer or to PrintRawLines otherwise. Both
 * read this workstation's raw-job settings on every call, lay out and encode the lines with the
 * RawJob functions and wait on SendRawJob for the printer's answer.
 */
#include "printing/RawChannel.h"

#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "printing/OutputChannel.h"
#include "printing/PrintSettings.h"
#include "printing/RawJob.h"
#include "printing/TFDosCikti.h"

#include <QComboBox>
#include <QPrinterInfo>

namespace pos {

QStringList AvailableRawPrinters() {
    QStringList printers = QPrinterInfo::availablePrinterNames();
    // The database is read only when TFSDM has an instance; without one the list holds just the
    // system's printer names.
    if (TFSDM::instance()) {
        const StatementResult defined = TFSDM::instance()->DB.exec(
            QStringLiteral("SELECT DISTINCT VALUESTR FROM CONFIG WHERE PROGNAME='LUMA' AND "
                           "SECTIONSTR LIKE ? AND KEYNAME LIKE ? ORDER BY VALUESTR"),
            {QStringLiteral("%Yazici Ayarlari"), QStringLiteral("%Nolu Departman%")});
        for (const auto& row : defined.rows) {
            const QString name = row.value(0).toString().trimmed();
            // Configured names are trimmed and added once each, and only when the system list
            // lacks them, so a queue that is also defined in the settings appears once.
            if (!name.isEmpty() && !printers.contains(name))
                printers << name;
        }
    }
    return printers;
}

Task<std::optional<RawPrintResult>> PrintToRawPrinter(QString templateName, QStringList lines,
                                                      QString header1, QString header2,
                                                      QString printerName) {
    if (lines.isEmpty())
        co_return RawPrintResult{true, {}, 0, -1}; // an empty list prints nothing
    const QStringList printers = AvailableRawPrinters();
    QString printer;
    {
        // The chooser lives only in this block, so the dialog is destroyed before the coroutine
        // suspends on the printer.
        TFDosCikti chooser(printers);
        const int matched = MatchPrinter(printers, printerName);
        if (matched >= 0) {
            printer = printers.at(matched);
        } else if (DialogService::instance().execModal(&chooser) == QDialog::Accepted) {
            printer = chooser.chosenPrinter().trimmed();
        }
    }
    // Empty when the user cancelled, or accepted a blank choice.
    if (printer.isEmpty())
        co_return std::nullopt;
    // Only the bill template, compared without regard to case, takes the slip path, and only when
    // the settings put bills on the slip printer.
    const bool slip =
        templateName.compare(QLatin1String("ADISYON.RPF"), Qt::CaseInsensitive) == 0 &&
        BillsOnSlipPrinter();
    if (slip)
        co_return co_await PrintSlipBill(lines, header1, header2, printer);
    co_return co_await PrintRawLines(lines, header1, header2, printer);
}

Task<RawPrintResult> PrintRawLines(QStringList lines, QString header1, QString header2,
                                   QString printer) {
    if (lines.isEmpty())
        co_return RawPrintResult{true, {}, 0, -1}; // an empty list prints nothing
    const RawJobSettings settings = ReadRawJobSettings();
    co_return co_await SendRawJob(
        printer, EncodeRawJob(LayRawLines(lines, header1, header2, settings), settings));
}

Task<RawPrintResult> PrintSlipBill(QStringList lines, QString header1, QString header2,
                                   QString printer) {
    if (lines.isEmpty())
        co_return RawPrintResult{true, {}, 0, -1};
    const RawJobSettings settings = ReadRawJobSettings();
    const QStringList laid = LaySlipLines(lines, header1, header2, settings);
    const QList<QByteArray> pieces = settings.slipInSeparateJobs
                                         ? SplitSlipJob(laid, settings)
                                         : QList<QByteArray>{EncodeRawJob(laid, settings)};
    // One piece after another; the user puts in the next slip before each further one.
    RawPrintResult result;
    // Stops at the first failed piece, so later slips are not sent; the result is that of the last
    // piece sent. pieces is never empty here because lines is not.
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            ShowInfo(QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz..."));
        result = co_await SendRawJob(printer, pieces.at(i));
        if (!result.ok)
            break;
    }
    co_return result;
}

} // namespace pos
