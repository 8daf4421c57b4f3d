/*
 * Locates, reads and writes a screen's help text and its users' notes. Both paths are built from
 * the screen name inside the program folder's Help folder, which ensureFolder is asked for on
 * every lookup; the notes file differs only by its Ek suffix. Reads decode the bytes as legacy
 * text, while writes store UTF-8.
 */
#include "StdForms/HelpFiles.h"

#include "StdForms/FileNames.h"
#include "core/ProgramFolder.h"
#include "platform/LegacyText.h"

#include <QFile>
#include <QSaveFile>

namespace pos {

namespace {

QString helpFile(const QString& screenName, const QString& suffix) {
    // FileNameFromText turns the screen name into a file name, with Form used when the name leaves
    // nothing usable.
    return ProgramFolder::ensureFolder(QStringLiteral("Help")) +
           FileNameFromText(screenName, QStringLiteral("Form")) + suffix;
}

QString readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty text, not as an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeLegacyText(file.readAll());
}

bool writeFile(const QString& path, const QString& text, QString* error) {
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file as
    // it was.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Yardım dosyası yazılamadı: ") + path + QStringLiteral(" (") +
                 file.errorString() + QStringLiteral(")");
        return false;
    }
    return true;
}

} // namespace

QString HelpTextFile(const QString& screenName) {
    return helpFile(screenName, QString());
}

QString HelpNotesFile(const QString& screenName) {
    return helpFile(screenName, QStringLiteral("Ek"));
}

QString ReadHelpText(const QString& screenName) {
    return readFile(HelpTextFile(screenName));
}

QString ReadHelpNotes(const QString& screenName) {
    return readFile(HelpNotesFile(screenName));
}

bool WriteHelpText(const QString& screenName, const QString& text, QString* error) {
    return writeFile(HelpTextFile(screenName), text, error);
}

bool WriteHelpNotes(const QString& screenName, const QString& notes, QString* error) {
    return writeFile(HelpNotesFile(screenName), notes, error);
}

} // namespace pos
