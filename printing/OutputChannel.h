#pragma once

#include <QString>
#include <QStringList>

namespace pos {

// Where list-type output and templates go.
enum class OutputChannel { Screen, ReportPreview, Excel, File, Editor, Xml, Layout, Raw };

// The process-wide output kind (0 screen, 1 report preview, 2 Excel, 3 file, 4 editor, 5 XML,
// 9 raw printer); starts from this workstation's setting and may be changed for the run.
int& StandardOutputKind();

// The channel of a template print by its kind (extension) and the settings; may switch the
// output kind to raw printing as bills and slips need.
OutputChannel RouteTemplateOutput(const QString& templateName);

// The printer a defined name selects from the printers offered: the one named exactly, else
// the last one whose name contains it; -1 when none does (the user then chooses).
int MatchPrinter(const QStringList& printers, const QString& name);

} // namespace pos
