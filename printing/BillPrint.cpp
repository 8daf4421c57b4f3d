/*
 * Prints a bill on its department's bill printer, by default with a text template, or with a
 * report layout when that is set. Afterwards it marks as printed the lines that were new when the
 * print began. PrintBill saves the bill and opens the line and header query sets; the header adds
 * the date text, VAT total and breakdown, table and payment text. It then prints and calls
 * billMarkPrinted, and reopens the bill so the view shows the stored marks. TargetPrinterName
 * holds the bill printer from its setting until every exit after it. BillLayoutPrint returns a
 * function-local printer object that the layout path calls.
 */
#include "printing/BillPrint.h"

#include "core/AuditLog.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/Departments.h"
#include "pos/bill/PosState.h"
#include "printing/InvoicePrint.h"
#include "printing/OutputChannel.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "printing/ReportLayouts.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"

#include <cmath>

namespace pos {

namespace {

QString billDepartment(const TFDM& fdm) {
    // A blank DEPKODU falls back to the login's department code.
    const QString code = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    return code.isEmpty() ? LoginContext::current().DepartmentCode : code;
}

QString billDepartmentName(const QString& code) {
    QString error;
    // A failed lookup is reported, and both a failure and an empty name fall back to the login's
    // department name.
    const QString name = LookupDepartmentName(TFSDM::instance()->DB, code, &error);
    if (!error.isEmpty())
        HandleError(QStringLiteral("Departman adı okunamadı: ") + error);
    return name.isEmpty() ? LoginContext::current().DepartmentName : name;
}

// "%8: 12,34  %18: 5,67"
QString billVatText(const QList<VatShare>& shares) {
    // The rate is shown with no decimals and the amount as money, joined by two blanks. An empty
    // share list gives empty text.
    QStringList parts;
    for (const VatShare& share : shares)
        parts << QStringLiteral("%%1: %2").arg(FormatNumber(share.rate, 0),
                                               FormatMoney(share.amount));
    return parts.join(QStringLiteral("  "));
}

// The bill's layout print, then the paper cut when the department wants one.
Task<bool> billPrintLayout(TFDM& fdm, bool interim, QString department, QString departmentName,
                           QString printer, const TDDSet& header, const TDDSet& lines) {
    // The closing bill's own design applies only to a closing print, never to an interim one.
    const bool alternative = !interim && ClosingBillDesignOfItsOwn();
    const QString layout =
        alternative ? QStringLiteral("Adisyon2.FR3") : QStringLiteral("Adisyon.FR3");
    // When the layout printer object tests false, the user is told which setting to turn off, and
    // nothing prints.
    if (!BillLayoutPrint()) {
        HandleError(QStringLiteral("Adisyon %1 rapor tasarımıyla yazdırılamıyor: bu kurulumda "
                                   "rapor tasarımları yok. \"Yazdir\" bölümündeki \"Adisyon "
                                   "Cıktısında FR3 Kullan\" ayarını 0 yapınız.")
                        .arg(layout));
        co_return false;
    }
    BillLayoutData data;
    data.bill = &header;
    data.lines = &lines;
    // The VAT split is read before printing. A failed read has already been reported by
    // BillVatShares, so the bill is not printed without its VAT lines.
    const std::optional<QList<VatShare>> vat = BillVatShares(fdm);
    if (!vat)
        co_return false;
    data.vat = *vat;
    data.pageWise = true;
    data.preview = DepartmentPreviewsLayoutBills(departmentName);
    data.printer = printer;
    if (!BillLayoutPrint()(layout, data))
        co_return false; // the layout print has told why
    if (BillCutOn(department)) {
        // The bill is out; a failed cut is reported by the channel and changes nothing.
        StandardOutputKind() = 9;
        co_await PrintTemplateOutcome(QStringLiteral("SayfaKes.RPF"), nullptr, nullptr, printer);
    }
    co_return true;
}

// Marks the printed lines (only those that were new when the print began) and counts them
// in YAZCOUNT, together. The bill's note lines, printed or hidden, count as printed too, but
// not in YAZCOUNT.
bool billMarkPrinted(int billId, const QVariantList& printedLines, QString* error) {
    TZelvoriDB& db = TFSDM::instance()->DB;
    UnitOfWork work(db);
    // Writes through error without a check, so callers must pass a non-null pointer.
    const auto failed = [error](const QString& why) {
        *error = why;
        return false;
    };
    if (!work.started())
        return failed(work.error());
    int count = 0;
    if (!printedLines.isEmpty()) {
        QStringList marks;
        // One placeholder per given line, bound after the bill id in the IN list.
        for (qsizetype i = 0; i < printedLines.size(); ++i)
            marks << QStringLiteral("?");
        const StatementResult marked =
            db.exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=? AND "
                                   "COALESCE(YAZ,0)=0 AND COUNTER IN (") +
                        marks.join(u',') + u')',
                    QVariantList{billId} + printedLines);
        if (!marked.ok)
            return failed(marked.error);
        // A line another terminal printed meanwhile is not counted twice.
        count = marked.rowsAffected >= 0 ? marked.rowsAffected : int(printedLines.size());
    }
    const StatementResult notes =
        db.exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=? AND STOKID=-1 AND "
                               "COALESCE(YAZ,0)=0"),
                {billId});
    if (!notes.ok)
        return failed(notes.error);
    // YAZCOUNT only grows when at least one counted line changed in this unit.
    if (count > 0) {
        const StatementResult counted = db.exec(
            QStringLiteral("UPDATE ADISYON SET YAZCOUNT=COALESCE(YAZCOUNT,0)+? WHERE FISCOUNTER=?"),
            {count, billId});
        if (!counted.ok)
            return failed(counted.error);
    }
    if (!work.commit())
        return failed(work.error());
    return true;
}

} // namespace

