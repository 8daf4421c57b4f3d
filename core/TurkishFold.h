#pragma once

#include <QString>

namespace pos {

// The fold typed searches compare with, the same in C++ and in both engines' TRFOLD:
// İ, I and ı become i, the other Turkish capitals their small letters, then ASCII lower case.
QString TurkishFold(const QString& text);

// The PostgreSQL definition of TRFOLD.
QString TurkishFoldPostgresFunction();

} // namespace pos
