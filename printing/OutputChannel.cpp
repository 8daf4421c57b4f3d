/*
 * Decides where a template or list output goes. StandardOutputKind holds one integer kind for the
 * whole process, read once from TFSDM's ListOutputKind, or 0 when there is no TFSDM instance.
 * RouteTemplateOutput may rewrite that kind for .RPF templates. It then checks for the editor kind
 * and for the folio and invoice templates, which follow a station setting. Otherwise it maps the
 * kind through channelOfKind. MatchPrinter separately turns a configured printer name into an
 * index into the offered printers.
 */
#include "printing/OutputChannel.h"

#include "core/TFSDM.h"
#include "platform/HostInfo.h"
#include "printing/PrintSettings.h"

#include <QFileInfo>

namespace pos {

namespace {

// Maps an output kind to a channel, taking the template extension into account. For example, kind
// 5 gives Layout for .LST, Screen for .RPF and Xml otherwise. Kind 4 outside the editor case, and
// any unlisted kind, gives Screen.
OutputChannel channelOfKind(int kind, const QString& templateKind) {
    const bool rpf = templateKind == QLatin1String(".RPF");
    const bool lst = templateKind == QLatin1String(".LST");
    switch (kind) {
    case 0:
        return OutputChannel::Screen;
    case 1:
        return rpf ? OutputChannel::Screen : OutputChannel::ReportPreview;
    case 2:
        return OutputChannel::Excel;
    case 3:
        return OutputChannel::File;
    case 5:
        return lst ? OutputChannel::Layout : rpf ? OutputChannel::Screen : OutputChannel::Xml;
    case 9:
        return lst ? OutputChannel::Screen : OutputChannel::Raw;
    default:
        return OutputChannel::Screen;
    }
}

} // namespace

int& StandardOutputKind() {
    // The static is set only on the first call. The returned reference lets callers change the
    // kind for the rest of the run.
    static int kind = TFSDM::instance() ? TFSDM::instance()->ListOutputKind : 0;
    return kind;
}

OutputChannel RouteTemplateOutput(const QString& templateName) {
    // The extension is upper-cased with its dot, so "tpfatura.rpf" yields ".RPF", matching the
    // literals below.
    const QString kind = '.' + QFileInfo(templateName).suffix().toUpper();
    const QString name = QFileInfo(templateName).fileName().toUpper();
    int& standard = StandardOutputKind();
    if (kind == QLatin1String(".RPF")) {
        // Templates go to the screen unless raw printing is chosen; bills and slips straight
        // to the printer with the default.
        if (standard != 9)
            standard = 0;
        // Because `standard` is a reference, this reset to 0 or forced 9 stays in effect for every
        // later call, list outputs included.
        if (TemplatesStraightToPrinter())
            standard = 9;
    }
    if ((kind == QLatin1String(".RPF") || kind == QLatin1String(".LST")) && standard == 4)
        return OutputChannel::Editor; // the caller asks the operation password first
    // Only the file name is compared, upper-cased, so the folder and letter case don't matter. Any
    // station value other than 1, 3 or 4 gives Screen.
    if (name == QLatin1String("TCIN.RPF") || name == QLatin1String("FFATURA.RPF") ||
        name == QLatin1String("OZFAT.RPF")) {
        switch (StationFolioOutputKind(HostInfo::current().computerName)) {
        case 1:
            return OutputChannel::Raw;
        case 3:
            return OutputChannel::Excel;
        case 4:
            return OutputChannel::File;
        default:
            return OutputChannel::Screen;
        }
    }
    return channelOfKind(standard, kind);
}

// An exact match wins. Otherwise the last partial match wins: with {"HP A", "HP B"} and "HP", the
// result is 1. The empty-name check matters because every string contains the empty string. The
// partial test is case-sensitive.
int MatchPrinter(const QStringList& printers, const QString& name) {
    if (name.isEmpty())
        return -1;
    const int exact = int(printers.indexOf(name));
    if (exact >= 0)
        return exact;
    int last = -1;
    for (int i = 0; i < printers.size(); ++i) {
        if (printers[i].contains(name))
            last = i;
    }
    return last;
}

} // namespace pos