QString BillPaymentText(const BillPaymentFacts& paid) {
    // Labels are padded to 12 characters and amounts right-justified to 12.
    const auto line = [](const QString& label, const QString& value) {
        return label.leftJustified(12) + QStringLiteral(": ") + value;
    };
    const auto money = [](double amount) { return FormatMoney(amount).rightJustified(12); };
    // An amount within half a cent of zero is left out, together with its related lines.
    constexpr double cent = 0.005;
    QStringList lines;
    if (std::abs(paid.cash) > cent) {
        lines << line(QStringLiteral("Nakit"), money(paid.cash));
        if (paid.tendered > cent) {
            lines << line(QStringLiteral("Verilen"), money(paid.tendered));
            // Change is tendered minus cash and never negative: cash 45 and tendered 50 give 5,
            // and tendered 40 gives 0.
            lines << line(QStringLiteral("Para Üstü"),
                          money(paid.tendered > paid.cash ? paid.tendered - paid.cash : 0.0));
        }
    }
    if (std::abs(paid.card) > cent)
        lines << line(QStringLiteral("Kredi Kartı"), money(paid.card)) +
                     (paid.cardType.isEmpty() ? QString() : QStringLiteral("  ") + paid.cardType);
    if (std::abs(paid.charged) > cent) {
        // An account charge shows only the payer. A room charge shows the room number and the
        // guest.
        if (paid.account) {
            lines << line(QStringLiteral("Hesap"), paid.payer);
        } else {
            lines << line(QStringLiteral("Oda No"), paid.room);
            lines << line(QStringLiteral("Misafir"), paid.payer);
        }
        lines << line(paid.account ? QStringLiteral("Hesaba") : QStringLiteral("Odaya"),
                      money(paid.charged));
        // Room and account charges are signed for.
        lines << QString() << line(QStringLiteral("İmza"), QString(26, u'.'));
    }
    return lines.join(u'\n');
}

