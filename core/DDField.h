/*
 * Declares a small handle to one column of a TDDSet that holds only the set pointer and the column
 * index. It does not own the set, which must outlive the handle.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pos {

class TDDSet;

// A field of the current row, read and written by name.
class DDField {
public:
    DDField(TDDSet* set, int index) : set_(set), index_(index) {}
    // A negative index marks a column the set does not have; every accessor then returns an empty
    // value.
    bool exists() const { return index_ >= 0; }
    const QString& name() const;
    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    bool setValue(const QVariant& value);
    // Clearing writes a null value through setValue.
    void clear() { setValue(QVariant()); }

private:
    TDDSet* set_;
    int index_;
};

} // namespace pos
