#pragma once

#include <QDate>

namespace pos {

// Moves the business date after the user has confirmed it twice, tells them and keeps a line in
// the action file TARIH.ACT. False when the date stayed as it was.
bool ChangeProgramDate(const QDate& newDate);

} // namespace pos