BillLayoutPrinter& BillLayoutPrint() {
    // Initialised once and returned by reference, so every caller uses the same printer object.
    // This default one previews or prints the layout with a VAT set built from data.vat.
    static BillLayoutPrinter printer = [](const QString& layout, const BillLayoutData& data) {
        // The layouts that come with the program are there before the first print.
        InstallDefaultLayouts(ProgramFolder::ensureFolder(QString::fromLatin1(kLayoutFolder)));
        // The VAT set is built for each print from the shares gathered by the caller.
        const std::unique_ptr<TDDSet> vat = OpenVatShares(data.vat);
        if (!vat)
            return false; // the query reported why
        return data.preview ? PreviewReportLayout(layout, data.bill, data.lines, vat.get())
                            : PrintReportLayout(layout, data.bill, data.lines, data.pageWise,
                                                nullptr, vat.get());
    };
    return printer;
}

std::optional<QList<VatShare>> BillVatShares(const TFDM& fdm) {
    return BillVatShares(fdm.database(), fdm.billId());
}

std::optional<QList<VatShare>> BillVatShares(TZelvoriDB& db, int billId) {
    QString error;
    // An empty result means the split failed and has already been reported, so callers only need
    // to stop.
    const std::optional<QList<VatShare>> vat = VatSplitOf(db, billId, &error);
    if (!vat)
        HandleError(QStringLiteral("Adisyonun KDV dökümü okunamadı; adisyon KDV satırları "
                                   "olmadan yazdırılmaz: ") +
                    error);
    return vat;
}

std::unique_ptr<TDDSet> OpenVatShares(const QList<VatShare>& shares) {
    QStringList rows;
    QVariantList values;
    for (const VatShare& share : shares) {
        // One SELECT row per share with two bound values, joined by UNION ALL. Two shares give two
        // rows and four values.
        rows << QStringLiteral("SELECT CAST(? AS float) AS KDVORAN, CAST(? AS float) AS KDVTUTAR");
        values << share.rate << share.amount;
    }
    // With no shares, a query with the same columns and no rows still gives the layout its KDVORAN
    // and KDVTUTAR fields.
    if (rows.isEmpty())
        rows << QStringLiteral("SELECT CAST(0 AS float) AS KDVORAN, CAST(0 AS float) AS KDVTUTAR "
                               "FROM ADISYON WHERE 1=0");
    return OpenQuery(rows.join(QStringLiteral(" UNION ALL ")), values);
}

std::unique_ptr<TDDSet> OpenBillPrintHeader(TFDM& fdm) {
    return OpenBillPrintHeader(fdm.database(), fdm.billId());
}

