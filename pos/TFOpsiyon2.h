#pragma once

#include "pos/TFOpsiyonlar.h"

namespace pos {

// The second options window: the table operations between tables of the counter-sale and
// integration modes.
class TFOpsiyon2 : public TFOpsiyonlar {
    Q_OBJECT
public:
    explicit TFOpsiyon2(TFDM& fdm, QWidget* parent = nullptr);
};

} // namespace pos
