/*
 * Cleans free text into one file or folder name.
 */
#include "StdForms/FileNames.h"

#include <QRegularExpression>

namespace pos {

QString FileNameFromText(const QString& text, const QString& fallback) {
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString name = QString(text).replace(refused, QStringLiteral("_")).trimmed();
    // Leading dots go after trimming and before the 100-character cut, so "..x" becomes "x".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.left(100).trimmed();
    return name.isEmpty() ? fallback : name;
}

} // namespace pos
