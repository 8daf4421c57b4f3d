/*
 * Finds a layout file, fills it, and either shows a preview or sends its pages to a printer.
 * printPrepare resolves the name, creates an empty layout when none exists and stops there with a
 * notice, loads the file, fills in the named texts and runs PrepareLayout, reporting missing
 * fields and refused pictures on the status line. SendLayoutPages picks the output from the
 * printer text: a PDF file, a system print queue, or a network or file address handled by the
 * print queue. The public functions choose between preview, page-by-page printing and printing
 * everything at once.
 */
#include "reports/layout/LayoutPrint.h"
#include "reports/layout/TFLayoutPreview.h"

#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "platform/DialogService.h"
#include "platform/PrintQueue.h"
#include "platform/RawPrint.h"
#include "reports/layout/LayoutRender.h"
#include "reports/layout/LayoutSettings.h"
#include "ui/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace pos {

namespace {

// Always returns false. The text goes to the caller when an error pointer was given; otherwise
// HandleError shows it.
bool printFail(const QString& text, QString* error) {
    if (error)
        *error = text;
    else
        HandleError(text);
    return false;
}

// A layout ready to print or show: file found (or created), named objects and
// data filled in. Nullopt when it stops there; `error` then says why, empty when the user was
// already told (the new empty layout).
std::optional<PreparedLayout> printPrepare(const QString& name, const LayoutData& data,
                                           QString* error) {
    // Layout names come from settings and report definitions: never a file elsewhere.
    if (ProgramFolder::fileInside(name, error, QString::fromLatin1(kLayoutFolder)).isEmpty())
        return std::nullopt;
    // The earlier fileInside call only refuses names that leave the layouts folder; FindLayoutFile
    // then looks up the actual file.
    const QString path = FindLayoutFile(name);
    if (path.isEmpty()) {
        // The empty layout is saved where FindLayoutFile will look, so the next run finds it and
        // stops at the empty-bands check instead.
        const QString created = NewLayoutFilePath(name);
        QString why;
        if (!SaveLayoutFile(created, EmptyLayout(name), &why)) {
            *error = why;
            return std::nullopt;
        }
        // There is no layout designer in the program: say where the empty layout is instead.
        qWarning().noquote() << "layout created empty:" << created;
        ShowInfo(name + QStringLiteral(" dizaynı bulunamadı; boş bir dizayn oluşturuldu: ") +
                 QDir::toNativeSeparators(created) +
                 QStringLiteral("\nProgramda dizayn ekranı yoktur; dizayn dosyası bir metin "
                                "düzenleyiciyle doldurulmalıdır. Hiçbir şey yazdırılmadı."));
        // A cleared error tells callers the user was already told, so they return false without a
        // second message.
        error->clear();
        return std::nullopt;
    }
    Layout layout;
    if (!LoadLayoutFile(path, &layout, error))
        return std::nullopt;
    if (layout.bands.empty()) {
        // Still the empty layout made earlier: a blank page helps nobody.
        ShowInfo(name + QStringLiteral(" dizaynı boş: ") + QDir::toNativeSeparators(path) +
                 QStringLiteral("\nDizayn dosyası bir metin düzenleyiciyle doldurulmalıdır. "
                                "Hiçbir şey yazdırılmadı."));
        error->clear();
        return std::nullopt;
    }
    // Named objects are filled on the loaded copy; the file is not written back.
    FillNamedObjects(layout, CurrentLayoutTexts());
    PreparedLayout report = PrepareLayout(layout, data);
    if (!report.missingFields.isEmpty()) {
        const QString text = name + QStringLiteral(": veride olmayan alanlar boş basıldı: ") +
                             report.missingFields.join(QStringLiteral(", "));
        qWarning().noquote() << text;
        ShowStatus(text);
    }
    for (const QString& refused : report.refusedFiles) {
        qWarning().noquote() << name << refused;
        ShowStatus(name + QStringLiteral(": ") + refused);
    }
    return report;
}

// The printer of report-engine prints: the target printer when so set (its name shown first
// when asked), otherwise the default printer (empty).
QString printDestination(bool showName) {
    // An empty result makes SendLayoutPages use the system default printer.
    if (!LayoutsOnTargetPrinter())
        return {};
    if (showName && TargetPrinterNameShown())
        ShowInfo(QStringLiteral("Grup Yazicisi:") + LayoutTargetPrinter());
    return LayoutTargetPrinter();
}

QString printPdfPart(const QString& path, int from, int to, int pages) {
    // The whole report keeps the path. A part gets its 1-based page range before the suffix: pages
    // 2..4 of 10 from "out.pdf" give "out-3-5.pdf", and page 0 alone gives "out-1.pdf".
    if (from == 0 && to >= pages - 1)
        return path;
    const QFileInfo info(path);
    const QString part =
        from == to ? QString::number(from + 1) : QStringLiteral("%1-%2").arg(from + 1).arg(to + 1);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + u'-' + part + suffix);
}

