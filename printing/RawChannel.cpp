#include "printing/RawChannel.h"

#include "core/FSDM.h"
#include "core/ParamStore.h"
#include "platform/DialogService.h"
#include "printing/FDosCikti.h"
#include "printing/OutputChannel.h"
#include "printing/RawJob.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <memory>

namespace pos {

namespace {

// Sends the pieces one after another; the user puts in the next slip before each further one.
void sendPieces(const QString& printer, std::shared_ptr<QList<QByteArray>> pieces, int index,
                QObject* context, std::function<void(const RawPrintResult&)> done) {
    SubmitRawJob(printer, pieces->at(index), context,
                 [printer, pieces, index, context, done](const RawPrintResult& result) {
                     if (!result.ok || index + 1 >= pieces->size()) {
                         if (done)
                             done(result);
                         return;
                     }
                     ShowInfo(QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz..."));
                     sendPieces(printer, pieces, index + 1, context, done);
                 });
}

} // namespace

QStringList AvailableRawPrinters() {
    QStringList printers = QPrinterInfo::availablePrinterNames();
    if (TFSDM::instance()) {
        const StatementResult defined = TFSDM::instance()->DB.exec(
            QStringLiteral("SELECT DISTINCT VALUESTR FROM CONFIG WHERE PROGNAME='LUMA' AND "
                           "SECTIONSTR LIKE ? AND KEYNAME LIKE ? ORDER BY VALUESTR"),
            {QStringLiteral("%Yazici Ayarlari"), QStringLiteral("%Nolu Departman%")});
        for (const auto& row : defined.rows) {
            const QString name = row.value(0).toString().trimmed();
            if (!name.isEmpty() && !printers.contains(name))
                printers << name;
        }
    }
    return printers;
}

bool PrintToRawPrinter(const QString& templateName, const QStringList& lines,
                       const QString& header1, const QString& header2, const QString& printerName,
                       QObject* context, std::function<void(const RawPrintResult&)> done) {
    if (lines.isEmpty()) {
        if (done)
            done(RawPrintResult{true, {}, 0, -1}); // an empty list prints nothing
        return true;
    }
    const QStringList printers = AvailableRawPrinters();
    TFDosCikti chooser(printers);
    const int matched = MatchPrinter(printers, printerName);
    if (matched >= 0) {
        chooser.printerList()->setCurrentIndex(matched);
    } else if (DialogService::instance().execModal(&chooser) != QDialog::Accepted) {
        return false;
    }
    const QString printer = matched >= 0 ? printers.at(matched) : chooser.chosenPrinter().trimmed();
    if (printer.isEmpty())
        return false;
    const RawJobSettings settings = ReadRawJobSettings();
    const bool slip =
        templateName.compare(QLatin1String("ADISYON.RPF"), Qt::CaseInsensitive) == 0 &&
        ParamOn(QStringLiteral("Adisyon"), QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas"),
                QStringLiteral("0"));
    auto pieces = std::make_shared<QList<QByteArray>>();
    if (slip) {
        const QStringList laid = LaySlipLines(lines, header1, header2, settings);
        if (settings.slipInSeparateJobs)
            *pieces = SplitSlipJob(laid, settings);
        else
            *pieces << EncodeRawJob(laid, settings);
    } else {
        *pieces << EncodeRawJob(LayRawLines(lines, header1, header2, settings), settings);
    }
    sendPieces(printer, pieces, 0, context, std::move(done));
    return true;
}

} // namespace pos
