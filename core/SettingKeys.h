#pragma once

#include <QString>

namespace pos {

// Where a setting lives.
enum class SettingStore {
    Shared,     // a CONFIG row of this program
    Station,    // a CONFIG row whose section carries the computer name and "-"
    DatabaseIni // Database.Ini in the program folder
};

enum SettingFlag : unsigned {
    kPlain = 0,
    kSecret = 1,   // a password or code: stored as a hash (or needed in clear), always shown masked
    kComputed = 2, // the default comes from the reader at the time of the first read
    kMarker = 4    // a once-only schema step marker, not a setting
};

// One setting of the catalogue: its section and key exactly as stored, its default, where it is
// kept and the features that act on it.
struct Setting {
    QString section;
    QString key;
    QString fallback;
    SettingStore store = SettingStore::Shared;
    unsigned flags = kPlain;
    QString usedBy;

    bool secret() const { return (flags & kSecret) != 0; }
    bool computed() const { return (flags & kComputed) != 0; }
    bool marker() const { return (flags & kMarker) != 0; }
};

// Every fixed setting of the program, one object each, declared from SettingKeys.def.
namespace setting {
#define ZELVORI_SETTING(id, store, section, key, fallback, flags, usedBy) extern const Setting id;
#include "core/SettingKeys.def"
#undef ZELVORI_SETTING
} // namespace setting

} // namespace pos
