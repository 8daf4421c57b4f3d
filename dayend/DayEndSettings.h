#pragma once

#include <QString>

namespace pos {

// The settings of the end of the day, each key spelled once here. Every call reads the setting
// (through the parameter cache).

// The Z report code, "Sistem"/"Z Raporu Şifresi" (default "735"): a setting password, hashed at
// its first use; an empty stored code opens nothing.
bool ZReportCodeIsSet();
bool ZReportCodeMatches(const QString& typed);
// The code set anew, stored as a hash.
void StoreZReportCode(const QString& code);

// Bills still open on the day: "X Raporu"/"Z Raporu Alinirken Acik Adisyonlari Uzat" offers to
// move them to the next day,
bool OpenBillsMayMove();
// "X Raporu"/"Z Raporu Alınırken Açık Adisyon Varsa Durdur" (default "1") stops the run,
bool OpenBillsStopTheRun();
// "X Raporu"/"Z Raporu Alınırken Açık Adisyonları Sil" offers to delete them.
bool OpenBillsMayBeDeleted();

// What the run does, read before its transaction opens.
struct DayEndRunSettings {
    bool archive = true;           // "Z Raporu"/"Adisyonları Arsive Kaydet" is not "0"
    bool stockSlips = true;        // "Z Raporu"/"Adisyonları Stoktan Düş" is not "0"
    bool consumptionSlips = false; // "Z Raporu"/"DEPOFIS yerine TUKETIMFIS i kullan"
    QString slipBranch;            // "Adisyon"/"UrunFis Aktarimi Sube Kodu" (default "01")
    bool xmlCopy = false;          // "X Raporu"/"Z Raporu Alinirken Adisyonlari XML Kaydet"
};
DayEndRunSettings ReadDayEndRunSettings();

// "X Raporu"/"Satislari Merkeze Gonder": the sales go to the head office once every bill left.
bool SalesSentToHeadOffice();
// "X Raporu"/"<department>Nolu Departmanda X Raporunu Grafik Yazdir": the stored day report is
// printed from its layout.
bool DepartmentDayReportLayoutPrinted(const QString& department);
// "Adisyon"/"Z Raporu Alındığında Gün Bitmesede Tarihi Ilerlet": the date moves on even when
// the calendar day has not ended.
bool DateMovesBeforeDayEnds();
// "Fis Noları"/"01" to "08": the slip numbers start again at 0 on a new day.
void ResetSlipNumbers();

} // namespace pos
