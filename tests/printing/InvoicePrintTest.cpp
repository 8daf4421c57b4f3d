/*
 * Tests invoice printing for a bill: the amounts derived from a total, the party window TFFBilgi,
 * and the raw print sent to department 05's invoice printer. TFFBilgi fills the bill's invoice
 * fields from an account card, a guest record or typing. The fixture sets table 3 and two
 * accounts, points the invoice printer at a PrinterListener, and saves a bill of a 320 line and a
 * 79 line, 399 in all. Values set through InvoiceParty wait in tAdisyon until SaveBill. The
 * window's buttons are checked straight against the saved ADISYON row through billColumn.
 */
#include "printing/InvoicePrint.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/InvoiceParty.h"
#include "printing/OutputChannel.h"
#include "printing/TFFBilgi.h"
#include "tests/support/BillTest.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace pos::test {
namespace {

class InvoicePrintTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        PosState::current().CurrentTable = "3";
        // The output kind is shared for the whole run, so each test starts from the default 0.
        StandardOutputKind() = 0;
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Deniz Restoran')");
        sql("INSERT INTO STOK (STOKID, KODU, ADI, TURU, SFIYAT1, POSTURU, SATISKDV) VALUES "
            "(1, '1', 'Levrek Izgara', 'MAMUL', 320, '1', 8), "
            "(2, '2', 'Rakı', 'MAMUL', 79, '2', 18)");
        // Account 7 carries the EK1 to EK5 fields that BtnEkOku reads as a second invoice address;
        // account 8 is used only for its code C8.
        sql("INSERT INTO CARI (CARIID, KODU, UNVANI, ADISOYADI, ADRES1, ADRES2, VD, VDNO, TIP, "
            "EK1, EK2, EK3, EK4, EK5) VALUES (7, 'C7', 'ÖZ KARDEŞLER LTD', 'VELİ ÖZ', "
            "'ÇARŞI CAD. 5', 'KADIKÖY', 'KADIKÖY', '1234567890', 'CARI', 'ÖZ KARDEŞLER ŞUBE', "
            "'LİMAN YOLU 2', 'İZMİR', '99', 'KONAK'), "
            "(8, 'C8', 'AKIN TURİZM', 'AKIN', 'A', 'B', 'C', '1', 'CARI', '', '', '', '', '')");
        // The invoice printer of department 05 is the listener, so the bytes the print sends can
        // be checked.
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Fatura Yazıcısı", printer.address());
        ASSERT_TRUE(fdm->NewBill());
        for (const auto& [product, quantity] : {std::pair{1, 1.0}, std::pair{2, 1.0}}) {
            ASSERT_TRUE(fdm->NewLine(product));
            fdm->tAdsSatir.setValue("ADET", quantity);
            ASSERT_TRUE(fdm->tAdsSatir.post());
        }
        fdm->RecomputeBillTotals();
        ASSERT_TRUE(fdm->SaveBill());
    }
    // Reads one column of the saved ADISYON row for this bill, so it sees only values already
    // written by SaveBill.
    QVariant billColumn(const char* column) {
        return sql(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?")
                       .arg(QString::fromLatin1(column)),
                   {fdm->billId()})
            .value();
    }

    PrinterListener printer;
};

// Worked numbers: 118 at 18 gives base 118/1.18 = 100 and VAT 18; 399 at 18 gives 338.1356 and
// 60.8644; a zero total gives zeros. The words are the total in words cut to 80 characters.
TEST(InvoicePrintAmountsTest, TheBaseAndTheVatComeFromTheTotal) {
    const struct {
        double total, rate, base, vat;
    } cases[] = {{118, 18, 100, 18}, {108, 8, 100, 8}, {399, 18, 338.1356, 60.8644}, {0, 18, 0, 0}};
    for (const auto& c : cases) {
        const InvoiceAmounts amounts = ComputeInvoiceAmounts(c.total, c.rate);
        EXPECT_NEAR(amounts.base, c.base, 0.001) << c.total;
        EXPECT_NEAR(amounts.vat, c.vat, 0.001) << c.total;
        EXPECT_EQ(amounts.words, AmountToWordsTL(c.total).left(80));
        EXPECT_LE(amounts.words.size(), 80);
    }
}

