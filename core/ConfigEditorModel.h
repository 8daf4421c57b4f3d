#pragma once

#include "core/SettingKeys.h"

#include <QString>
#include <optional>
#include <vector>

namespace pos {

// One line of the configuration editor.
struct ConfigEditorRow {
    QString section; // as stored: a workstation's section carries the computer name and "-"
    QString key;
    QString fallback; // the catalogue's default (empty for a setting it does not know)
    QString value;    // the stored value, masked for a secret; empty when not set
    bool set = false;
    bool secret = false;
    bool computedDefault = false;
    QString usedBy;
    SettingStore store = SettingStore::Shared;
};

// The settings of one section, by key.
struct ConfigEditorSection {
    QString title; // the section; Database.Ini's sections are marked as such
    std::vector<ConfigEditorRow> rows;
};

// What the configuration editor shows: every setting the catalogue knows, grouped by section
// (with the rows of the store that belong to a family or another computer), and the rows of the
// store the catalogue does not know, listed apart.
struct ConfigEditorModel {
    std::vector<ConfigEditorSection> sections;
    std::vector<ConfigEditorRow> unknown;
    QString error; // the store could not be read (the model is then empty)

    const ConfigEditorSection* findSection(const QString& title) const;
    std::optional<ConfigEditorRow> findRow(const QString& section, const QString& key) const;
};

// The model for this program's settings, the workstation settings under `station`'s name.
// Nothing is written: settings that are not set are shown with their default only.
ConfigEditorModel BuildConfigEditorModel(const QString& station);

// The title of a Database.Ini section in the editor.
QString DatabaseIniSectionTitle(const QString& section);

} // namespace pos
