/*
 * A process-wide map from "section key" names to setting values, filled by readers and emptied
 * entry by entry by writers.
 */
#include "core/ParamCache.h"

namespace pos {

ParamCache& ParamCache::instance() {
    static ParamCache cache;
    return cache;
}

std::optional<QString> ParamCache::find(const QString& section, const QString& key) const {
    const auto it = values_.constFind(name(section, key));
    if (it == values_.cend())
        return std::nullopt;
    return *it;
}

void ParamCache::add(const QString& section, const QString& key, const QString& value) {
    const QString n = name(section, key);
    // An existing entry is never overwritten. Writers must remove it first for a new value to
    // show.
    if (!values_.contains(n))
        values_.insert(n, value);
}

bool ParamCache::remove(const QString& section, const QString& key) {
    values_.remove(name(section, key));
    return true;
}

void ClearParamCache() {
    ParamCache::instance().clear();
}

} // namespace pos
