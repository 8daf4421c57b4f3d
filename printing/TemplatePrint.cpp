#include "printing/TemplatePrint.h"

#include "core/AuditLog.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/ValueKinds.h"
#include "core/XmlFile.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "platform/RawPrint.h"
#include "pos/bill/BillSettings.h"
#include "printing/DefaultTemplates.h"
#include "printing/OutputChannel.h"
#include "printing/PrintSettings.h"
#include "printing/RawChannel.h"
#include "printing/TFCikti.h"
#include "reports/layout/LayoutPrint.h"
#include "ui/TFMetinEditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamWriter>
#include <optional>

namespace pos {

namespace {

bool g_tprintBusy = false; // a raw job is being waited for

// Control bytes (ESC sequences, form feeds) mean nothing on a screen or in a file.
// How many characters a printer command starting at `at` (ESC or GS) takes: ESC @ and the bold
// switches ESC G / ESC H none, ESC p three, GS V with a feed two, the others one parameter.
int tprintCommandLength(const QString& line, int at) {
    const QChar command = at + 1 < line.size() ? line.at(at + 1) : QChar();
    if (line.at(at).unicode() == 27) {
        if (command == u'@' || command == u'G' || command == u'H')
            return 2;
        return command == u'p' ? 5 : 3;
    }
    if (command == u'V') {
        const QChar mode = at + 2 < line.size() ? line.at(at + 2) : QChar();
        return mode == u'A' || mode == u'B' ? 4 : 3;
    }
    return 3;
}

QString tprintPrintable(const QString& line) {
    QString out;
    out.reserve(line.size());
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.unicode() == 27 || c.unicode() == 29) {
            i += tprintCommandLength(line, i) - 1;
            continue;
        }
        if (IsPrinterCommandChar(c) && c != u'\t')
            continue;
        out += c;
    }
    return out;
}

// One cell. A text a spreadsheet would take for a formula ("=", "+", "-", "@", or a tab or
// carriage return before one) gets an apostrophe in front and stays text; a number of the data
// set stays a number, negative ones included.
QString tprintCsvField(const QVariant& value) {
    QString text = value.toString();
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!IsNumberType(value.metaType()) && !text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

// The data set as rows of a spreadsheet (the lines when there is no data set).
QStringList tprintCsvRows(const TDDSet* set, const QStringList& lines) {
    QStringList rows;
    if (!set || !set->isActive()) {
        // One text cell per line.
        for (const QString& line : PrintableLines(lines))
            rows << tprintCsvField(line);
        return rows;
    }
    QStringList cells;
    for (const QString& name : set->fieldNames())
        cells << tprintCsvField(name);
    rows << cells.join(u';');
    for (int r = 0; r < set->recordCount(); ++r) {
        cells.clear();
        for (int c = 0; c < set->fieldCount(); ++c)
            cells << tprintCsvField(set->valueAt(r, c));
        rows << cells.join(u';');
    }
    return rows;
}

bool tprintWriteXml(const TDDSet* set, const QStringList& lines, const QString& path,
                    QString* error) {
    return SaveXmlFile(
        path, QStringLiteral("DATAPACKET"),
        [&](QXmlStreamWriter& xml) {
            if (set && set->isActive()) {
                const QStringList names = set->fieldNames();
                for (int r = 0; r < set->recordCount(); ++r) {
                    xml.writeStartElement(QStringLiteral("ROW"));
                    for (int c = 0; c < names.size(); ++c)
                        xml.writeAttribute(names[c], set->valueAt(r, c).toString());
                    xml.writeEndElement();
                }
            } else {
                for (const QString& line : PrintableLines(lines))
                    xml.writeTextElement(QStringLiteral("LINE"), line);
            }
        },
        error);
}

TemplatePrintResult tprintFailed(const QString& error) {
    HandleError(error);
    TemplatePrintResult result;
    result.status = TemplatePrintStatus::Failed;
    result.error = error;
    return result;
}

TemplatePrintResult tprintWithStatus(TemplatePrintStatus status) {
    TemplatePrintResult result;
    result.status = status;
    return result;
}

} // namespace