// A name with a folder ("RPRTSRKASA\\Liste.FR3") is a path in the program folder rather than a
// layout of the reports folder.
bool printHasFolder(const QString& name) {
    return name.contains(u'/') || name.contains(u'\\');
}

// Empty when the name leaves the program folder.
QString printFolderPath(const QString& name) {
    return ProgramFolder::fileInside(name, nullptr);
}

void printShowPreview(const QString& name, const PreparedLayout& report) {
    // The callback captures report by reference; the preview and its callback end with this
    // function, while report is still alive. It prints every page without showing the printer
    // name.
    TFLayoutPreview preview(name, report, [name, &report] {
        QString failure;
        if (SendLayoutPages(report, printDestination(false), 0, report.pageCount() - 1, &failure))
            return true;
        HandleError(name + QStringLiteral(": ") + failure);
        return false;
    });
    DialogService::instance().execModal(&preview);
}

} // namespace

QString& LayoutTargetPrinter() {
    static QString printer;
    return printer;
}

QString FindLayoutFile(const QString& name) {
    // Names with a folder are matched ignoring case inside that folder of the program folder; an
    // empty result means not found or outside.
    if (name.trimmed().isEmpty())
        return {};
    if (printHasFolder(name)) {
        const QString inside = printFolderPath(name);
        if (inside.isEmpty())
            return {};
        const QFileInfo path(inside);
        return FindFileIgnoringCase(path.absolutePath(), path.fileName());
    }
    const QString base = QString::fromLatin1(kLayoutFolder);
    // The case-insensitive match gives the real file name, whose localized variant is preferred
    // when it exists; otherwise the name is searched ignoring case in the localized file's folder.
    const QString found = FindFileIgnoringCase(ProgramFolder::file(base), name);
    const QString actual = found.isEmpty() ? name : QFileInfo(found).fileName();
    const QString localized = LocalizedFile(actual, base);
    if (QFileInfo(localized).isFile())
        return localized;
    return FindFileIgnoringCase(QFileInfo(localized).absolutePath(), name);
}

QString NewLayoutFilePath(const QString& name) {
    if (printHasFolder(name))
        return printFolderPath(name);
    return LocalizedFile(name, QString::fromLatin1(kLayoutFolder));
}

