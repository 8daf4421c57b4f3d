#pragma once

#include <QString>

namespace pos {

// The folder that holds Database.Ini, DB/, RPR/, Tsr/, Errors/, Actions/ ...:
// $ZELVORI_HOME, else the current folder.
class ProgramFolder {
public:
    // The folder with a trailing slash.
    static QString path();
    // A path inside the folder; backslashes of stored names become slashes.
    static QString file(const QString& relative);
    static void set(const QString& folder); // tests and tools
    // Creates a subfolder when missing; returns its path with a trailing slash.
    static QString ensureFolder(const QString& relative);

    // A file or folder name taken from settings or typed input (a report file, a save path, a
    // "file:" printer, a folder name), placed under `base` (a folder name of the program's own,
    // empty: the program folder itself). Absolute names and ".." are refused: the result is
    // empty and `error` gets the message for the user.
    static QString fileInside(const QString& name, QString* error, const QString& base = QString());
};

} // namespace pos
