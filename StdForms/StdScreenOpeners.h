#pragma once

#include "StdForms/SqlCondition.h"

#include <QString>

namespace pos {

class TFStdDev;

// Opens a generic screen (taken over: freed by its host or here) after the rights check: mode 0
// the list, 1 the record the filter selects (a new one, after telling, when none does), -1 a new
// record (needs the add right). The filter's values are bound. A modal screen, or any screen
// while the multi-window setting is off, runs modally; its result is returned (Accepted for a
// tab, Rejected when refused).
int OpenStdScreen(TFStdDev* screen, int mode, bool modal, const SqlCondition& filter = {});

// Opens a screen to pick a record: its list, narrowed by the filter, modally, after the list
// right. 99 when a record was picked; SelectedKey() then holds its first field.
constexpr int kRecordPicked = 99;
int PickRecord(TFStdDev* screen, const SqlCondition& filter = {});

// Opens a screen that exists only as its FORMLAR row (the name is cut at its first blank): the
// rights of the mode first (refused: "<name> Adlı Formu Açma Yetkiniz Yok"), then a plain
// generic screen on the row's table, filter, columns and order. The opening's result; Rejected
// when refused or unknown (told).
int OpenDefinedScreen(const QString& name, int mode, bool modal = false);

} // namespace pos
