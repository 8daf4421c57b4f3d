/*
 * Reads and writes one column of a TDDSet's current row by reaching into the set's rows, field
 * list, current index and state. Writes go back through TDDSet::setValue by the field's name. A
 * missing field, or a set with no current row, reads as a null value.
 */
#include "core/DDField.h"

#include "core/SqlDialect.h"
#include "core/TDDSet.h"

namespace pos {

const QString& DDField::name() const {
    // The static empty string lets a missing field still return a reference.
    static const QString none;
    return exists() ? set_->fields_[size_t(index_)].name : none;
}

QVariant DDField::value() const {
    if (!exists() || set_->current_ < 0)
        return {};
    return set_->rows_[size_t(set_->current_)].values[index_];
}

QVariant DDField::oldValue() const {
    if (!exists() || set_->current_ < 0)
        return {};
    // During Edit the backup taken when editing began holds the old values; in any other state the
    // row's original values do.
    if (set_->state_ == TDDSet::State::Edit)
        return set_->editBackup_.values[index_];
    return set_->rows_[size_t(set_->current_)].original[index_];
}

bool DDField::isNull() const {
    return value().isNull();
}
QString DDField::asString() const {
    return value().toString();
}
int DDField::asInteger() const {
    return value().toInt();
}
double DDField::asFloat() const {
    return value().toDouble();
}
QDate DDField::asDate() const {
    return SqlDialect::toDate(value());
}
QDateTime DDField::asDateTime() const {
    return SqlDialect::toDateTime(value());
}
bool DDField::asBoolean() const {
    const QVariant v = value();
    // Text is true only as "1" or "true" in any case, so "yes" is false; a value that is not text
    // is true when it is nonzero.
    return v.typeId() == QMetaType::QString
               ? v.toString() == QLatin1String("1") ||
                     v.toString().compare("true", Qt::CaseInsensitive) == 0
               : v.toInt() != 0;
}

bool DDField::setValue(const QVariant& value) {
    return exists() && set_->setValue(name(), value);
}

} // namespace pos
