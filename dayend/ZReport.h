#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace pos {

// The end-of-day run over the day's bills of one department (empty: all departments).
struct ZReportRequest {
    QString department;
};
struct ZReportResult {
    bool ok = false;
    bool cancelled = false; // a question answered No or the code refused: nothing changed
    QString error;
    // The report of the run's own bills (the whole day, every block), built inside its
    // transaction; stored in XRAP and in savedFile.
    QString reportText;
    QString savedFile;
    bool dateMoved = false;
    QDate newDate;
};
// Asks its questions through the dialog service (the Z report code, compared with the stored
// hash; an empty stored code opens nothing). Only closed bills leave the live tables; open ones
// are moved to the next day, deleted, stay, or stop the run, as the settings and answers say.
// The report, the archive copy, the XML copy, the stock slips, the deletes and the XRAP row are
// one transaction; a failure the user chooses to go on after is rolled back to its own savepoint.
// Outside hotel mode the business date then moves once the day has no bill left.
ZReportResult RunZReport(const ZReportRequest& request);
// True while a Z report runs (from its department choice to its end) in this process.
bool ZReportInProgress();

} // namespace pos
