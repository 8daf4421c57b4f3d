#pragma once

#include <QPushButton>

namespace pos {

// A touch button whose caption never gets cut: it wraps between words and, when it still does
// not fit, shrinks its font (down to a readable least size). font() is the font it draws with.
class WrapButton : public QPushButton {
public:
    WrapButton(const QString& text, QWidget* parent = nullptr);

    // The font the caption starts from before it shrinks.
    void setCaptionFont(const QFont& font);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Room around the caption inside the button's frame.
    static constexpr int kPadX = 8;
    static constexpr int kPadY = 4;
    static constexpr int kLeastPointSize = 7;

    // True when the caption fits a box of `room` in `font`, wrapped between words.
    static bool CaptionFits(const QString& caption, const QFont& font, const QSize& room);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitFont();

    QFont captionFont_;
    bool fitting_ = false;
};

} // namespace pos
