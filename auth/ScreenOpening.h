#pragma once

#include "auth/Rights.h"

#include "auth/GenericScreenAccess.h"
#include <QString>
#include <functional>

class QDialog;
class QMenu;
class QWidget;

namespace pos {

// What the rights checks need to know about a screen.
enum class ScreenKind {
    SimpleDialog,    // simple dialogs
    GenericList,     // generic list screens
    UserDefinitions, // the users screen: level 5 or more
    Other,
};

// The main window's tabs: installed by the main window.
struct FormHost {
    std::function<QWidget*(const QString& className)> findTab;
    std::function<void(QWidget* screen, const QString& caption)> addTab;
};
FormHost& MainFormHost();

// Enables a screen's actions (and pop-up menu items) by the group's rights; nothing changes
// while the rights system is off.
void ApplyFormRights(const QString& group, const QString& caption, GenericScreenAccess& screen,
                     QMenu* menu);

// Shows a created screen modally after the rights check and frees it; its result, or
// QDialog::Rejected when refused.
int ShowModalChecked(QDialog* screen, ScreenKind kind, int page);

// Opens a screen as a main-window tab or modally, with the rights check and filter (the
// screen's mode as the generic data screens use it). Returns the modal result, Accepted for
// a tab, Rejected when refused.
int OpenForm(QWidget* screen, ScreenKind kind, int mode, bool modal, const QString& filter);

} // namespace pos