std::unique_ptr<TDDSet> OpenBillPrintHeader(TZelvoriDB& db, int billId) {
    // The VAT split is read first; when it fails, no header is opened and the result is null.
    const std::optional<QList<VatShare>> vat = BillVatShares(db, billId);
    if (!vat)
        return nullptr;
    double vatTotal = 0;
    for (const VatShare& share : *vat)
        vatTotal += share.amount;
    // The date and opening time as text, the table and the payment, from the stored header the
    // query reads.
    const StatementResult stored = ExecReported(
        QStringLiteral("SELECT TARIH, ASAATI, MASANO, TUR, MUSTERIID, MUSTERIADI, MODANO, ONAKIT, "
                       "VPARA, OKK, ") +
            DepartmentNameColumn(QStringLiteral("ADISYON.KKTURU")) +
            QStringLiteral(", KKTURU, OACIK FROM ADISYON WHERE FISCOUNTER=?"),
        {billId}, &db);
    if (!stored.ok)
        return nullptr;
    const QDate date = SqlDialect::toDate(stored.value(0, 0));
    const QDateTime opened = SqlDialect::toDateTime(stored.value(0, 1));
    const QString table = stored.value(0, 2).toString();
    BillPaymentFacts paid;
    // Payment facts are read only when the table number counts as closed. For an open bill the
    // payment text is built from unfilled facts.
    if (IsClosedTableNumber(table)) {
        const QString kind = stored.value(0, 3).toString().trimmed();
        // An account charge is assumed when TUR is set to anything but SATIS, or when a customer
        // id is present.
        paid.account =
            (!kind.isEmpty() && kind != QLatin1String("SATIS")) || stored.value(0, 4).toInt() > 0;
        paid.payer = stored.value(0, 5).toString().trimmed();
        paid.room = stored.value(0, 6).toString().trimmed();
        paid.cash = stored.value(0, 7).toDouble();
        paid.tendered = stored.value(0, 8).toDouble();
        paid.card = stored.value(0, 9).toDouble();
        paid.cardType = stored.value(0, 10).toString().trimmed();
        // When the card type has no department name, the raw KKTURU value is used.
        if (paid.cardType.isEmpty())
            paid.cardType = stored.value(0, 11).toString().trimmed();
        paid.charged = stored.value(0, 12).toDouble();
    }
    // The bound values follow the CAST placeholders in order. The date is dd.MM.yyyy and the
    // opening time HH:mm, and an invalid value becomes empty text.
    return OpenQuery(
        QStringLiteral("SELECT ADISYON.*, ") +
            DepartmentNameColumn(QStringLiteral("ADISYON.DEPKODU")) +
            QStringLiteral(
                " AS DEPADI, (SELECT MIN(G.GADI) FROM GARSON G WHERE "
                "G.GKODU=ADISYON.GARSONKODU) AS GADI, (SELECT MIN(K.GADI) FROM GARSON K WHERE "
                "K.GKODU=ADISYON.KASIYER) AS KASADI, "
                "COALESCE(ADISYON.INDTOPLAM,0)+COALESCE(ADISYON.INDTUTAR,0) AS TOPIND, "
                "CAST(? AS varchar(10)) AS TARIHI, CAST(? AS varchar(5)) AS ACILIS, "
                "CAST(? AS float) AS KDVTOPLAM, CAST(? AS varchar(200)) AS KDVDOKUM, "
                "CAST(? AS float) AS KDVORANI, CAST(? AS varchar(10)) AS MASA, "
                "CAST(? AS varchar(400)) AS ODEME FROM ADISYON WHERE ADISYON.FISCOUNTER=?"),
        {date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
         opened.isValid() ? opened.toString(QStringLiteral("HH:mm")) : QString(), vatTotal,
         billVatText(*vat), InvoiceVatRate(), OpenTableNumber(table), BillPaymentText(paid),
         billId},
        &db);
}

std::unique_ptr<TDDSet> OpenBillPrintLines(TFDM& fdm, bool byPerson) {
    // The same lines the bill view holds: note lines only when linked lines are shown.
    const QString notes = PosState::current().ShowLinkedLines
                              ? QString()
                              : QStringLiteral(" AND ADSSATIR.STOKID<>-1");
    // With byPerson the lines are ordered by H and then by COUNTER; otherwise by COUNTER alone.
    return OpenQuery(
        QStringLiteral(
            "SELECT ADSSATIR.COUNTER, ADSSATIR.FISCOUNTER, ADSSATIR.STOKID, "
            "COALESCE(URUN.ADI, ADSSATIR.ACIKLAMA) AS URUNADI, URUN.KODU AS URUNKODU, "
            "URUN.GRUP AS GRUBU, ADSSATIR.ACIKLAMA, ADSSATIR.ADET, ADSSATIR.BIRIMFIYAT, "
            "ADSSATIR.BIRIMFIYAT AS FIYAT, ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT AS TUTAR, "
            "ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*COALESCE(ADSSATIR.INDORAN,0) AS INDTUTAR, "
            "ADSSATIR.INDORAN, ADSSATIR.YAZ, ADSSATIR.SIP, ADSSATIR.H, ADSSATIR.GARSONKODU, "
            "ADSSATIR.GGRUP, ADSSATIR.HHOUR, ADSSATIR.ZAYII, URUN.SATISKDV AS KDVORAN "
            "FROM ADSSATIR LEFT JOIN STOK URUN ON URUN.STOKID=ADSSATIR.STOKID "
            "WHERE ADSSATIR.FISCOUNTER=?") +
            notes + QStringLiteral(" ORDER BY ") +
            (byPerson ? QStringLiteral("ADSSATIR.H, ADSSATIR.COUNTER")
                      : QStringLiteral("ADSSATIR.COUNTER")),
        {fdm.billId()});
}