TEST_P(InvoicePrintTest, TheInvoiceIsMadeOutToThePickedAccountAndPrinted) {
    // The handler picks account 7, reads its card, types the second address and accepts; its
    // result closes the window.
    Responder().expectModal("pos::TFFBilgi", [this](QObject* window) {
        auto* party = static_cast<TFFBilgi*>(window);
        EXPECT_FALSE(party->memberPage());
        QComboBox* codes = party->accountByCode();
        const int at = codes->findData(7);
        EXPECT_GT(at, 0);
        codes->setCurrentIndex(at);
        // In Qt, setCurrentIndex does not emit activated, so the signal is emitted by hand to make
        // the window load the picked account.
        emit codes->activated(at);
        // BtnKarttanOku copies the picked card into the edits, which the title check below depends
        // on.
        tap(window, "BtnKarttanOku");
        EXPECT_EQ(party->edit("FUNVANI")->text(), "ÖZ KARDEŞLER LTD");
        // What is typed is kept in capitals, with the Turkish dotted I.
        type(party->edit("FADRESI2"), "moda caddesi");
        EXPECT_EQ(party->edit("FADRESI2")->text(), "MODA CADDESİ");
        // BtnFaturaKes accepts the window, and the print goes on only with this result.
        tap(window, "BtnFaturaKes");
        return party->result();
    });
    ASSERT_TRUE(Finish(PrintInvoice(*fdm, &TFFBilgi::ask)));
    const double total = 399;
    EXPECT_EQ(billColumn("FUNVANI").toString(), "ÖZ KARDEŞLER LTD");
    EXPECT_EQ(billColumn("MUSTERIID").toInt(), 7);
    EXPECT_EQ(billColumn("MUSTERIADI").toString(), "VELİ ÖZ");
    EXPECT_EQ(billColumn("FADRESI1").toString(), "ÇARŞI CAD. 5");
    EXPECT_EQ(billColumn("FADRESI2").toString(), "MODA CADDESİ");
    EXPECT_EQ(billColumn("FVD").toString(), "KADIKÖY");
    EXPECT_EQ(billColumn("FVDNO").toString(), "1234567890");
    // Checked against the whole total at the 18 rate: 100/118 × 399 = 338.1356 as base and 60.8644
    // as VAT.
    EXPECT_NEAR(billColumn("MATRAH").toDouble(), 100.0 / 118 * total, 0.001);
    EXPECT_NEAR(billColumn("KDV").toDouble(), total - 100.0 / 118 * total, 0.001);
    EXPECT_EQ(billColumn("FYAZIYLA").toString(), AmountToWordsTL(total).left(80));
    // Each text must appear in the bytes as encoded for the printer; only the first 20 characters
    // of the words are looked for.
    const QByteArray bytes = printer.received();
    for (const QString& expected :
         {QStringLiteral("Sayın   : ÖZ KARDEŞLER LTD"), QStringLiteral("MODA CADDESİ"),
          QStringLiteral("Levrek Izgara"), QStringLiteral("Rakı"), FormatMoney(total),
          FormatMoney(100.0 / 118 * total), AmountToWordsTL(total).left(20)})
        EXPECT_TRUE(bytes.contains(EncodeForPrinter(expected))) << expected.toStdString();
}

