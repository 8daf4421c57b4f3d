/*
 * Classifies a Qt meta type as numeric: the integer and floating ids listed count, everything else
 * does not.
 */
#include "core/ValueKinds.h"

namespace pos {

bool IsNumberType(const QMetaType& type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace pos
