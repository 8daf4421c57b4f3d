#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace pos {

// Settings read in hot paths are remembered here: name = section + " " + key.
class ParamCache {
public:
    static ParamCache& instance();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    std::optional<QString> find(const QString& section, const QString& key) const;
    // Adds the value when the name is not there yet.
    void add(const QString& section, const QString& key, const QString& value);
    bool remove(const QString& section, const QString& key);
    void clear() { values_.clear(); }
    int size() const { return int(values_.size()); }

private:
    static QString name(const QString& section, const QString& key) { return section + ' ' + key; }
    QHash<QString, QString> values_;
    bool enabled_ = true;
};

void ClearParamCache();

} // namespace pos
