/*
 * A modal message window: an icon, a wrapped plain-text label, "&Evet" and an optional "&Hayır".
 * run builds it over the active window and returns true only on accept. The window height grows
 * with the length of the text. An event filter on the label turns a double click into showing the
 * translation of sourceText_ for correction.
 */
#include "ui/TFMesaj.h"

#include "ui/TouchControls.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace pos {

TFMesaj::TFMesaj(const QString& text, const QString& sourceText, bool withNo, QWidget* parent)
    : QDialog(parent), sourceText_(sourceText) {
    setObjectName(QStringLiteral("FMesaj"));
    setWindowTitle(QStringLiteral("Mirad Hotel Management Software"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImgIcon"));
    const QStyle::StandardPixmap kind =
        withNo ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
    icon->setPixmap(style()->standardIcon(kind).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    LblMesaj = new QLabel(text, this);
    LblMesaj->setObjectName(QStringLiteral("LblMesaj"));
    LblMesaj->setWordWrap(true);
    // Plain text, so characters that look like markup are shown as they are.
    LblMesaj->setTextFormat(Qt::PlainText);
    LblMesaj->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = LblMesaj->font();
    font.setPointSize(16);
    LblMesaj->setFont(font);
    LblMesaj->installEventFilter(this);

    BtnEvet = TouchButton(QStringLiteral("&Evet"), QStringLiteral("BtnEvet"), this);
    // TouchButton turns auto-default off, and here it is turned back on, so Enter accepts the
    // message.
    BtnEvet->setAutoDefault(true);
    BtnEvet->setDefault(true);
    BtnHayir = TouchButton(QStringLiteral("&Hayır"), QStringLiteral("BtnHayir"), this);
    // With withNo false only "&Evet" is visible; Escape still rejects the dialog, so run then
    // returns false.
    BtnHayir->setVisible(withNo);
    connect(BtnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addWidget(LblMesaj, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnEvet);
    buttons->addWidget(BtnHayir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    resize(kDesignedWidth, heightFor(text));
    BtnEvet->setFocus();
}

int TFMesaj::heightFor(const QString& text) {
    // Integer division: 49 characters give 220, and 120 characters give 220 + 30 * 2 = 280.
    return kDesignedHeight + 30 * int(text.size() / 50);
}

bool TFMesaj::run(const QString& text, const QString& sourceText, bool withNo) {
    TFMesaj window(text, sourceText, withNo, QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}

bool TFMesaj::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblMesaj && event->type() == QEvent::MouseButtonDblClick) {
        LblMesajDblClick();
        // Returning true consumes the double click so the label does not handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFMesaj::LblMesajDblClick() {
    // Nothing happens when translation is off or no source text was given.
    if (!TranslationOn() || sourceText_.isEmpty())
        return;
    LblMesaj->setText(TranslateForCorrection(sourceText_));
}

} // namespace pos
