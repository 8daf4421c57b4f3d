/*
 * A modal plain-text editor limited to files inside the program folder. The constructor resolves
 * the path through editorPathInside, reads the file with DecodeLegacyText and sets ready_ only
 * when both steps succeed. edit runs the window only when it is ready. "Kaydet" writes the text as
 * UTF-8 through QSaveFile and accepts; "Vazgeç" rejects without writing.
 */
#include "ui/TFMetinEditor.h"

#include "core/ProgramFolder.h"
#include "platform/DialogService.h"
#include "platform/LegacyText.h"
#include "ui/TouchControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

namespace pos {

namespace {

// The path when it lies inside the program folder, else empty with the reason.
QString editorPathInside(const QString& path, QString* error) {
    // cleanPath resolves "." and ".." segments, so the prefix test compares the normalized
    // absolute path.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!full.startsWith(ProgramFolder::path())) {
        *error = QStringLiteral("\"%1\" program klasörünün dışında; düzenlenemez.").arg(path);
        return {};
    }
    return full;
}

} // namespace

TFMetinEditor::TFMetinEditor(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FMetinEditor"));
    setWindowTitle(QStringLiteral("Metin Düzenleyici - ") + QFileInfo(path).fileName());

    Metin = new QPlainTextEdit(this);
    Metin->setObjectName(QStringLiteral("Metin"));
    Metin->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Metin->setLineWrapMode(QPlainTextEdit::NoWrap);

    QPushButton* save = TouchButton(QStringLiteral("Kaydet"), QStringLiteral("BtnKaydet"), this);
    QPushButton* cancel = TouchButton(QStringLiteral("Vazgeç"), QStringLiteral("BtnVazgec"), this);
    for (QPushButton* button : {save, cancel})
        button->setMinimumWidth(kTouchButtonWidth);
    connect(save, &QPushButton::clicked, this, &TFMetinEditor::BtnKaydetClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Metin, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    QString error;
    path_ = editorPathInside(path, &error);
    // On refusal the error is shown and ready_ stays false; the widgets exist, but edit does not
    // show them.
    if (path_.isEmpty()) {
        ShowError(error);
        return;
    }
    QFile file(path_);
    // A file not there yet starts empty and is made by "Kaydet".
    if (file.exists() && !file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Dosya okunamadı: ") + path_ + QStringLiteral(" (") +
                  file.errorString() + ')');
        return;
    }
    // The text is read through the legacy decoder but saved as UTF-8, so a save also converts the
    // encoding.
    Metin->setPlainText(file.isOpen() ? DecodeLegacyText(file.readAll()) : QString());
    ready_ = true;
}

void TFMetinEditor::BtnKaydetClick() {
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place.
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly) && file.write(Metin->toPlainText().toUtf8()) >= 0 &&
        file.commit()) {
        accept();
        return;
    }
    // On failure the window stays open and the edited text is kept.
    ShowError(QStringLiteral("Dosya kaydedilemedi: ") + path_ + QStringLiteral(" (") +
              file.errorString() + ')');
}

bool TFMetinEditor::edit(const QString& path) {
    TFMetinEditor window(path, QApplication::activeWindow());
    if (!window.isReady())
        return false;
    // The result of the modal run is not used: true means the editor was shown, not that anything
    // was saved.
    DialogService::instance().execModal(&window);
    return true;
}

} // namespace pos
