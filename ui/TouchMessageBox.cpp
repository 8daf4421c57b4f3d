/*
 * Builds modal message boxes: an optional standard icon, a wrapped plain-text label and a centred
 * row of buttons. Each button ends the box through done() with the result code of its Button
 * entry. The caller shows the box with exec() and reads that code. ForKind and ForBigMessage build
 * the preset variants and return them as owned pointers, ForKind returning null for kinds it does
 * not build.
 */
#include "ui/TouchMessageBox.h"

#include "core/AppConstants.h"
#include "ui/TouchControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {
constexpr int kMessageButtonHeight = 64;
constexpr int kMessageButtonWidth = 160;
} // namespace

TouchMessageBox::TouchMessageBox(const QString& title, const QString& text,
                                 QStyle::StandardPixmap icon, int pointSize, const QString& colour,
                                 const QList<Button>& buttons, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TouchMessageBox"));
    setWindowTitle(title);
    setModal(true);
    auto* body = new QHBoxLayout;
    // SP_CustomBase serves as the no-icon value; both factories pass it for boxes without a
    // picture.
    if (icon != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("ImgIcon"));
        picture->setPixmap(style()->standardIcon(icon).pixmap(48, 48));
        picture->setAlignment(Qt::AlignTop);
        body->addWidget(picture);
    }
    text_ = new QLabel(text, this);
    text_->setObjectName(QStringLiteral("LblMesaj"));
    // Plain text keeps markup characters in messages literal instead of being rendered as rich
    // text.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    QFont font = text_->font();
    // A size of 0 or below falls back to 10 points, and bold starts at 18: the ForKind boxes at 14
    // are regular, a big message at 20 is bold.
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    font.setBold(pointSize >= 18);
    text_->setFont(font);
    // The colour is put into a style sheet as given, so any CSS colour value works; empty keeps
    // the style colour.
    if (!colour.isEmpty())
        text_->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    body->addWidget(text_, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const Button& b : buttons) {
        QPushButton* button = TouchButton(b.caption, b.name, this);
        button->setMinimumSize(kMessageButtonWidth, kMessageButtonHeight);
        QFont big = button->font();
        big.setPointSize(14);
        button->setFont(big);
        const int result = b.result;
        // Tamam and Evet are both 1, and Vazgec and Hayir both 2, so a code means something only
        // together with the box that returned it. Closing with Escape or the window button gives
        // QDialog's 0, which no button uses.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
        buttons_ << button;
    }
    row->addStretch();
    if (!buttons_.isEmpty()) {
        // The first button becomes the default and takes the focus, so Enter presses it; with an
        // empty list no button exists and no default is set.
        buttons_.first()->setAutoDefault(true);
        buttons_.first()->setDefault(true);
        buttons_.first()->setFocus();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(row);
    // A fixed starting size; the layout still lets the label grow with the text.
    resize(640, 320);
}

std::unique_ptr<TouchMessageBox> TouchMessageBox::ForKind(MessageKind kind, const QString& text,
                                                          QWidget* parent) {
    // The single-button list shared by the warning, error and plain boxes.
    const QList<Button> ok = {{QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), Tamam}};
    switch (kind) {
    case MessageKind::Warning:
        return std::make_unique<TouchMessageBox>(app::kTitle, text, QStyle::SP_MessageBoxWarning,
                                                 14, QString(), ok, parent);
    case MessageKind::Error:
        return std::make_unique<TouchMessageBox>(app::kTitle, text, QStyle::SP_MessageBoxCritical,
                                                 14, QString(), ok, parent);
    case MessageKind::Plain:
        return std::make_unique<TouchMessageBox>(app::kTitle, text, QStyle::SP_CustomBase, 14,
                                                 QString(), ok, parent);
    case MessageKind::YesNo:
        // Only "&Evet" goes on; "&Vazgeç" counts as "no".
        return std::make_unique<TouchMessageBox>(
            app::kTitle, text, QStyle::SP_MessageBoxQuestion, 14, QString(),
            QList<Button>{{QStringLiteral("&Evet"), QStringLiteral("BtnEvet"), Evet},
                          {QStringLiteral("&Hayır"), QStringLiteral("BtnHayir"), Hayir},
                          {QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), YesNoVazgec}},
            parent);
    case MessageKind::Info:
    case MessageKind::Confirm:
    case MessageKind::Big:
        // These kinds fall through to the null result.
        break;
    }
    return nullptr;
}

std::unique_ptr<TouchMessageBox> TouchMessageBox::ForBigMessage(const QString& text,
                                                                bool showCancel, int fontSize,
                                                                const QString& colour,
                                                                QWidget* parent) {
    // Tamam returns 1, and the optional Vazgec returns 2.
    QList<Button> buttons = {{QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), Tamam}};
    if (showCancel)
        buttons << Button{QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), Vazgec};
    // The fallbacks are applied here as well: size 10 and black text when none is given, under a
    // fixed title instead of app::kTitle.
    return std::make_unique<TouchMessageBox>(
        QStringLiteral("Zelvori Dialog"), text, QStyle::SP_CustomBase, fontSize > 0 ? fontSize : 10,
        colour.isEmpty() ? QStringLiteral("black") : colour, buttons, parent);
}

} // namespace pos
