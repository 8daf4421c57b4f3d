#pragma once

#include "StdForms/TFStdDev.h"

namespace pos {

// "Form Listesi": the configuration rows of the generic screens (FORMLAR), with the fields laid
// on each screen (FORMDETAY) as its detail.
class TFFormList : public TFStdDev {
    Q_OBJECT
public:
    explicit TFFormList(QWidget* parent = nullptr);
};

} // namespace pos
