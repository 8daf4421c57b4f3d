#pragma once

#include <QMetaType>

namespace pos {

// True for the integer and floating types a database column or a computed value can carry;
// false for text, dates and bool, which each caller decides for itself.
bool IsNumberType(const QMetaType& type);

} // namespace pos
