/*
 * Builds the configuration editor's read-only view by merging this program's CONFIG rows, the
 * Database.Ini file and the settings catalogue into sections of rows sorted by key. Catalogue
 * settings come first, each filled from its store when a value is set. The CONFIG rows the
 * catalogue pass did not show come next: into their section when FindSetting knows the pair, into
 * the unknown list otherwise. fill marks a row as set and masks secrets and password hashes.
 * findSection and findRow search the finished model linearly.
 */
#include "core/ConfigEditorModel.h"

#include "core/AppConstants.h"
#include "core/IniFile.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/ProgramFolder.h"
#include "core/SettingsCatalogue.h"
#include "core/TFSDM.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace pos {

namespace {

QString rowName(const QString& section, const QString& key) {
    // The 0x1f separator keeps section and key apart in one hash key, so ("A B","C") and ("A","B
    // C") stay distinct.
    return section + QChar(0x1f) + key;
}

ConfigEditorRow rowOf(const Setting& s, const QString& section) {
    ConfigEditorRow row;
    row.section = section;
    row.key = s.key;
    row.fallback = s.fallback;
    row.secret = s.secret();
    row.computedDefault = s.computed();
    row.usedBy = s.usedBy;
    row.store = s.store;
    return row;
}

// Called only for a value that is actually stored, so `set` separates "stored empty" from "not
// stored".
void fill(ConfigEditorRow& row, const QString& value) {
    row.set = true;
    // A hash is never shown either, whatever the catalogue says of the key.
    row.secret = row.secret || IsPasswordHash(value);
    row.value = row.secret ? MaskedSettingValue(value) : value;
}

bool byKey(const ConfigEditorRow& a, const ConfigEditorRow& b) {
    const int c = a.key.compare(b.key, Qt::CaseInsensitive);
    // Case-insensitive order first; keys that differ only in case then fall back to an exact
    // compare, so the sort stays a strict order.
    return c != 0 ? c < 0 : a.key < b.key;
}

} // namespace

QString DatabaseIniSectionTitle(const QString& section) {
    return QStringLiteral("Database.Ini: ") + section;
}

const ConfigEditorSection* ConfigEditorModel::findSection(const QString& title) const {
    for (const ConfigEditorSection& s : sections) {
        if (s.title == title)
            return &s;
    }
    return nullptr;
}

std::optional<ConfigEditorRow> ConfigEditorModel::findRow(const QString& section,
                                                          const QString& key) const {
    for (const ConfigEditorSection& s : sections) {
        for (const ConfigEditorRow& r : s.rows) {
            // Catalogue sections are searched before the unknown rows, and the first match is
            // returned.
            if (r.section == section && r.key == key)
                return r;
        }
    }
    for (const ConfigEditorRow& r : unknown) {
        if (r.section == section && r.key == key)
            return r;
    }
    return std::nullopt;
}

ConfigEditorModel BuildConfigEditorModel(const QString& station) {
    ConfigEditorModel model;
    TFSDM* module = TFSDM::instance();
    if (!module) {
        model.error = QStringLiteral("Veritabanı bağlantısı yok");
        return model;
    }
    const StatementResult stored = module->DB.exec(
        QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? "
                       "ORDER BY CONFIGID"),
        {app::kProgramKey});
    if (!stored.ok) {
        model.error = stored.error;
        return model;
    }
    // The first row of a doubled setting is the one a read takes.
    QHash<QString, QString> values;
    std::vector<std::pair<QString, QString>> order;
    for (const QVariantList& r : stored.rows) {
        const QString section = r.value(0).toString();
        const QString key = r.value(1).toString();
        const QString name = rowName(section, key);
        // Later duplicates are skipped, so the earliest CONFIGID supplies the value shown.
        if (values.contains(name))
            continue;
        values.insert(name, r.value(2).toString());
        order.emplace_back(section, key);
    }
    IniFile databaseIni(ProgramFolder::file(QStringLiteral("Database.Ini")));
    databaseIni.load();

    std::map<QString, std::vector<ConfigEditorRow>> groups;
    QSet<QString> shown;
    for (const Setting* s : AllSettings()) {
        // Database.Ini settings are filled from the file and never added to `shown`, so a CONFIG
        // row with the same section and key is still listed by the second pass.
        if (s->store == SettingStore::DatabaseIni) {
            ConfigEditorRow row = rowOf(*s, s->section);
            if (databaseIni.contains(s->section, s->key))
                fill(row, databaseIni.value(s->section, s->key));
            groups[DatabaseIniSectionTitle(s->section)].push_back(row);
            continue;
        }
        const QString section =
            s->store == SettingStore::Station ? StationSection(station, s->section) : s->section;
        ConfigEditorRow row = rowOf(*s, section);
        const QString name = rowName(section, s->key);
        if (values.contains(name))
            fill(row, values.value(name));
        shown.insert(name);
        groups[section].push_back(row);
    }
    for (const auto& [section, key] : order) {
        const QString name = rowName(section, key);
        if (shown.contains(name))
            continue;
        // FindSetting can know a pair the loop above never named, such as another computer's
        // section, so that row still joins its section.
        const std::optional<Setting> known = FindSetting(section, key);
        ConfigEditorRow row = known ? rowOf(*known, section) : ConfigEditorRow{};
        if (!known) {
            row.section = section;
            row.key = key;
        }
        // Every name in `order` has a stored value, so each row from this pass counts as set, even
        // when that value is empty.
        fill(row, values.value(name));
        if (known)
            groups[section].push_back(row);
        else
            model.unknown.push_back(row);
    }
    // std::map yields its titles in sorted order, so the sections come out in title order, with
    // the Database.Ini titles sorted among them.
    for (auto& [title, rows] : groups) {
        std::sort(rows.begin(), rows.end(), byKey);
        model.sections.push_back({title, std::move(rows)});
    }
    std::sort(model.unknown.begin(), model.unknown.end(),
              [](const ConfigEditorRow& a, const ConfigEditorRow& b) {
                  // Unknown rows are ordered by section, then by key.
                  return a.section != b.section ? a.section < b.section : byKey(a, b);
              });
    return model;
}

} // namespace pos
