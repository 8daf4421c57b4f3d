/*
 * Holds the X report screen and its two entry points. OpenXReport shows the time-window filter
 * first, and only after it is accepted builds the report and opens the dialog. OpenOldReportFiles
 * picks a saved report and hands it to the template editor. TFXRaporu keeps the report in the
 * read-only MX1 box; every view, print and save action reads it back, after hasReport turns away
 * an empty box. A Z report run, or an old Z report loaded through the popup, replaces the box's
 * text, and the other actions then work on that text.
 */
#include "dayend/TFXRaporu.h"
#include "printing/TFRaporDosyaSec.h"

#include "platform/RunCommand.h"

#include "core/AuditLog.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/SettingsCatalogue.h"
#include "core/TFSDM.h"
#include "dayend/ZReport.h"
#include "platform/DialogService.h"
#include "pos/bill/Departments.h"
#include "printing/ReportFiles.h"
#include "printing/TFCikti.h"
#include "printing/TFXRapFilitre.h"
#include "printing/TemplatePrint.h"
#include "printing/XReport.h"
#include "printing/XReportPrint.h"
#include "ui/TouchControls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <functional>

namespace pos {

namespace {

// With no data module instance the department name is left empty and only the code goes into the
// title.
QString xwinDepartmentTitle(const QString& department) {
    TFSDM* sdm = TFSDM::instance();
    return XReportTitle(department, sdm ? LookupDepartmentName(sdm->DB, department) : QString());
}

// A saved report chosen from "ZRAP/"; empty when there is none or the choice was cancelled.
QString xwinChooseReportFile(const QString& title) {
    TFRaporDosyaSec chooser(title);
    if (chooser.isEmpty()) {
        ShowInfo(QStringLiteral("Kayıtlı rapor yok."));
        return {};
    }
    if (DialogService::instance().execModal(&chooser) != QDialog::Accepted)
        return {};
    return chooser.chosenPath();
}

} // namespace

// The window opens even if buildReport was cancelled or failed, showing an empty box until the
// user builds again.
void OpenXReport(const QString& department) {
    TFXRapFilitre filter(xwinDepartmentTitle(department));
    if (DialogService::instance().execModal(&filter) != QDialog::Accepted)
        return;
    TFXRaporu window(department);
    window.buildReport();
    DialogService::instance().execModal(&window);
}

void OpenOldReportFiles() {
    const QString path = xwinChooseReportFile(QStringLiteral("Eski X Raporları"));
    if (path.isEmpty())
        return;
    // TemplateEditor reports failure by returning false, and the message names the path.
    if (!TemplateEditor()(path))
        HandleError(QStringLiteral("Rapor dosyası açılamadı: ") + path);
}

// The department is trimmed, so a blank code gives the "Genel X Raporu" title and an empty
// department in every request.
TFXRaporu::TFXRaporu(const QString& department, QWidget* parent)
    : QDialog(parent), department_(department.trimmed()) {
    setObjectName(QStringLiteral("FXRaporu"));
    setWindowTitle(department_.isEmpty() ? QStringLiteral("Genel X Raporu")
                                         : QStringLiteral("X Raporu"));
    auto* layout = new QVBoxLayout(this);

    menu_ = new QMenuBar(this);
    QMenu* actions = menu_->addMenu(QStringLiteral("İşlemler"));
    actions->setObjectName(QStringLiteral("MnIslemler"));
    // Each menu item gets an object name and a handler tied to this dialog, so the connection ends
    // with the window.
    const auto item = [this, actions](const QString& text, const QString& name,
                                      const std::function<void()>& run) {
        QAction* action = actions->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
    };
    item(QStringLiteral("X Raporu Ac"), QStringLiteral("MnXRaporuAc"), [this] { openInViewer(); });
    item(QStringLiteral("X Raporu Yazdır"), QStringLiteral("MnXRaporuYazdir"),
         [this] { printPage(); });
    item(QStringLiteral("Dosyaya kaydet"), QStringLiteral("MnDosyayaKaydet"),
         [this] { saveReport(); });
    item(QStringLiteral("Z Raporu Al"), QStringLiteral("MnZRaporuAl"), [this] { runZReport(); });
    layout->setMenuBar(menu_);

    mx1_ = new QPlainTextEdit(this);
    mx1_->setObjectName(QStringLiteral("MX1"));
    // The text is what a Z report stores: it is read, not edited.
    mx1_->setReadOnly(true);
    mx1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(11);
    mx1_->setFont(fixed);
    // With ActionsContextMenu the right-click menu shows only actions added to MX1, here only
    // "Eski Z Raporu".
    mx1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* oldZ = new QAction(QStringLiteral("Eski Z Raporu"), mx1_);
    oldZ->setObjectName(QStringLiteral("MnEskiZRaporu"));
    connect(oldZ, &QAction::triggered, this, [this] { loadOldZReport(); });
    mx1_->addAction(oldZ);
    layout->addWidget(mx1_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& text, const QString& name,
                                        const std::function<void()>& run) {
        QPushButton* b = TouchButton(text, name, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, run);
    };
    button(QStringLiteral("&X Raporu"), QStringLiteral("BtnXRaporu"), [this] { buildReport(); });
    // printReport is a coroutine returning Task<bool>, so RunCommand drives it from the click
    // handler, which cannot await.
    button(QStringLiteral("&Yazdır"), QStringLiteral("BtnYazdir"),
           [this] { RunCommand([this] { return printReport(); }); });
    button(QStringLiteral("&Z Raporu"), QStringLiteral("BtnZRaporu"), [this] { runZReport(); });
    button(QStringLiteral("&Dosyala"), QStringLiteral("BtnDosyala"), [this] { saveReport(); });
    button(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), [this] { reject(); });
    layout->addLayout(buttons);
    resize(720, 760);
}

