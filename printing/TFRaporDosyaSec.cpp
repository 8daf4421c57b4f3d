/*
 * Lists the ".ZRP" files of the program's "ZRAP" folder in a touch list. Each file's full path is
 * kept in paths_ at the same row as its list entry, so chosenPath maps the current row back to a
 * path. Tapping the choose button or double-tapping an entry accepts the dialog.
 */
#include "printing/TFRaporDosyaSec.h"

#include "core/ProgramFolder.h"
#include "printing/TFCikti.h"
#include "printing/TFXRapFilitre.h"
#include "printing/TemplatePrint.h"
#include "printing/XReportPrint.h"
#include "ui/TouchControls.h"
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace pos {

TFRaporDosyaSec::TFRaporDosyaSec(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FRaporDosyaSec"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    files_ = TouchChoiceList(QStringLiteral("LBDosyalar"), this);
    const QDir folder(ProgramFolder::file(QStringLiteral("ZRAP")));
    // QDir::Time sorts the files newest first, so the top row is the latest report.
    const QFileInfoList found = folder.entryInfoList(
        {QStringLiteral("*.ZRP"), QStringLiteral("*.zrp")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : found) {
        // paths_ and the list rows are filled in the same order, so row i of files_ is always
        // paths_[i]. The shown text adds the modification time as day.month.year hour:minute.
        paths_ << file.absoluteFilePath();
        AddTouchChoice(files_,
                       file.fileName() + QStringLiteral("   ") +
                           file.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    }
    layout->addWidget(files_);
    QPushButton* choose = nullptr;
    layout->addLayout(TouchChoiceButtons(this, &choose));
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(files_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(520, 480);
}

QString TFRaporDosyaSec::chosenPath() const {
    const int row = files_->currentRow();
    // A row of -1 (nothing selected) or one beyond paths_ gives an empty path instead of an
    // out-of-range access.
    return row >= 0 && row < paths_.size() ? paths_.at(row) : QString();
}

} // namespace pos
