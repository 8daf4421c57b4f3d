#include "ui/QtDialogService.h"

#include "core/AppConstants.h"
#include "ui/TFMesaj.h"
#include "ui/TouchControls.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pos {

bool QtDialogService::message(MessageKind kind, const QString& text) {
    QWidget* parent = QApplication::activeWindow();
    const QString title = app::kTitle;
    switch (kind) {
    case MessageKind::Confirm:
        return TFMesaj::run(text, MessageSourceText(), true);
    case MessageKind::YesNo:
        // Cancel counts as "no": only Yes goes on.
        return QMessageBox::question(parent, title, text,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    case MessageKind::Warning:
        QMessageBox::warning(parent, title, text);
        return true;
    case MessageKind::Error:
        QMessageBox::critical(parent, title, text);
        return true;
    case MessageKind::Info:
    case MessageKind::Big:
        TFMesaj::run(text, MessageSourceText(), false);
        return true;
    case MessageKind::Plain:
        QMessageBox::information(parent, title, text);
        return true;
    }
    return false;
}

void QtDialogService::status(int panel, const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (!main)
            continue;
        auto* bar = main->findChild<QStatusBar*>(QStringLiteral("SB"));
        if (!bar)
            bar = main->statusBar();
        // The main window names its panels "SBPanel0", "SBPanel1" ...; without them the bar's
        // own message line stands for panel 0.
        if (auto* label = bar->findChild<QLabel*>("SBPanel" + QString::number(panel))) {
            label->setText(text);
            label->repaint();
        } else if (panel == 0) {
            bar->showMessage(text, 10000);
        }
        return;
    }
}

std::optional<QString> QtDialogService::askText(const QString& caption, const QString& prompt,
                                                const QString& value, bool masked) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                              masked ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QStringList> QtDialogService::pickFromList(const QString& caption,
                                                         const QStringList& items,
                                                         const QStringList& checked) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const QString& item : items) {
        auto* row = new QListWidgetItem(item, list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(checked.contains(item) ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            chosen << list->item(i)->text();
    }
    return chosen;
}

int QtDialogService::bigMessage(const QString& text, bool showCancel, int fontSize,
                                const QString& colour) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Zelvori Dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(fontSize > 0 ? fontSize : 10);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(colour.isEmpty() ? QStringLiteral("black") : colour));
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* ok = buttons->addButton(QStringLiteral("&Tamam"), QDialogButtonBox::AcceptRole);
    ok->setMinimumSize(160, 64);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(1); });
    if (showCancel) {
        auto* cancel = buttons->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole);
        cancel->setMinimumSize(160, 64);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(2); });
    }
    layout->addWidget(buttons);
    dialog.resize(640, 320);
    return dialog.exec();
}

int QtDialogService::execModal(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog)
        return 0;
    // No window larger than the screen it opens on: its layout gives way instead.
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    if (const QScreen* screen =
            QApplication::activeWindow() ? QApplication::activeWindow()->screen()
                                         : QGuiApplication::primaryScreen())
        FitWindowTo(dialog, screen->availableGeometry().size());
    return dialog->exec();
}

} // namespace pos