Task<bool> PrintBill(TFDM& fdm, bool interim, BillPrintOptions options) {
    if (!fdm.hasBill()) {
        ShowWarning(QStringLiteral("Yazdırılacak açık adisyon yok."));
        co_return false;
    }
    const int id = fdm.billId();
    // The shares stay as they were when they cannot be computed.
    fdm.ComputeRevenueShares();
    QString error;
    // Saving first makes the queries below read the lines as they are on screen. A failed save
    // prints nothing.
    if (!fdm.SaveBill(&error)) {
        HandleError(QStringLiteral("Adisyon kaydedilemediği için yazdırılmadı: ") + error);
        co_return false;
    }
    const QString department = billDepartment(fdm);
    const QString departmentName = billDepartmentName(department);
    const QString printer = PrinterDefinitions::billPrinter(department);
    TargetPrinterName() = printer;
    const std::unique_ptr<TDDSet> lines = OpenBillPrintLines(fdm, options.byPerson);
    const std::unique_ptr<TDDSet> header = lines ? OpenBillPrintHeader(fdm) : nullptr;
    if (!lines || !header) {
        TargetPrinterName().clear();
        co_return false; // the query reported why
    }
    // The lines new for the bill now; only they count as printed afterwards.
    QVariantList newLines;
    const int yaz = lines->fieldIndex(QStringLiteral("YAZ"));
    const int counter = lines->fieldIndex(QStringLiteral("COUNTER"));
    // Only lines with YAZ 0 are collected; lines printed earlier are not marked or counted again.
    for (int row = 0; row < lines->recordCount(); ++row) {
        if (lines->valueAt(row, yaz).toInt() == 0)
            newLines << lines->valueAt(row, counter);
    }

    // A closing bill also needs its station's setting. When printing is off, the lines are still
    // marked printed below and the bill is reopened.
    bool print = DepartmentPrintsBills(departmentName);
    if (!interim && !StationPrintsClosingBill(HostInfo::current().computerName))
        print = false;
    if (print) {
        // The text template is the default of a new installation: the report layouts are an
        // option a site turns on.
        const bool layout = BillsFromLayout();
        bool printed = false;
        if (layout) {
            printed = co_await billPrintLayout(fdm, interim, department, departmentName, printer,
                                               *header, *lines);
        } else {
            const bool alternative = !interim && ClosingBillDesignOfItsOwn();
            const QString name =
                alternative ? QStringLiteral("ADISYON2.RPF") : QStringLiteral("ADISYON.RPF");
            TemplateOptions templateOptions = TemplateOptionsFor(name);
            // A full reprint turns off the template's billAtTable option.
            if (options.fullReprint)
                templateOptions.billAtTable = false;
            const TemplatePrintResult result = co_await PrintTemplateOutcome(
                name, header.get(), lines.get(), printer, templateOptions);
            printed = result.ok();
        }
        if (!printed) {
            // Told and logged by the channel; the lines stay new for the next print.
            TargetPrinterName().clear();
            co_return false;
        }
    }
    TargetPrinterName().clear();
    // A failed mark is reported, but the result stays true because the print itself happened.
    if (!billMarkPrinted(id, newLines, &error))
        HandleError(QStringLiteral("Adisyon yazdırıldı, satırlar yazıldı olarak işaretlenemedi: ") +
                    error);
    // The view shows the marks as stored (a printed line cannot be changed any more).
    fdm.OpenBill(QString(), id);
    co_return true;
}

} // namespace pos
