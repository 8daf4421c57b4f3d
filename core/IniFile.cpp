/*
 * Keeps the whole file in memory as an ordered list of lines, each one a section header, a
 * key=value entry or other text such as comments and blanks, and each tagged with the section it
 * falls under. load builds this list from the decoded file text. The lookups scan the list in
 * order without regard to case and return the first match. setValue edits an entry in place or
 * inserts a new one near the entries it belongs with. save writes every line back out as UTF-8, so
 * changes stay in memory until it is called.
 */
#include "core/IniFile.h"
#include "platform/LegacyText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace pos {
namespace {
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::exists() const {
    return QFileInfo::exists(path_);
}

bool IniFile::load() {
    // Cleared before the open, so after a failed load the object holds no lines and a later save
    // writes only what setValue adds.
    lines_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString data = DecodeLegacyText(file.readAll());
    // A leading byte order mark would otherwise stick to the first section name or key.
    if (data.startsWith(QChar(0xFEFF)))
        data.remove(0, 1);
    QString section;
    const auto rawLines = data.split('\n');
    for (int i = 0; i < rawLines.size(); ++i) {
        QString raw = rawLines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Text ending in a newline splits into one extra empty piece ("a=1\n" gives "a=1" and "").
        // Dropping it stops each save from adding another blank line.
        if (i == rawLines.size() - 1 && raw.isEmpty())
            break;
        Line line;
        line.text = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.header = true;
            line.section = section;
        } else if (!trimmed.startsWith(';') && !trimmed.startsWith('#') && trimmed.contains('=')) {
            const int eq = raw.indexOf('=');
            line.section = section;
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        } else {
            line.section = section;
        }
        lines_.push_back(line);
    }
    return true;
}

int IniFile::findSection(const QString& section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].header && sameName(lines_[i].section, section))
            return int(i);
    }
    return -1;
}

int IniFile::findKey(const QString& section, const QString& key) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        // Only the first of any duplicate keys is seen here, so value and setValue ignore the
        // later ones, while keys lists all of them.
        if (!l.header && !l.key.isEmpty() && sameName(l.section, section) && sameName(l.key, key))
            return int(i);
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return findKey(section, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const int i = findKey(section, key);
    return i < 0 ? fallback : lines_[size_t(i)].value;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // Values are one line; a line break would start a new entry when read back.
    QString clean = value;
    clean.replace('\r', ' ').replace('\n', ' ');
    const int existing = findKey(section, key);
    if (existing >= 0) {
        Line& line = lines_[size_t(existing)];
        line.value = clean;
        line.text.clear();
        return;
    }
    Line entry;
    entry.section = section;
    entry.key = key;
    entry.value = clean;
    const int header = findSection(section);
    if (header < 0) {
        // A section not yet in the file goes at the end, after one blank line unless the list is
        // empty or already ends in a blank.
        const bool lastBlank = !lines_.empty() && !lines_.back().header &&
                               lines_.back().key.isEmpty() &&
                               lines_.back().text.trimmed().isEmpty();
        if (!lines_.empty() && !lastBlank)
            lines_.push_back(Line{}); // a blank line between sections
        Line head;
        head.section = section;
        head.header = true;
        lines_.push_back(head);
        lines_.push_back(entry);
        return;
    }
    // After the last entry of the section.
    size_t at = size_t(header) + 1;
    // The scan stops at the next header and moves past keyed lines only. Comments and blanks after
    // the section's last entry therefore stay below the new entry.
    for (size_t i = at; i < lines_.size() && !lines_[i].header; ++i) {
        if (!lines_[i].key.isEmpty())
            at = i + 1;
    }
    lines_.insert(lines_.begin() + long(at), entry);
}

QStringList IniFile::sections() const {
    QStringList list;
    for (const Line& l : lines_) {
        if (l.header)
            list << l.section;
    }
    return list;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList list;
    for (const Line& l : lines_) {
        if (!l.header && !l.key.isEmpty() && sameName(l.section, section))
            list << l.key;
    }
    return list;
}

bool IniFile::save(bool ownerOnly) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString out;
    for (const Line& l : lines_) {
        // Headers and entries are rebuilt from their fields, so spacing around '=' and inside
        // brackets is lost. Other lines are written as read.
        if (l.header)
            out += '[' + l.section + "]\n";
        else if (!l.key.isEmpty())
            out += l.key + '=' + l.value + '\n';
        else
            out += l.text + '\n';
    }
    file.write(out.toUtf8());
    // If the commit fails, the existing file is left as it was and false is returned.
    return file.commit();
}

} // namespace pos
