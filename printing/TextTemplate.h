#pragma once

#include <QString>
#include <QStringList>

namespace pos {

class TDDSet;

// What the caller knows about the print beyond the two data sets.
struct TemplateOptions {
    QString templateName;     // file name, decides ".RPF" / ".LST" / ".RPR" behaviour
    QString filterText;       // "FILITRE" and the filter line of lists
    QString filterCondition;  // inserted after each WHERE of the template's own SQL
    QString title1, title2;   // "UNVAN1" / "UNVAN2"
    QString reportTitle;      // "ZELVORI"
    bool boldByFont = false;  // detail records with Font = 1 print bold
    int boldOnCode = 71;      // ESC + this before a bold line
    int boldOffCode = 72;     // ESC + this after it
    bool billAtTable = false; // re-prints leave already printed lines blank
    bool listedCount = false; // " Listelenen" count line under lists and reports
    QString countedQuantity;  // the totals' " Adet :" sums this detail field (not the records)
};

struct TemplateResult {
    QStringList lines;
    QString header1, header2; // the two template lines above the detail line
    QString error;            // file missing, bad command tag, print stopped
    bool stopped = false;     // the user declined to go on past a bad field
    bool ok() const { return error.isEmpty(); }
};

// Fills template lines from the master (its current row) and detail data sets; either may be
// null. The detail SQL of the template, when it has one, replaces the detail data set.
TemplateResult FillTemplateLines(const QStringList& templateLines, const TDDSet* master,
                                 const TDDSet* detail, const TemplateOptions& options = {});

// Reads "Tsr/" + name of the program folder (UTF-8, or the Windows Turkish code page of older
// templates) and fills it.
TemplateResult FillTemplate(const QString& name, const TDDSet* master, const TDDSet* detail,
                            TemplateOptions options = {});

// Command tags "<027015>" become the command bytes they name (PrinterCommandChar) with blanks
// in place of the tag's text; false with the error text when a group is no number, and then
// the tag gives the bytes of its groups before the fault.
bool ConvertCommandTags(QString& line, QString* error);

} // namespace pos
