/*
 * Gates report printing and preview on the user group's list right, then hands the layout to the
 * direct or preview printer. The page-by-page request is kept only for the bill and invoice
 * layouts. The same file also copies the layouts bundled as Qt resources into a folder, skipping
 * any name FindFileIgnoringCase already finds there. kDefaultLayoutFiles is the one table that
 * both DefaultLayoutNames and InstallDefaultLayouts walk, so an entry added there reaches both.
 */
#include "printing/ReportLayouts.h"

#include "auth/Rights.h"
#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "printing/PrintSettings.h"
#include "reports/layout/Layout.h"
#include "reports/layout/LayoutPrint.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pos {

namespace {

// Pairs the file name written to disk with the Qt resource path its bytes are read from.
struct DefaultLayoutFile {
    const char* name;
    const char* resource;
};
// Entry order sets the order DefaultLayoutNames returns. Names keep their mixed case because they
// are written to disk exactly as given.
constexpr DefaultLayoutFile kDefaultLayoutFiles[] = {
    {"Adisyon.FR3", ":/layout/layouts/Adisyon.FR3"},
    {"Siparis.fr3", ":/layout/layouts/Siparis.fr3"},
    {"AdsFatura.FR3", ":/layout/layouts/AdsFatura.FR3"},
};

// False, with the reason in `error` or shown, when the user's group may not take the report.
bool reportAllowed(const QString& name, QString* error) {
    // The check is skipped entirely when the menu's reports do not need the list right. Otherwise
    // the current login's user group must hold the right for this exact name.
    if (!MenuReportsNeedListRight() || HasListRight(LoginContext::current().UserGroup, name))
        return true;
    const QString text = name + QStringLiteral(" raporunu almaya yetkili degilsiniz.");
    // With an error sink the caller decides how to show the refusal; without one HandleError
    // reports it here, so the message is not dropped.
    if (error)
        *error = text;
    else
        HandleError(text);
    return false;
}

bool printedPageByPage(QString name) {
    const QString file = QFileInfo(name.replace(u'\\', u'/')).fileName();
    return file.compare(QLatin1String("ADISYON.FR3"), Qt::CaseInsensitive) == 0 ||
           file.compare(QLatin1String("ADSFATURA.FR3"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool PrintReportLayout(const QString& name, const TDDSet* master, const TDDSet* detail,
                       bool pageWise, const TDDSet* fourth, const TDDSet* third, QString* error) {
    // The && short-circuits, so nothing is printed when the right is missing. pageWise is ANDed
    // with the name check, so a caller's true is dropped for every other layout.
    return reportAllowed(name, error) &&
           PrintLayoutDirect(name, master, detail, pageWise && printedPageByPage(name), fourth,
                             third, error);
}

bool PreviewReportLayout(const QString& name, const TDDSet* master, const TDDSet* detail,
                         const TDDSet* third, QString* error) {
    // Preview never goes page by page and gets no fourth data set; only the third one is passed
    // on.
    return reportAllowed(name, error) &&
           PrintLayoutPreview(name, master, detail, false, nullptr, third, error);
}

QStringList DefaultLayoutNames() {
    QStringList names;
    for (const DefaultLayoutFile& file : kDefaultLayoutFiles)
        names << QString::fromLatin1(file.name);
    return names;
}

bool InstallDefaultLayouts(const QString& folder) {
    // ok starts from mkpath's result, so a folder that cannot be made already makes the result
    // false, yet every file is still tried.
    bool ok = QDir().mkpath(folder);
    for (const DefaultLayoutFile& file : kDefaultLayoutFiles) {
        const QString name = QString::fromLatin1(file.name);
        // A file already found is never overwritten and is not counted as a failure.
        if (!FindFileIgnoringCase(folder, name).isEmpty())
            continue;
        QFile source(QString::fromLatin1(file.resource));
        // QSaveFile writes into a temporary file and replaces the target only on commit, so a
        // failed copy leaves no partial layout behind.
        QSaveFile target(QDir(folder).filePath(name));
        // The chain stops at the first failing step among open, write and commit. That step logs
        // the target and clears ok, but the loop goes on to the next layout.
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
            target.write(source.readAll()) < 0 || !target.commit()) {
            qWarning().noquote() << "layout not installed:" << target.fileName();
            ok = false;
        }
    }
    return ok;
}

} // namespace pos
