/*
 * Shows report text in a monospace viewer, locked or editable, and offers saving, loading from the
 * Text folder, page or PDF printing, raw printing and the settings window. Each action has a
 * toolbar button and the same function key. Every action reads the current viewer contents through
 * lines(), so edits made in the viewer go into what is saved and printed. The font comes from
 * per-workstation values keyed by the computer name; enlarge and the settings window store new
 * values and then reapply them. title_ names the saved file and the suggested PDF name, and is
 * replaced when a file is opened.
 */
#include "printing/TFCikti.h"

#include "platform/RunCommand.h"

#include "core/AuditLog.h"
#include "core/CoreSettings.h"
#include "core/ProgramFolder.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "platform/LegacyText.h"
#include "printing/PrintSettings.h"
#include "printing/RawJob.h"
#include "printing/TFPrnSetup.h"
#include "printing/TemplatePrint.h"
#include "printing/TextPrint.h"
#include "ui/TouchControls.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace pos {

namespace {

// The range the F2 key cycles through. applyFont itself accepts stored sizes up to 72, which the
// settings window can store.
constexpr int kCiktiSmallest = 7;
constexpr int kCiktiLargest = 16;

// A path the user typed: names live under "Text/" of the program folder and never leave it.
// Empty (the refusal told) when the name points elsewhere.
QString ciktiPath(const QString& typed, const QString& suffix) {
    // The Text folder is made before the typed name is resolved inside it.
    ProgramFolder::ensureFolder(QStringLiteral("Text"));
    QString error;
    QString path = ProgramFolder::fileInside(typed, &error, QStringLiteral("Text"));
    if (path.isEmpty()) {
        HandleError(error);
        return {};
    }
    // Only a name with no suffix gets the default one: "rapor" becomes "rapor.Txt", while
    // "rapor.log" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

} // namespace

TFCikti::TFCikti(const QStringList& lines, const QString& title, QWidget* parent)
    : QDialog(parent), title_(title) {
    setObjectName(QStringLiteral("FCikti"));
    setWindowTitle(QStringLiteral("Rapor Çiktisi"));
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->installEventFilter(this);
    auto* tools = new QHBoxLayout(toolBar_);
    tools->setContentsMargins(0, 0, 0, 0);
    // Keeps each button's text, object name and action together. F5 alone goes through RunCommand
    // because printText is a coroutine.
    const struct {
        const char* text;
        const char* name;
        std::function<void()> action;
    } buttons[] = {
        {"F1 : Kaydet", "BtnKaydet", [this] { save(); }},
        {"F2 : Büyüt", "BtnBuyut", [this] { enlarge(); }},
        {"F3 : Aç", "BtnAc", [this] { openFile(); }},
        {"F4 : Grafik", "BtnGrafik", [this] { printGraphic(); }},
        {"F5 : Text", "BtnText", [this] { RunCommand([this] { return printText(); }); }},
        {"F7 EMail...", "BtnEmail", [this] { email(); }},
        {"F8 : Ayarlar", "BtnAyarlar", [this] { openSettings(); }},
        {"F9 : Kapat", "BtnKapat", [this] { accept(); }},
    };
    for (const auto& b : buttons) {
        QPushButton* button =
            TouchButton(QString::fromUtf8(b.text), QString::fromLatin1(b.name), toolBar_);
        button->setMinimumWidth(110);
        tools->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.action);
    }
    tools->addStretch();

    viewer_ = new QPlainTextEdit(this);
    viewer_->setObjectName(QStringLiteral("M"));
    viewer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    viewer_->setPlainText(lines.join(u'\n'));
    // Editable unless ReportViewerLocked says otherwise, so the user may change the report before
    // saving or printing it.
    viewer_->setReadOnly(ReportViewerLocked());
    layout->addWidget(toolBar_);
    layout->addWidget(viewer_, 1);
    // Must come after viewer_ is created, since applyFont sets the font on it.
    applyFont();
}

QStringList TFCikti::lines() const {
    // Splitting keeps empty parts, so an empty viewer yields one empty line and the count is never
    // 0.
    return viewer_->toPlainText().split(u'\n');
}

void TFCikti::setRawHeaders(const QString& header1, const QString& header2) {
    header1_ = header1;
    header2_ = header2;
}

QString TFCikti::pageInfo() const {
    const int count = int(lines().size());
    const int perPage = ReadRawJobSettings().linesPerPage;
    // Ceiling division: 120 lines at 50 per page gives (120+49)/50 = 3 pages. A lines-per-page of
    // 0 or less reports one page.
    const int pages = perPage > 0 ? (count + perPage - 1) / perPage : 1;
    return QStringLiteral("Satir Sayisi: %1\nYaklaşık Sayfa Sayısı: %2").arg(count).arg(pages);
}

void TFCikti::applyFont() {
    const QString station = HostInfo::current().computerName;
    const QString name = StationViewerFontName(station);
    const std::optional<int> stored = StationViewerFontSize(station);
    // A missing stored size, or one outside 7..72, falls back to 9 points; a stored 80, for
    // example, shows as 9.
    const int size = !stored || *stored < kCiktiSmallest || *stored > 72 ? 9 : *stored;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The station's font family is tried first, with the system fixed-width family kept as the
    // fallback when it is not installed.
    font.setFamilies({name, font.family()});
    font.setPointSize(size);
    font.setFixedPitch(true);
    viewer_->setFont(font);
}

