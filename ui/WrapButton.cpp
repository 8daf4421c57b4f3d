/*
 * A push button that wraps its caption between words and shrinks its font until the caption fits.
 * captionFont_ holds the starting font; fitFont works down from it one point at a time and makes
 * the result the widget's font, and it runs after construction, after a caption font change, after
 * a font set from outside and after every resize. The fitting_ flag keeps the FontChange raised by
 * fitFont's own setFont from being taken as a new starting font. paintEvent lets the style draw
 * the frame without text and then draws the wrapped caption itself.
 */
#include "ui/WrapButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace pos {

WrapButton::WrapButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), captionFont_(font()) {
    // The window-size checks read this to measure the caption wrapped.
    setProperty("wordWrap", true);
    fitFont();
}

void WrapButton::setCaptionFont(const QFont& font) {
    captionFont_ = font;
    fitFont();
    updateGeometry();
}

// The bounding box, measured against a very tall rectangle, gives the wrapped height; single words
// are measured separately because a word too long for the width is not broken. E.g. room 100x40
// and three wrapped lines of 15 pixels give height 45, so it does not fit.
bool WrapButton::CaptionFits(const QString& caption, const QFont& font, const QSize& room) {
    if (room.width() <= 0 || room.height() <= 0)
        return false;
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                           Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    if (box.width() > room.width() || box.height() > room.height())
        return false;
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    const QStringList words =
        shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (metrics.horizontalAdvance(word) > room.width())
            return false;
    return true;
}

QSize WrapButton::sizeHint() const {
    // Wide enough for the caption on one line in its own font, as a plain button would be.
    const QFontMetrics metrics(captionFont_);
    const QSize caption = metrics.size(Qt::TextShowMnemonic, text());
    return QSize(caption.width() + 2 * kPadX + 8, caption.height() + 2 * kPadY + 8)
        .expandedTo(minimumSize());
}

QSize WrapButton::minimumSizeHint() const {
    // A button gives way to its layout; the caption wraps or shrinks instead.
    return minimumSize().expandedTo(QSize(24, 24));
}

bool WrapButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    // A font set from outside is the one the caption starts from.
    if (event->type() == QEvent::FontChange && !fitting_) {
        captionFont_ = font();
        fitFont();
    }
    return handled;
}

void WrapButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitFont();
}

void WrapButton::fitFont() {
    if (fitting_)
        return;
    fitting_ = true;
    // Subtracting the full padding matches the area paintEvent draws in, with half the padding on
    // each side: a 120x50 button gives room 112x46.
    const QSize room = size() - QSize(kPadX, kPadY);
    QFont fitted = captionFont_;
    const QString caption = text();
    // The font stops at kLeastPointSize even if the caption still does not fit; a font sized in
    // pixels reports point size -1 and is never shrunk.
    while (fitted.pointSize() > kLeastPointSize && !CaptionFits(caption, fitted, room))
        fitted.setPointSize(fitted.pointSize() - 1);
    if (fitted != font())
        setFont(fitted);
    fitting_ = false;
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Clearing the text makes the style draw only the button's frame.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect area = rect().adjusted(kPadX / 2, kPadY / 2, -kPadX / 2, -kPadY / 2);
    // An icon takes the left part of the area at its own width; the caption is centred in what
    // remains.
    if (!option.icon.isNull()) {
        const QSize iconSize = option.iconSize;
        option.icon.paint(&painter, QRect(area.topLeft(), QSize(iconSize.width(), area.height())));
        area.setLeft(area.left() + iconSize.width() + 4);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

} // namespace pos
