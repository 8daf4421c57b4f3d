#pragma once

#include <QProxyStyle>

namespace pos {

// The program's look on the touch terminals: the platform's style with scroll bars a finger can
// drag.
class TouchStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Makes the touch style the application's (before its windows are made).
void InstallTouchStyle();

} // namespace pos