bool TFCikti::save() {
    // True only for the Saved status; any other status gives false.
    return SaveTextLinesAsked(lines(), title_) == TemplatePrintStatus::Saved;
}

void TFCikti::enlarge() {
    // One step larger each time, back to the smallest after the largest: no font dialog is
    // needed on a touch screen.
    const QString station = HostInfo::current().computerName;
    const std::optional<int> size = StationViewerFontSize(station);
    // A stored 12 becomes 13; 16, no stored size, or a larger value stored by the settings window
    // (such as 20) becomes 7.
    StoreStationViewerFontSize(station,
                               !size || *size >= kCiktiLargest ? kCiktiSmallest : *size + 1);
    applyFont();
}

bool TFCikti::openFile() {
    const std::optional<QString> typed = DialogService::instance().askText(
        QStringLiteral("Dosya Aç"), QStringLiteral("Dosya Adı :"), QString(), false);
    // Cancelling, or entering only spaces, loads nothing and keeps the current text.
    if (!typed || typed->trimmed().isEmpty())
        return false;
    const QString path = ciktiPath(*typed, QStringLiteral(".Txt"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        HandleError(QStringLiteral("Dosya açılamadı (%1): %2").arg(path, file.errorString()));
        return false;
    }
    // The bytes are decoded as legacy text and CRLF line ends are reduced to LF, so lines(), which
    // splits on '\n', sees no stray carriage returns.
    QString text = DecodeLegacyText(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    viewer_->setPlainText(text);
    // From here on, saving and the suggested PDF name use the opened file's name.
    title_ = QFileInfo(path).fileName();
    return true;
}

bool TFCikti::printGraphic() {
    const TextPrintSettings settings = ReadTextPrintSettings();
    const QPrinterInfo pagePrinter = QPrinterInfo::defaultPrinter();
    QString error;
    // Without a default printer, or when the question is declined, the output goes to a PDF file
    // instead.
    if (!pagePrinter.isNull() &&
        Confirm(pagePrinter.printerName() +
                QStringLiteral(" yazıcısına yazdırılsın mı ? (Hayır: PDF dosyası)"))) {
        QPrinter printer(pagePrinter, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Ekrandan Yazıcıya"));
        if (!PrintTextLines(lines(), printer, settings, &error)) {
            HandleError(
                QStringLiteral("Yazdırılamadı (%1): %2").arg(pagePrinter.printerName(), error));
            return false;
        }
        return true;
    }
    // The suggested PDF name is the title without its extension, or "Rapor" when that is empty; a
    // title of "gunsonu.txt" suggests "gunsonu.pdf".
    QString base = QFileInfo(title_).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("Rapor");
    const std::optional<QString> typed = DialogService::instance().askText(
        QStringLiteral("PDF Dosyası"), QStringLiteral("Dosya Adı :"), base + QStringLiteral(".pdf"),
        false);
    if (!typed || typed->trimmed().isEmpty())
        return false;
    // The typed name goes through the same Text-folder rule as openFile, with ".pdf" added when it
    // has no suffix.
    const QString path = ciktiPath(*typed, QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    if (!PrintTextLinesToPdf(lines(), path, settings, &error)) {
        HandleError(QStringLiteral("PDF dosyası yazılamadı (%1): %2").arg(path, error));
        return false;
    }
    return true;
}

Task<bool> TFCikti::printText() {
    // No printer is named: the user chooses one.
    const TemplatePrintResult result =
        co_await PrintOnRawChannel(title_, lines(), header1_, header2_, QString());
    // True only when the raw job reports success. header1_ and header2_ are whatever setRawHeaders
    // last set, and empty otherwise.
    co_return result.ok();
}

void TFCikti::email() {
    ShowInfo(QStringLiteral("E-posta ile gönderme bu kurulumda kullanılamıyor. Metni \"F1 : "
                            "Kaydet\" ile dosyaya kaydedip gönderebilirsiniz."));
}

void TFCikti::openSettings() {
    TFPrnSetup setup;
    DialogService::instance().execModal(&setup);
    // The font is reapplied whatever the window's outcome, so a saved change shows at once.
    applyFont();
}

// Mirrors the toolbar table. Keys not listed, Escape included, go to QDialog's own handling.
void TFCikti::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1:
        save();
        return;
    case Qt::Key_F2:
        enlarge();
        return;
    case Qt::Key_F3:
        openFile();
        return;
    case Qt::Key_F4:
        printGraphic();
        return;
    case Qt::Key_F5:
        RunCommand([this] { return printText(); });
        return;
    case Qt::Key_F7:
        email();
        return;
    case Qt::Key_F8:
        openSettings();
        return;
    case Qt::Key_F9:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFCikti::eventFilter(QObject* watched, QEvent* event) {
    // Only a double click on the toolbar's own area arrives here, not one on its buttons. It shows
    // the line and page counts and consumes the event.
    if (watched == toolBar_ && event->type() == QEvent::MouseButtonDblClick) {
        ShowInfo(pageInfo());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pos