bool SendLayoutPages(const PreparedLayout& report, const QString& printer, int from, int to,
                     QString* error) {
    // Checked in order: "pdf:" writes a file, empty text means the default queue, "cups:" must
    // name an existing queue, a plain name matching a system queue prints there, and anything else
    // must parse as a network or file address.
    const QString target = printer.trimmed();
    if (target.startsWith(QLatin1String("pdf:"), Qt::CaseInsensitive)) {
        // Printer files of the settings stay inside the program folder.
        QString why;
        // The PDF path must stay inside the program folder; for a page range, printPdfPart gives
        // each part its own file name.
        const QString path = ProgramFolder::fileInside(target.mid(4), &why);
        if (path.isEmpty()) {
            if (error)
                *error = QStringLiteral("Yazıcı %1: %2").arg(target, why);
            return false;
        }
        return PrintLayoutToPdf(report, printPdfPart(path, from, to, report.pageCount()), from, to,
                                error);
    }
    QString queue;
    if (target.isEmpty()) {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (fallback.isNull()) {
            if (error)
                *error = QStringLiteral("Varsayılan yazıcı tanımlı değil; rapor yazdırılamadı.");
            return false;
        }
        queue = fallback.printerName();
    } else if (target.startsWith(QLatin1String("cups:"), Qt::CaseInsensitive)) {
        queue = target.mid(5).trimmed();
        if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
            if (error)
                *error = QStringLiteral("Yazıcı bulunamadı: ") + target;
            return false;
        }
    } else if (QPrinterInfo::availablePrinterNames().contains(target)) {
        queue = target;
    }
    if (!queue.isEmpty()) {
        // System queues print at high resolution through PrintLayoutPages for the requested range.
        QPrinter page(QPrinter::HighResolution);
        page.setPrinterName(queue);
        page.setDocName(QStringLiteral("Zelvori"));
        return PrintLayoutPages(report, page, from, to, error);
    }
    // Only network and file addresses go through the print queue; any other text is reported as an
    // unknown printer.
    PrinterAddress address = PrinterAddress::parse(target);
    if (address.kind != PrinterAddress::Kind::Network &&
        address.kind != PrinterAddress::Kind::File) {
        if (error)
            *error = QStringLiteral("Yazıcı bulunamadı: ") + target;
        return false;
    }
    if (address.kind == PrinterAddress::Kind::File) {
        QString why;
        // File addresses are resolved inside the program folder; a name outside it fails with
        // fileInside's reason.
        address.name = ProgramFolder::fileInside(address.name, &why);
        if (address.name.isEmpty()) {
            if (error)
                *error = QStringLiteral("Yazıcı %1: %2").arg(target, why);
            return false;
        }
    }
    // Slip printers get the pages as pictures; the queue reports a failure when it happens.
    PrintQueue::instance().submit(address, LayoutRasterJob(report, from, to), RawPrintOptions{},
                                  QCoreApplication::instance(), [](const RawPrintResult& result) {
                                      if (!result.ok)
                                          HandleError(result.error);
                                  });
    // True means only that the job was submitted; a later failure arrives through the callback.
    return true;
}

// The parameters take fourth before third, while LayoutData takes third before fourth; the braces
// below put them in LayoutData's order.
bool PrintLayoutDirect(const QString& name, const TDDSet* master, const TDDSet* detail,
                       bool pageWise, const TDDSet* fourth, const TDDSet* third, QString* error) {
    QString why;
    const std::optional<PreparedLayout> report =
        printPrepare(name, LayoutData{master, detail, third, fourth}, &why);
    if (!report)
        return why.isEmpty() ? false : printFail(why, error);
    if (LayoutPreviewInsteadOfPrint()) {
        printShowPreview(name, *report);
        return true;
    }
    const QString printer = printDestination(true);
    const int pages = report->pageCount();
    // Prompts before each page and sends it alone; the first failure stops the loop, and pages
    // already sent stay printed.
    if (pageWise && pages > 1) {
        // Slip printers take one page at a time.
        for (int k = 1; k <= pages; ++k) {
            ShowInfo(QStringLiteral("%1/%2 sayfayı takınız.").arg(k).arg(pages));
            if (!SendLayoutPages(*report, printer, k - 1, k - 1, &why))
                return printFail(name + QStringLiteral(": ") + why, error);
        }
        return true;
    }
    // Sends all pages in one call; with no pages the range is 0..-1.
    if (!SendLayoutPages(*report, printer, 0, pages - 1, &why))
        return printFail(name + QStringLiteral(": ") + why, error);
    return true;
}

bool PrintLayoutPreview(const QString& name, const TDDSet* master, const TDDSet* detail,
                        bool pageWise, const TDDSet* fourth, const TDDSet* third, QString* error) {
    Q_UNUSED(pageWise) // the preview shows every page; printing from it sends them together
    QString why;
    // Prepared the same way as for printing, so the preview shows exactly the pages that would
    // print.
    const std::optional<PreparedLayout> report =
        printPrepare(name, LayoutData{master, detail, third, fourth}, &why);
    if (!report)
        return why.isEmpty() ? false : printFail(why, error);
    printShowPreview(name, *report);
    return true;
}

} // namespace pos
