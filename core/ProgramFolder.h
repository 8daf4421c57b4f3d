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
};

} // namespace pos