TEST_P(InvoicePrintTest, PicksAndTypedValuesWaitInTheBillUntilItIsSaved) {
    // Id 0 is refused. Picking the code C8 afterwards leaves the id 7 in place, and both land in
    // the row on save.
    EXPECT_FALSE(InvoiceParty::pickAccount(*fdm, 0)) << "no account picked";
    ASSERT_TRUE(InvoiceParty::pickAccount(*fdm, 7));
    ASSERT_TRUE(InvoiceParty::pickAccountCode(*fdm, "C8"));
    ASSERT_TRUE(InvoiceParty::setTyped(*fdm, "FVD", "kadıköy vergi dairesi başkanlığı"));
    EXPECT_EQ(billColumn("MUSTERIID").toInt(), 0) << "not saved yet";
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(billColumn("MUSTERIID").toInt(), 7);
    EXPECT_EQ(billColumn("MUSTERIKODU").toString(), "C8");
    // The typed value is put in capitals with the Turkish dotted İ and cut to 25 characters.
    EXPECT_EQ(billColumn("FVD").toString(), "KADIKÖY VERGİ DAİRESİ BAŞ") << "25 wide, in capitals";
}

TEST_P(InvoicePrintTest, CancellingThePartyWindowPrintsNothing) {
    Responder().expectModal("pos::TFFBilgi", [](QObject* window) {
        type(static_cast<TFFBilgi*>(window)->edit("FUNVANI"), "yarım kalan");
        tap(window, "BtnVazgec");
        return static_cast<QDialog*>(window)->result();
    });
    EXPECT_FALSE(Finish(PrintInvoice(*fdm, &TFFBilgi::ask)));
    // Cancelling opens no connection to the printer at all.
    EXPECT_EQ(printer.connections(), 0);
    // MATRAH stays 0, so no amounts were written to the bill.
    EXPECT_EQ(billColumn("MATRAH").toDouble(), 0);
    // What was typed before cancelling is not left waiting in the bill.
    EXPECT_EQ(fdm->tAdisyon.value("FUNVANI").toString(), "");
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(billColumn("FUNVANI").toString(), "");
    // Where an invoice must be made out, there is no way out of the window.
    WriteParam("Fatura", "Pesin Satisa Fatura Kesilmesi Zorunlu olmasi icin Vazgec Tusu Olmasin",
               "1");
    TFFBilgi party(*fdm);
    EXPECT_FALSE(widget<QPushButton>(&party, "BtnVazgec")->isVisibleTo(&party));
    EXPECT_FALSE(widget<QPushButton>(&party, "BtnEkOku")->isVisibleTo(&party));
}

TEST_P(InvoicePrintTest, AMembersBillReadsTheGuestsInvoiceDetails) {
    // Guest 41 has an empty FUNVAN and FADRES1, a filled FADRES2 and an empty VDNO, so each
    // fallback rule is met once.
    sql("INSERT INTO MISAFIR (MID, AD, SOYAD, FUNVAN, FADRES1, ADRES1, FADRES2, ADRES2, VDNO, "
        "VATNO, VD) VALUES (41, 'Ece', 'Tunç', '', '', 'Gül Sok. 3', 'Bodrum', 'X', '', "
        "'GB123', 'Bodrum VD')");
    fdm->tAdisyon.edit();
    // The bill points at the guest through MID and is saved, so the window opens on its member
    // page.
    fdm->tAdisyon.setValue("MID", 41);
    ASSERT_TRUE(fdm->SaveBill());
    TFFBilgi party(*fdm);
    EXPECT_TRUE(party.memberPage());
    tap(&party, "BtnUyeOku");
    // Empty invoice details fall back to the name, the home address and the VAT number.
    EXPECT_EQ(billColumn("FUNVANI").toString(), "Ece Tunç");
    EXPECT_EQ(billColumn("FADRESI1").toString(), "Gül Sok. 3");
    // FADRES2 is filled, so it is used and the home ADRES2 value X is not.
    EXPECT_EQ(billColumn("FADRESI2").toString(), "Bodrum");
    EXPECT_EQ(billColumn("FVDNO").toString(), "GB123");
    EXPECT_EQ(party.edit("FVD")->text(), "Bodrum VD");
    // BtnKendimGirecegim empties the filled fields in both the saved row and the edits.
    tap(&party, "BtnKendimGirecegim");
    EXPECT_EQ(billColumn("FUNVANI").toString(), "");
    EXPECT_EQ(party.edit("FADRESI1")->text(), "");
}

