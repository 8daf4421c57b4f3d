#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pos {

// A plain UTF-8 INI file as people write them: "[Section]" lines and "key=value" lines, keys
// kept exactly as written (blanks, slashes and Turkish letters included), looked up without
// regard to ASCII case as Windows does. Comments (";" or "#") and order are kept on rewrite.
class IniFile {
public:
    explicit IniFile(QString path);

    bool load(); // false when the file is missing or unreadable
    bool exists() const;
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    // Writes through a temporary file and a rename; ownerOnly makes it readable by its owner only.
    bool save(bool ownerOnly = false) const;

    const QString& path() const { return path_; }

private:
    struct Line {
        QString text;    // the raw line for comments and blanks
        QString section; // the section this line belongs to
        QString key;     // empty for non-entries
        QString value;
        bool header = false;
    };
    int findSection(const QString& section) const;
    int findKey(const QString& section, const QString& key) const;

    QString path_;
    std::vector<Line> lines_;
};

} // namespace pos
