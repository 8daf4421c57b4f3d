#include "core/ProgramFolder.h"

#include <QDir>
#include <optional>

namespace pos {
namespace {
std::optional<QString>& override() {
    static std::optional<QString> folder;
    return folder;
}

QString withSlash(QString folder) {
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    return folder.endsWith('/') ? folder : folder + '/';
}
} // namespace

QString ProgramFolder::path() {
    if (override())
        return *override();
    const QString home = qEnvironmentVariable("ZELVORI_HOME");
    return withSlash(home.isEmpty() ? QDir::currentPath() : home);
}

QString ProgramFolder::file(const QString& relative) {
    QString r = relative;
    r.replace('\\', '/');
    if (QDir::isAbsolutePath(r))
        return r;
    return path() + r;
}

void ProgramFolder::set(const QString& folder) {
    override() = withSlash(folder);
}

QString ProgramFolder::ensureFolder(const QString& relative) {
    const QString folder = withSlash(file(relative));
    QDir().mkpath(folder);
    return folder;
}

} // namespace pos
