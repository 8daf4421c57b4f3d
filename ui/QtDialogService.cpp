/*
 * Shows the program's dialogs as touch-terminal windows. Confirmations and information go to
 * TFMesaj; the other message kinds, big messages, text prompts and check lists use their own
 * dialog types. All of them run modally through execFitted, which sizes each box to its content
 * and keeps it within the available area of the active window's screen. status writes text into
 * the status bar of the first main window it finds.
 */
#include "ui/QtDialogService.h"

#include "core/AppConstants.h"
#include "ui/TFMesaj.h"
#include "ui/TouchControls.h"
#include "ui/TouchInputDialog.h"
#include "ui/TouchMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pos {

namespace {

// A box of the touch terminals, no larger than the screen, shown modally.
int execFitted(QDialog* dialog) {
    // adjustSize runs only when no size was set yet, so a size chosen by the box itself is kept.
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    const QWidget* active = QApplication::activeWindow();
    // Uses the active window's screen, else the primary one; without either the box is shown
    // unfitted.
    if (const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen())
        FitWindowTo(dialog, screen->availableGeometry().size());
    return dialog->exec();
}

} // namespace

bool QtDialogService::message(MessageKind kind, const QString& text) {
    switch (kind) {
    // Confirm returns TFMesaj's answer; Info and Big always report true once closed.
    case MessageKind::Confirm:
        return TFMesaj::run(text, MessageSourceText(), true);
    case MessageKind::Info:
    case MessageKind::Big:
        TFMesaj::run(text, MessageSourceText(), false);
        return true;
    case MessageKind::YesNo:
    case MessageKind::Warning:
    case MessageKind::Error:
    case MessageKind::Plain:
        break;
    }
    const std::unique_ptr<TouchMessageBox> box =
        TouchMessageBox::ForKind(kind, text, QApplication::activeWindow());
    const int answer = execFitted(box.get());
    // Only "&Evet" says yes; the other boxes are dismissed.
    return kind != MessageKind::YesNo || answer == TouchMessageBox::Evet;
}

void QtDialogService::status(int panel, const QString& text) {
    // Only the first top-level QMainWindow is updated; the return below stops the loop after it,
    // even when nothing was shown.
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
            // The bar's message disappears after 10 seconds.
            bar->showMessage(text, 10000);
        }
        return;
    }
}

std::optional<QString> QtDialogService::askText(const QString& caption, const QString& prompt,
                                                const QString& value, bool masked) {
    TouchInputDialog dialog(caption, prompt, value, masked, QApplication::activeWindow());
    // Cancel gives nullopt, which callers can tell apart from an accepted empty text.
    if (execFitted(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

std::optional<QStringList> QtDialogService::pickFromList(const QString& caption,
                                                         const QStringList& items,
                                                         const QStringList& checked) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    QListWidget* list = TouchChoiceList(QStringLiteral("LstSecim"), &dialog);
    for (const QString& item : items) {
        auto* row = new QListWidgetItem(item, list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // A row starts checked when its text appears in `checked`; repeated item texts are all
        // checked alike.
        row->setCheckState(checked.contains(item) ? Qt::Checked : Qt::Unchecked);
        row->setSizeHint(QSize(0, kTouchHeight));
    }
    QPushButton* ok = TouchButton(QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), &dialog);
    QPushButton* cancel =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(list);
    layout->addLayout(buttons);
    if (execFitted(&dialog) != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen;
    // The chosen texts come back in list order; accepting with nothing checked gives an empty
    // list, not nullopt.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            chosen << list->item(i)->text();
    }
    return chosen;
}

int QtDialogService::bigMessage(const QString& text, bool showCancel, int fontSize,
                                const QString& colour) {
    const std::unique_ptr<TouchMessageBox> box = TouchMessageBox::ForBigMessage(
        text, showCancel, fontSize, colour, QApplication::activeWindow());
    // The box's exec() result is returned unchanged for the caller to compare with the box's
    // button codes.
    return execFitted(box.get());
}

int QtDialogService::execModal(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // A null window or one that is not a QDialog gives 0, the same value as QDialog::Rejected.
    return dialog ? execFitted(dialog) : 0;
}

} // namespace pos
