#pragma once

#include <QString>
#include <QStringList>

namespace pos {

class TZelvoriDB;

// The room charge: the folio share of a bill posted to the guest's folio (FOLYOISL), one row per
// revenue group, then routed by FOLYOROUTE. Runs INSIDE the caller's unit of work (the close):
// it shows nothing and returns its errors, so the caller can roll the whole close back.
struct GuestFolioPosting {
    int billId = 0;     // FISCOUNTER; the bill as stored (header and lines) is posted
    double share = 1.0; // share_folio = OACIK / TOPLAM
};

struct FolioPostingResult {
    bool ok = false;
    QString error; // the posting failed: roll back
    int rowsPosted = 0;
    int rowsRouted = 0;
    QString routingError; // routing failed, the posting stands: show
                          // "Folyoya İşlenen Adisyon Routing Yapılamadı. Nedeni : " + this
};

// Before the unit of work: the names of the bill's products without a revenue group, whose
// lines cannot reach a folio. When not empty the caller asks RevenueGroupQuestion(); on "No" it
// does not call PostToGuestFolio, on OK the grouped lines alone are posted.
QStringList ProductsWithoutRevenueGroup(TZelvoriDB& db, int billId, QString* error = nullptr);
QString RevenueGroupQuestion(int lineCount);
int LinesWithoutRevenueGroup(TZelvoriDB& db, int billId);

// Removes every folio row an earlier close of the bill wrote (any folio, any date), unless the
// hotel has invoiced one of them (FATID set): then false with the message. Runs inside the
// close's unit of work, before its first folio write.
bool RemoveFolioPostingsOfBill(TZelvoriDB& db, int billId, QString* error);

// Only bills of TUR "SATIS" with a folio (MKNO) are posted; others succeed with no row. The
// earlier postings of the bill go first (RemoveFolioPostingsOfBill): call it before the cash
// and card postings of the same close. Routing ("Adisyon"/"Folyo Routing Aktif") runs in its
// own savepoint.
FolioPostingResult PostToGuestFolio(TZelvoriDB& db, const GuestFolioPosting& posting);

} // namespace pos
