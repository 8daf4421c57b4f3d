/*
 * Resolves file names against one program folder: a set() override wins, else $ZELVORI_HOME, else
 * the current folder, always made absolute, cleaned and ending in a slash. file() joins relative
 * names onto it, and ensureFolder() also creates the subfolder. fileInside() checks names that
 * come from settings or input so that the result stays inside the folder.
 */
#include "core/ProgramFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <optional>

namespace pos {
namespace {
// A function-local static, empty until set() is called; from then on path() returns it and no
// longer looks at the environment.
std::optional<QString>& override() {
    static std::optional<QString> folder;
    return folder;
}

QString withSlash(QString folder) {
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    return folder.endsWith('/') ? folder : folder + '/';
}

// "C:\..." and "\\server\..." of settings written on Windows count as absolute everywhere.
bool looksAbsolute(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return QDir::isAbsolutePath(name) || name.startsWith('/') || drive.match(name).hasMatch();
}
} // namespace

QString ProgramFolder::path() {
    if (override())
        return *override();
    // The environment is read on every call without an override, so a changed ZELVORI_HOME is seen
    // by the next path().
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

QString ProgramFolder::fileInside(const QString& name, QString* error, const QString& base) {
    QString r = name.trimmed();
    r.replace('\\', '/');
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("\"%1\" kullanılamaz: %2").arg(name.trimmed(), why);
        return QString();
    };
    if (r.isEmpty())
        return refuse(QStringLiteral("dosya adı boş."));
    if (looksAbsolute(r))
        return refuse(QStringLiteral("tam yol verilemez; dosya ve klasör adları program "
                                     "klasörünün içinde, ona göre yazılmalıdır."));
    // The check runs on the split parts, so "a/../b" and "../x" are refused while a name such as
    // "a..b" passes.
    if (r.split('/').contains(QStringLiteral("..")))
        return refuse(QStringLiteral("\"..\" ile program klasörünün dışına çıkılamaz."));
    QString folder = base;
    folder.replace('\\', '/');
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    // cleanPath folds "./" and doubled slashes. The slash added before the prefix test lets a
    // result equal to the folder itself (name ".") pass, since path() always ends in a slash.
    const QString full = QDir::cleanPath(path() + folder + r);
    // The base is ours, but the result is checked all the same.
    if (!(full + '/').startsWith(path()))
        return refuse(QStringLiteral("program klasörünün dışında."));
    return full;
}

} // namespace pos
