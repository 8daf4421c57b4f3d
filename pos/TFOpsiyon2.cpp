/*
 * Builds the second options window by giving OptionsWindow::Second to the shared options dialog.
 */
#include "pos/TFOpsiyon2.h"

namespace pos {

TFOpsiyon2::TFOpsiyon2(TFDM& fdm, QWidget* parent)
    : TFOpsiyonlar(fdm, OptionsWindow::Second, parent) {
    setObjectName(QStringLiteral("FOpsiyon2"));
}

} // namespace pos
