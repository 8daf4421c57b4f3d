/*
 * Saves and restores the column order, widths and hidden state of grid headers in one INI file per
 * screen. LayoutOfHeader and ApplyColumnLayout convert between a QHeaderView and a ColumnLayout
 * keyed by header text. ReadColumnLayout and WriteColumnLayouts move layouts to and from one
 * section per view, and ColumnLayoutFile picks the file, optionally in a folder per user. The
 * Store, Restore and Forget functions are the screen-level entry points that tie these together.
 */
#include "StdForms/ColumnLayouts.h"

#include "StdForms/FileNames.h"
#include "StdForms/StdFormsSettings.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "platform/DialogService.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <algorithm>

namespace pos {

namespace {

// Columns are matched by the model's display header text, so a renamed header loses its stored
// layout. Without a model every name is empty.
QString headerName(const QHeaderView& header, int logical) {
    const QAbstractItemModel* model = header.model();
    return model ? model->headerData(logical, header.orientation(), Qt::DisplayRole).toString()
                 : QString();
}

} // namespace

QString ColumnLayoutFile(const QString& screenName) {
    QString folder = QStringLiteral("Tnm");
    // When layouts follow the user, the cleaned user code becomes a subfolder. For example, user
    // "a/b" gives Tnm/a_b, and an empty code falls back to "_".
    if (ColumnLayoutsPerUser())
        folder += QLatin1Char('/') +
                  FileNameFromText(LoginContext::current().UserCode, QStringLiteral("_"));
    // The screen name is cleaned the same way, falling back to "Form", and "2.tnm" is appended to
    // it.
    return ProgramFolder::ensureFolder(folder) +
           FileNameFromText(screenName, QStringLiteral("Form")) + QStringLiteral("2.tnm");
}

ColumnLayout ReadColumnLayout(const QString& file, const QString& view) {
    ColumnLayout layout;
    IniFile ini(file);
    // A missing or unreadable file gives an empty layout, which RestoreScreenLayouts treats as
    // nothing to apply.
    if (!ini.load())
        return layout;
    for (const QString& name : ini.keys(view)) {
        const QStringList parts = ini.value(view, name).split(QLatin1Char(','));
        // Entries with fewer than three parts are skipped, and extra parts are ignored. For
        // example, "2,120,1" is place 2, width 120, hidden.
        if (parts.size() < 3)
            continue;
        bool placeOk = false, widthOk = false;
        ColumnLayout::Column column;
        column.name = name;
        column.position = parts[0].trimmed().toInt(&placeOk);
        column.width = parts[1].trimmed().toInt(&widthOk);
        // Only exactly "1" hides the column; "0", "true" or anything else shows it.
        column.hidden = parts[2].trimmed() == QLatin1String("1");
        // An entry whose place or width is not an integer is dropped whole.
        if (placeOk && widthOk)
            layout.columns << column;
    }
    return layout;
}

bool WriteColumnLayouts(const QString& file, const QList<QPair<QString, ColumnLayout>>& views,
                        QString* error) {
    // Written whole (never loaded first): columns dropped from a view leave no stale entries.
    IniFile ini(file);
    for (const auto& [view, layout] : views) {
        for (const ColumnLayout::Column& column : layout.columns)
            ini.setValue(view, column.name,
                         QStringLiteral("%1,%2,%3")
                             .arg(column.position)
                             .arg(column.width)
                             .arg(column.hidden ? 1 : 0));
    }
    if (!ini.save()) {
        *error = QStringLiteral("Kolon tasarımı kaydedilemedi: ") + file;
        return false;
    }
    return true;
}

ColumnLayout LayoutOfHeader(const QHeaderView& header) {
    ColumnLayout layout;
    // Columns are read in logical order. position is the visual index, so a column dragged to the
    // front stores 0.
    for (int logical = 0; logical < header.count(); ++logical) {
        ColumnLayout::Column column;
        column.name = headerName(header, logical);
        // Columns without header text could not be matched back, so they are not stored.
        if (column.name.isEmpty())
            continue;
        column.position = header.visualIndex(logical);
        column.width = header.sectionSize(logical);
        column.hidden = header.isSectionHidden(logical);
        layout.columns << column;
    }
    return layout;
}

void ApplyColumnLayout(QHeaderView& header, const ColumnLayout& layout) {
    QList<QPair<int, int>> placed; // stored place, logical index
    for (int logical = 0; logical < header.count(); ++logical) {
        const QString name = headerName(header, logical);
        // Names match case-insensitively; when the layout holds duplicate names, the first entry
        // wins.
        const auto stored = std::find_if(layout.columns.begin(), layout.columns.end(),
                                         [&](const ColumnLayout::Column& c) {
                                             return c.name.compare(name, Qt::CaseInsensitive) == 0;
                                         });
        // Columns the layout does not name are left as they are and end up after the known ones.
        if (stored == layout.columns.end())
            continue;
        header.setSectionHidden(logical, stored->hidden);
        // A stored width of 0 or less keeps the current width.
        if (stored->width > 0)
            header.resizeSection(logical, stored->width);
        placed.append({stored->position, logical});
    }
    // Sorting by stored place, then logical index, packs the known columns into visual places 0,
    // 1, 2 in stored order. For example, stored places 5 and 2 go to visual 1 and 0.
    std::sort(placed.begin(), placed.end());
    for (int visual = 0; visual < placed.size(); ++visual) {
        const int logical = placed[visual].second;
        // visualIndex is read fresh on each pass because every moveSection shifts the other
        // sections.
        header.moveSection(header.visualIndex(logical), visual);
    }
}

bool StoreScreenLayouts(const QString& screenName,
                        const QList<QPair<QString, const QHeaderView*>>& views) {
    // The password is checked before any header is read, so a refusal writes nothing.
    if (LayoutSaveNeedsPassword() && !AskSystemPassword())
        return false;
    QList<QPair<QString, ColumnLayout>> layouts;
    // A null header is skipped, so its view gets no section in the file.
    for (const auto& [view, header] : views)
        if (header)
            layouts.append({view, LayoutOfHeader(*header)});
    QString error;
    // The file is rewritten whole, so a view missing from this call loses its stored section.
    if (!WriteColumnLayouts(ColumnLayoutFile(screenName), layouts, &error)) {
        ShowError(error);
        return false;
    }
    return true;
}

bool RestoreScreenLayouts(const QString& screenName,
                          const QList<QPair<QString, QHeaderView*>>& views) {
    const QString file = ColumnLayoutFile(screenName);
    if (!QFile::exists(file))
        return false;
    for (const auto& [view, header] : views) {
        const ColumnLayout layout = ReadColumnLayout(file, view);
        // A view with no stored section, or with a null header, keeps its current layout.
        if (header && !layout.isEmpty())
            ApplyColumnLayout(*header, layout);
    }
    return true;
}

bool ForgetScreenLayouts(const QString& screenName) {
    const QString file = ColumnLayoutFile(screenName);
    // A file that is already gone counts as forgotten.
    return !QFile::exists(file) || QFile::remove(file);
}

} // namespace pos