// Empty text gives an empty list rather than one blank line, which split would otherwise return.
QStringList TFXRaporu::lines() const {
    const QString text = mx1_->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Shows the "Önce X Raporu alınız." notice itself, so callers only stop when it returns false.
bool TFXRaporu::hasReport() {
    if (!mx1_->toPlainText().isEmpty())
        return true;
    ShowInfo(QStringLiteral("Önce X Raporu alınız."));
    return false;
}

// The mode is asked first, and cancelling leaves the box as it was. A failed build clears the box
// so that no earlier report can be printed or saved as this one.
bool TFXRaporu::buildReport() {
    const std::optional<XReportMode> mode = AskXReportMode();
    if (!mode)
        return false;
    XReportRequest request;
    request.department = department_;
    request.mode = *mode;
    request.window = CurrentXReportTimeWindow();
    const XReportResult result = BuildXReport(request);
    if (!result.ok) {
        mx1_->clear();
        ShowError(result.error);
        return false;
    }
    mx1_->setPlainText(result.text());
    // The reader starts at the top.
    mx1_->moveCursor(QTextCursor::Start);
    mx1_->setFocus();
    return true;
}

// The empty-box check comes before any await, and the result is PrintXReport's.
Task<bool> TFXRaporu::printReport() {
    if (!hasReport())
        co_return false;
    co_return co_await PrintXReport(lines(), department_);
}

// SaveReportText signals failure with an empty path and fills `error`. On success the shown path
// uses the platform's separators.
bool TFXRaporu::saveReport() {
    if (!hasReport())
        return false;
    QString error;
    const QString path = SaveReportText(department_, mx1_->toPlainText(), &error);
    if (path.isEmpty()) {
        HandleError(QStringLiteral("Rapor kaydedilemedi: ") + error);
        return false;
    }
    ShowInfo(QStringLiteral("Rapor Kaydedildi : ") + QDir::toNativeSeparators(path));
    return true;
}

// On success the box shows the text the run stored. On failure or cancellation it keeps what it
// had.
bool TFXRaporu::runZReport() {
    ZReportRequest request;
    request.department = department_;
    // The run asks and tells everything itself; the window then shows what it stored.
    const ZReportResult result = RunZReport(request);
    if (result.ok)
        mx1_->setPlainText(result.reportText);
    return result.ok;
}

void TFXRaporu::openInViewer() {
    if (!hasReport())
        return;
    TFCikti viewer(lines(), QStringLiteral("X Raporu"));
    DialogService::instance().execModal(&viewer);
}

// Prints through a TFCikti built with the "X RAPORU" title without opening it as a dialog.
bool TFXRaporu::printPage() {
    if (!hasReport())
        return false;
    TFCikti viewer(lines(), QStringLiteral("X RAPORU"));
    return viewer.printGraphic();
}

// Asks the operation password before the file chooser. A cancelled password or choice leaves the
// box untouched.
bool TFXRaporu::loadOldZReport() {
    if (!AskOperationPassword(setting::Sistem_EskiZRaporlariSifresi))
        return false;
    const QString path = xwinChooseReportFile(QStringLiteral("Z Raporlari"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        HandleError(
            QStringLiteral("Rapor dosyası açılamadı (%1): %2").arg(path, file.errorString()));
        return false;
    }
    // The file is read as UTF-8 and replaces the box, so printing and saving afterwards act on
    // this loaded report.
    mx1_->setPlainText(QString::fromUtf8(file.readAll()));
    mx1_->moveCursor(QTextCursor::Start);
    return true;
}

} // namespace pos
