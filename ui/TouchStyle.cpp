/*
 * A proxy style that changes only the scroll bar width and the minimum slider length, passing all
 * other metrics to the wrapped style; InstallTouchStyle sets it on the application unless it is
 * already set.
 */
#include "ui/TouchStyle.h"

#include "ui/TouchControls.h"

#include <QApplication>

namespace pos {

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
        // Using one size for both keeps the slider at least as long as the bar is wide.
        return kTouchScrollBar;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void InstallTouchStyle() {
    // The check keeps a second call from replacing the installed style; QApplication takes
    // ownership of the new style.
    if (!dynamic_cast<TouchStyle*>(QApplication::style()))
        QApplication::setStyle(new TouchStyle);
}

} // namespace pos