QString& TargetPrinterName() {
    // One target printer, the one the report layouts print to.
    return LayoutTargetPrinter();
}

std::function<bool(const QString& path)>& DesktopEditor() {
    static std::function<bool(const QString&)> editor = [](const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // Without a desktop session (a terminal's kiosk screen, a virtual display) the handler
        // would start nothing the user can see.
        if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP"))
            return false;
#endif
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return editor;
}

std::function<bool(const QString& path)>& TemplateEditor() {
    static std::function<bool(const QString&)> editor = [](const QString& path) {
        return DesktopEditor()(path) || TFMetinEditor::edit(path);
    };
    return editor;
}

TemplateOptions TemplateOptionsFor(const QString& name) {
    TemplateOptions options;
    options.templateName = name;
    const QString station = HostInfo::current().computerName;
    options.boldByFont = StationBoldByFont(station);
    options.boldOnCode = StationBoldOnCode(station);
    options.boldOffCode = StationBoldOffCode(station);
    options.billAtTable = BillStaysOnTableWhenPrinted();
    // The kitchen reads how many pieces to make from the slip's count.
    if (name.compare(u"SIPARIS.RPF", Qt::CaseInsensitive) == 0)
        options.countedQuantity = QStringLiteral("ADET");
    if (TFSDM::instance())
        options.title2 = TFSDM::instance()->ReportTitle2;
    return options;
}

QStringList PrintableLines(const QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out << tprintPrintable(line);
    return out;
}

bool SaveTextLines(const QStringList& lines, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (const QString& line : lines)
        file.write(line.toUtf8() + "\r\n");
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

TemplatePrintStatus SaveTextLinesAsked(const QStringList& lines, const QString& suggestedName) {
    ProgramFolder::ensureFolder(QStringLiteral("Text"));
    QString base = QFileInfo(suggestedName).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("Rapor");
    // Text unless a spreadsheet was asked for.
    const QString suffix =
        QFileInfo(suggestedName).suffix().compare(u"csv", Qt::CaseInsensitive) == 0
            ? QStringLiteral(".csv")
            : QStringLiteral(".Txt");
    // Names are typed relative to "Text/": files stay inside the program folder.
    const std::optional<QString> answer = DialogService::instance().askText(
        QStringLiteral("Dosyaya Kaydet"), QStringLiteral("Dosya Adı :"), base + suffix, false);
    if (!answer || answer->trimmed().isEmpty())
        return TemplatePrintStatus::Cancelled;
    QString error;
    QString path = ProgramFolder::fileInside(*answer, &error, QStringLiteral("Text"));
    if (path.isEmpty()) {
        HandleError(error);
        return TemplatePrintStatus::Failed;
    }
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    if (!Confirm(path + QStringLiteral(" Kaydedilsin mi ?")))
        return TemplatePrintStatus::Cancelled;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SaveTextLines(lines, path, &error)) {
        HandleError(QStringLiteral("Dosya kaydedilemedi (%1): %2").arg(path, error));
        return TemplatePrintStatus::Failed;
    }
    return TemplatePrintStatus::Saved;
}

Task<TemplatePrintResult> PrintOnRawChannel(QString templateName, QStringList lines,
                                            QString header1, QString header2, QString printer) {
    if (g_tprintBusy)
        co_return tprintFailed(QStringLiteral("Önceki yazdırma henüz bitmedi; %1 yazdırılmadı. "
                                              "Lütfen biraz sonra tekrar deneyiniz.")
                                   .arg(templateName));
    struct Busy {
        Busy() { g_tprintBusy = true; }
        ~Busy() { g_tprintBusy = false; }
    } busy;
    const std::optional<RawPrintResult> answer =
        co_await PrintToRawPrinter(templateName, lines, header1, header2, printer);
    TemplatePrintResult result;
    result.printer = printer;
    if (!answer) {
        result.status = TemplatePrintStatus::Cancelled;
        co_return result;
    }
    if (!answer->ok) {
        // The print queue has shown and logged the failure, naming the printer.
        result.status = TemplatePrintStatus::Failed;
        result.error = answer->error;
        co_return result;
    }
    result.status = TemplatePrintStatus::Printed;
    co_return result;
}

Task<TemplatePrintResult> PrintTemplateOutcome(QString name, const TDDSet* master,
                                               const TDDSet* detail, QString printer) {
    const TemplateOptions options = TemplateOptionsFor(name);
    co_return co_await PrintTemplateOutcome(name, master, detail, printer, options);
}

Task<TemplatePrintResult> PrintTemplateOutcome(QString name, const TDDSet* master,
                                               const TDDSet* detail, QString printer,
                                               TemplateOptions options) {
    const QString folder = ProgramFolder::ensureFolder(QStringLiteral("Tsr"));
    // Template names come from settings and report definitions: never a file elsewhere.
    QString refused;
    const QString path = ProgramFolder::fileInside(name, &refused, QStringLiteral("Tsr"));
    if (path.isEmpty())
        co_return tprintFailed(refused);
    // A new installation prints with the built-in templates; an edited file stays as it is.
    InstallDefaultTemplate(folder, name);
    const OutputChannel channel = RouteTemplateOutput(name);
    if (channel == OutputChannel::Editor) {
        if (!AskOperationPassword(QStringLiteral("Liste Çıktı Tasarımı")))
            co_return tprintWithStatus(TemplatePrintStatus::Cancelled);
        if (!TemplateEditor()(path))
            co_return tprintFailed(QStringLiteral("Metin düzenleyici açılamadı: ") + path);
        co_return tprintWithStatus(TemplatePrintStatus::Edited);
    }
    const TemplateResult filled = FillTemplate(name, master, detail, options);
    if (filled.stopped)
        co_return tprintWithStatus(TemplatePrintStatus::Cancelled);
    if (!filled.error.isEmpty() && filled.lines.isEmpty())
        co_return tprintFailed(filled.error);
    switch (channel) {
    case OutputChannel::Raw:
        co_return co_await PrintOnRawChannel(name, filled.lines, filled.header1, filled.header2,
                                             printer);
    case OutputChannel::File:
        co_return tprintWithStatus(SaveTextLinesAsked(PrintableLines(filled.lines), name));
    case OutputChannel::Excel:
        // A spreadsheet of the data set (semicolon separated, as Turkish spreadsheets read it).
        co_return tprintWithStatus(
            SaveTextLinesAsked(tprintCsvRows(detail, filled.lines),
                               QFileInfo(name).completeBaseName() + QStringLiteral(".csv")));
    case OutputChannel::Xml: {
        const QString path = ProgramFolder::file(QStringLiteral("XMLDosya.XML"));
        QString error;
        if (!tprintWriteXml(detail, filled.lines, path, &error))
            co_return tprintFailed(
                QStringLiteral("XML dosyası yazılamadı (%1): %2").arg(path, error));
        ShowStatus(path);
        co_return tprintWithStatus(TemplatePrintStatus::Saved);
    }
    default: {
        // Screen, and the report previews a text template cannot have: the viewer.
        TFCikti viewer(PrintableLines(filled.lines), name);
        viewer.setRawHeaders(filled.header1, filled.header2);
        DialogService::instance().execModal(&viewer);
        co_return tprintWithStatus(TemplatePrintStatus::Shown);
    }
    }
}

Task<bool> PrintTemplate(QString name, const TDDSet* master, const TDDSet* detail,
                         QString printer) {
    const TemplatePrintResult result = co_await PrintTemplateOutcome(name, master, detail, printer);
    co_return result.ok();
}

} // namespace pos
