#pragma once

#include <QString>

namespace pos {

// The help of a screen: its text in "Help/<screen>" and the users' notes in "Help/<screen>Ek"
// of the program folder (the folder is created when missing).
QString HelpTextFile(const QString& screenName);
QString HelpNotesFile(const QString& screenName);

// Empty when the file is missing.
QString ReadHelpText(const QString& screenName);
QString ReadHelpNotes(const QString& screenName);
// False with the reason in error when the file could not be written.
bool WriteHelpText(const QString& screenName, const QString& text, QString* error);
bool WriteHelpNotes(const QString& screenName, const QString& notes, QString* error);

} // namespace pos