TEST_P(InvoicePrintTest, TheAccountIsUpdatedOrAddedAfterItsPassword) {
    // One parameter holds the hash for the account update; the other enables the extra-info
    // buttons, BtnEkOku among them.
    WriteParam("Sistem", "Cari Guncelle Sifresi", HashPassword("4711"));
    WriteParam("Fatura", "Fatura Ek Bilgileri Butonlari Aktif", "1");
    TFFBilgi party(*fdm);
    // The second invoice address of account 7.
    QComboBox* codes = party.accountByCode();
    emit codes->activated(codes->findData(7));
    tap(&party, "BtnEkOku");
    EXPECT_EQ(billColumn("FUNVANI").toString(), "ÖZ KARDEŞLER ŞUBE");
    EXPECT_EQ(billColumn("FADRESI2").toString(), "İZMİR");
    EXPECT_EQ(billColumn("FVD").toString(), "KONAK");

    // A wrong password changes nothing; the right one writes the bill's party to the card.
    type(party.edit("FADRESI1"), "yeni adres 9");
    Responder().expectText("Cari Guncelle Sifresi", QStringLiteral("1"));
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    // With the wrong password the card keeps its old first address.
    tap(&party, "BtnKartGuncelle");
    EXPECT_EQ(sql("SELECT ADRES1 FROM CARI WHERE CARIID=7").value().toString(), "ÇARŞI CAD. 5");
    Responder().expectText("Cari Guncelle Sifresi", QStringLiteral("4711"));
    // With the right password the card takes the bill's party: the EK title and addresses and the
    // typed address in capitals. ADISOYADI stays VELİ ÖZ.
    tap(&party, "BtnKartGuncelle");
    const StatementResult card =
        sql("SELECT UNVANI, ADRES1, ADRES2, VD, ADISOYADI FROM CARI WHERE CARIID=7");
    EXPECT_EQ(card.value(0, 0).toString(), "ÖZ KARDEŞLER ŞUBE");
    EXPECT_EQ(card.value(0, 1).toString(), "YENİ ADRES 9");
    EXPECT_EQ(card.value(0, 2).toString(), "İZMİR");
    EXPECT_EQ(card.value(0, 3).toString(), "KONAK");
    EXPECT_EQ(card.value(0, 4).toString(), "VELİ ÖZ");

    // Without an account on the bill a new one is added and the bill points at it.
    fdm->tAdisyon.edit();
    fdm->tAdisyon.setValue("MUSTERIID", 0);
    fdm->tAdisyon.setValue("MUSTERIKODU", "C99");
    fdm->tAdisyon.setValue("FUNVANI", "YENİ MÜŞTERİ AŞ");
    ASSERT_TRUE(fdm->SaveBill());
    // With MUSTERIID 0 a new CARI row is added with code C99, type CARI and group DIGER, and the
    // bill's MUSTERIID then points at its id.
    ASSERT_TRUE(InvoiceParty::saveToAccount(*fdm, false));
    const StatementResult added =
        sql("SELECT CARIID, UNVANI, TIP, CGRUBU FROM CARI WHERE KODU='C99'");
    ASSERT_TRUE(added.hasRows());
    EXPECT_EQ(added.value(0, 1).toString(), "YENİ MÜŞTERİ AŞ");
    EXPECT_EQ(added.value(0, 2).toString(), "CARI");
    EXPECT_EQ(added.value(0, 3).toString(), "DIGER");
    EXPECT_EQ(billColumn("MUSTERIID").toInt(), added.value(0, 0).toInt());
    // The second address is written into an existing account only.
    fdm->tAdisyon.edit();
    // Id 12345 matches no card, so saving the second address warns and fails.
    fdm->tAdisyon.setValue("MUSTERIID", 12345);
    ASSERT_TRUE(fdm->SaveBill());
    Responder().expectMessage(MessageKind::Warning, "Cari kart bulunamadı");
    EXPECT_FALSE(InvoiceParty::saveToAccount(*fdm, true));
}

POS_DB_TEST_SUITE(InvoicePrintTest);

} // namespace
} // namespace pos::test
