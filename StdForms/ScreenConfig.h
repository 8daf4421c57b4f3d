#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

// What a screen brings to its first opening: its FORMLAR row is made from it.
struct ScreenDesign {
    QString name;    // FORMADI: the screen's component name
    QString caption; // window caption; also the list, record and detail captions
    bool maximised = false;
    bool listGridEditing = false;   // editing and inserting in the list grid
    bool detailGridEditing = false; // the same in the detail grid
    QString table, filter, columns, order;
    int width = 0, height = 0;
    QString dateCaption;       // the date bar's caption: a descendant names its date column there
    QStringList datasetFields; // the main dataset's fields, when it is open
};

// A screen's configuration as its FORMLAR row gives it.
struct ScreenConfig {
    QString name;
    QString caption;
    bool maximised = false;
    int width = 0, height = 0;                         // applied when greater than 100
    QString listCaption, recordCaption, detailCaption; // translated
    QString maxRows;                                   // the row limit of an unfiltered list
    bool listGridEditing = false, detailGridEditing = false;
    QString dateField; // empty: no date bar
    QString tabField;
    int tabWidth = 0;
    QString tabSql, tabs;
    QString requiredFields; // each name followed by ","
    QString detailTable, detailKey, masterKey;
    bool designActive = true;
    bool recordPageActive = false;
    bool labelsLocked = false; // ETIKETPASIF: label texts may not be changed
    QString table, filter, columns, order;
    QString className;
    QList<QPair<QString, QString>> labelTexts; // component name, text

    bool hasDateBar() const { return !dateField.isEmpty(); }
    bool hasDetail() const { return !detailTable.isEmpty(); }
};

// The configuration of a screen; a screen opened for the first time gets its row from the
// design. Nullopt (with the error told) when the row can be neither read nor made.
std::optional<ScreenConfig> LoadScreenConfig(const ScreenDesign& design);

// The configuration of a screen that exists only as its FORMLAR row (the name is cut at its first
// blank); nullopt when there is none.
std::optional<ScreenConfig> DefinedScreenConfig(const QString& name);

// The once-only upgrade of FORMLAR tables made by older versions: the missing columns added
// from the table catalogue, the design switch on where unset; configured base filters kept.
void UpgradeScreenTable();

// ETIKETLER: "component=text;" entries; entries without "=" are skipped.
QList<QPair<QString, QString>> ParseLabelTexts(const QString& labels);

} // namespace pos
