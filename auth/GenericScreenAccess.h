#pragma once

#include "auth/Rights.h"
#include <QString>
#include <functional>

class QDialog;
class QMenu;
class QWidget;

namespace pos {

// The generic list screen's side of OpenForm and ApplyFormRights; the screens implement it.
class GenericScreenAccess {
public:
    enum class Action { Add, Edit, Delete, Select, Duplicate, Print, Report, Detail };
    virtual ~GenericScreenAccess() = default;
    virtual void addFilter(const QString& filter) = 0; // joined with " AND "
    virtual void startNewRecord() = 0;
    virtual bool editFirstRecord() = 0; // false when there is no record
    virtual void showPage(int page) = 0;
    virtual void setActionEnabled(Action action, bool enabled) = 0;
    virtual void setReadOnly(bool readOnly) = 0;
};

} // namespace pos
