/*
 * Shows a screen's help text and its users' notes in two editors, read from and written back
 * through a HelpSession keyed by the screen name. handIn copies both editors into the session
 * before every save or close, so the session works on what is on screen. Closing goes ahead only
 * when session_.close() agrees, both from Kapat and from the window's close event. The help text
 * stays read-only until Yazılabilir Yap unlocks it in both the session and the editor.
 */
#include "StdForms/TFHelp.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFHelp::TFHelp(const QString& screenName, QWidget* parent) : QDialog(parent), session_(screenName) {
    setObjectName(QStringLiteral("TFHelp"));
    setWindowTitle(QStringLiteral("Yardım"));
    resize(760, 560);
    auto* root = new QVBoxLayout(this);
    auto* helpLabel = new QLabel(QStringLiteral("Yardım"), this);
    helpLabel->setObjectName(QStringLiteral("LblYardim"));
    MemoHelp = new QPlainTextEdit(session_.text(), this);
    MemoHelp->setObjectName(QStringLiteral("MemoHelp"));
    MemoHelp->setReadOnly(true);
    auto* notesLabel = new QLabel(QStringLiteral("Kullanıcı Notları"), this);
    notesLabel->setObjectName(QStringLiteral("LblNotlar"));
    MemoNotes = new QPlainTextEdit(session_.notes(), this);
    MemoNotes->setObjectName(QStringLiteral("MemoNotes"));
    root->addWidget(helpLabel);
    // The help editor gets twice the stretch of the notes editor (2 against 1).
    root->addWidget(MemoHelp, 2);
    root->addWidget(notesLabel);
    root->addWidget(MemoNotes, 1);
    auto* buttons = new QHBoxLayout;
    BtnYazilabilir = new QPushButton(QStringLiteral("Yazılabilir Yap"), this);
    BtnYazilabilir->setObjectName(QStringLiteral("BtnYazilabilir"));
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    buttons->addWidget(BtnYazilabilir);
    buttons->addStretch(1);
    buttons->addWidget(BtnKaydet);
    buttons->addWidget(BtnKapat);
    for (QPushButton* button : {BtnYazilabilir, BtnKaydet, BtnKapat}) {
        button->setMinimumHeight(40);
        // None of the buttons becomes the dialog's default, so Enter does not press one.
        button->setAutoDefault(false);
    }
    root->addLayout(buttons);
    connect(BtnYazilabilir, &QPushButton::clicked, this, [this] {
        session_.makeTextWritable();
        MemoHelp->setReadOnly(false);
    });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] {
        handIn();
        // The editors are handed in first, so the save writes what is currently typed.
        session_.save();
    });
    connect(BtnKapat, &QPushButton::clicked, this, [this] {
        handIn();
        // Kapat ends the dialog with Accepted only when the session allows closing; otherwise the
        // dialog stays open.
        if (session_.close())
            done(Accepted);
    });
}

void TFHelp::handIn() {
    session_.setText(MemoHelp->toPlainText());
    session_.setNotes(MemoNotes->toPlainText());
}

void TFHelp::reject() {
    // Neither hands the editors in nor asks the session to close; Escape just ends the dialog.
    QDialog::reject();
}

void TFHelp::closeEvent(QCloseEvent* event) {
    handIn();
    // Ignoring the event keeps the window open when the session refuses to close.
    if (session_.close())
        event->accept();
    else
        event->ignore();
}

} // namespace pos
