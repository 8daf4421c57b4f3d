/*
 * Opens the print designs from the settings menu. When the settings choose text templates,
 * designEditTemplate resolves the file inside the program's "Tsr" folder, writes the shipped
 * default there if the file is missing, and hands it to the configured editor. Otherwise the bill
 * on screen is turned into master, detail and optional third data sets through the bill print
 * helpers and shown with PreviewReportLayout.
 */
#include "printing/DesignEntries.h"

#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "printing/BillPrint.h"
#include "printing/DefaultTemplates.h"
#include "printing/PrintSettings.h"
#include "printing/ReportLayouts.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"

#include <QFile>

namespace pos {

namespace {

// A name that fileInside refuses comes back as an empty path, and the reason is shown. For a name
// with no shipped template nothing is written, and the editor is still asked to open the path.
bool designEditTemplate(const QString& fileName) {
    const QString folder = ProgramFolder::ensureFolder(QStringLiteral("Tsr"));
    QString refused;
    const QString path = ProgramFolder::fileInside(fileName, &refused, QStringLiteral("Tsr"));
    if (path.isEmpty()) {
        ShowError(refused);
        return false;
    }
    if (!QFile::exists(path))
        InstallDefaultTemplate(folder, fileName); // a shipped one, when there is one of the name
    if (TemplateEditor()(path))
        return true;
    ShowError(QStringLiteral("Metin düzenleyici açılamadı: ") + path);
    return false;
}

bool designPreview(const QString& layout, const TDDSet* master, const TDDSet* detail,
                   const TDDSet* third) {
    return PreviewReportLayout(layout, master, detail, third);
}

} // namespace

bool OpenBillDesign(TFDM& fdm) {
    // The text templates are a new installation's default (see the bill print).
    if (!BillsFromLayout())
        return designEditTemplate(QStringLiteral("ADISYON.RPF"));
    const std::unique_ptr<TDDSet> header = OpenBillPrintHeader(fdm);
    const std::unique_ptr<TDDSet> lines = OpenBillPrintLines(fdm);
    const std::optional<QList<VatShare>> shares = BillVatShares(fdm);
    // BillVatShares has already told the reason; no layout is shown without the VAT band.
    if (!shares)
        return false;
    const std::unique_ptr<TDDSet> vat = OpenVatShares(*shares);
    return designPreview(QStringLiteral("ADISYON.FR3"), header.get(), lines.get(), vat.get());
}

bool OpenOrderSlipDesign(TFDM& fdm) {
    if (!AskSystemPassword())
        return false;
    if (!OrderSlipDesignFromLayout())
        return designEditTemplate(QStringLiteral("SIPARIS.RPF"));
    const std::unique_ptr<TDDSet> header = OpenBillPrintHeader(fdm);
    // Only the bill's lines with SIP=0 are read, sorted by group name and then product name. TUTAR
    // is computed per line as ADET*BIRIMFIYAT, e.g. 3 × 12.50 = 37.50.
    const std::unique_ptr<TDDSet> slip = OpenQuery(
        QStringLiteral("SELECT URUN.ADI AS URUNADI, UG.ADI AS GA, UG.KODU AS GK, ADSSATIR.*, "
                       "(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR FROM ADSSATIR, STOK AS URUN, "
                       "STOKGRUP AS UG WHERE ADSSATIR.STOKID=URUN.STOKID AND UG.KODU=URUN.GRUP "
                       "AND SIP=0 AND FISCOUNTER=? ORDER BY UG.ADI,URUN.ADI"),
        {fdm.billId()});
    if (!slip)
        return false; // reported by the query
    return designPreview(QStringLiteral("Siparis.FR3"), header.get(), slip.get(), nullptr);
}

bool OpenInvoiceDesign(TFDM& fdm) {
    LoginContext& login = LoginContext::current();
    const int level = login.Level;
    // The raised level is in force while the header, the lines and the preview are opened; it is
    // put back only after the preview returns.
    login.Level = 7;
    const std::unique_ptr<TDDSet> header = OpenBillPrintHeader(fdm);
    const std::unique_ptr<TDDSet> lines = OpenBillPrintLines(fdm);
    const bool shown =
        designPreview(QStringLiteral("AdsFatura.FR3"), header.get(), lines.get(), nullptr);
    login.Level = level; // the user's own level, not a fixed 1
    return shown;
}

bool OpenTemplateDesign(const QString& fileName) {
    // The editor is not opened when the system password is refused.
    return AskSystemPassword() && designEditTemplate(fileName);
}

} // namespace pos
