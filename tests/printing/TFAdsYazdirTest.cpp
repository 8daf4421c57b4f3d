#include "printing/TFAdsYazdir.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/BillReprint.h"
#include "printing/OutputChannel.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>
#include <memory>

namespace pos::test {
namespace {

class TFAdsYazdirTest : public DbTest {
protected:
    void AfterStart() override {
        PosState::reset();
        LoginContext::current().DepartmentCode = "05";
        StandardOutputKind() = 0;
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Havuz Bar'), ('06', 'Lobi')");
        sql("INSERT INTO STOK (STOKID, KODU, ADI, TURU, SFIYAT1, POSTURU, SATISKDV) VALUES "
            "(1, '1', 'Limonata', 'MAMUL', 40, '2', 8), (2, '2', 'Tost', 'MAMUL', 90, '1', 8)");
        // Guest card 7001 belongs to stay 900; account card 5005 to account 31.
        sql("INSERT INTO CIN (KNO, ODANO) VALUES (900, '204')");
        sql("INSERT INTO REZKISI (KNO, SIRA, MKARTNO) VALUES (900, 1, '7001')");
        sql("INSERT INTO CARI (CARIID, KODU, UNVANI, KARTNO, TIP) VALUES "
            "(31, 'U31', 'ÜYE OTUZBİR', '5005', 'CARI')");
        // The guest's closed bills: number 11 is the last in department 05; department 06
        // has a higher number that must not be taken.
        addBill(5000001, "Z204", 10, "MKNO", 900, "05", 1);
        addBill(5000002, "Z204", 11, "MKNO", 900, "05", 2);
        addBill(6000001, "Z9", 12, "MKNO", 900, "06", 1);
        addBill(5000003, "8", 4, "MUSTERIID", 31, "05", 1); // still open
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", printer.address());
        fdm = std::make_unique<TFDM>();
    }
    void BeforeStop() override {
        fdm.reset();
        StandardOutputKind() = 0;
    }
    void addBill(int id, const char* table, int receipt, const char* holder, int holderId,
                 const char* department, int product) {
        sql(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, FISNO, %1, TOPLAM, "
                           "STOPLAM, YAZCOUNT) VALUES (?, ?, ?, ?, ?, 40, 40, 1)")
                .arg(QString::fromLatin1(holder)),
            {id, QString::fromLatin1(department), QString::fromLatin1(table), receipt, holderId});
        sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, YAZ, SIP) VALUES "
            "(?, ?, 1, 40, 1, 1)",
            {id, product});
    }
    ReprintOutcome typeAndPrint(TFAdsYazdir& window, const QString& card) {
        tap(&window, "BtnSil");
        for (const QChar digit : card)
            tap(&window, QStringLiteral("BtnDigit") + digit);
        EXPECT_EQ(window.cardNumber()->text(), card);
        return Finish(window.reprint());
    }

    PrinterListener printer;
    std::unique_ptr<TFDM> fdm;
};

TEST_P(TFAdsYazdirTest, TheLastClosedBillOfACardPrintsAgainElseTheWindowSaysWhy) {
    // Bill-at-table mode must not blank the lines of a reprint.
    WriteParam("Adisyon", "Adisyonu Yazdirip Masaya Birak", "1");
    TFAdsYazdir window(*fdm);
    Responder().expectMessage(MessageKind::Big, "Kart Nosunu Yanlış Girdiniz");
    EXPECT_EQ(typeAndPrint(window, "1234"), ReprintOutcome::WrongCard);
    Responder().expectMessage(MessageKind::Big, "Kapanmamış Adisyon. İşlem İptal Edildi...");
    EXPECT_EQ(typeAndPrint(window, "5005"), ReprintOutcome::BillOpen);
    EXPECT_EQ(printer.connections(), 0);

    EXPECT_EQ(typeAndPrint(window, "7001"), ReprintOutcome::Printed);
    const QByteArray bytes = printer.received();
    // The table the guest sat at, not the closed bill's code.
    EXPECT_TRUE(bytes.contains("Masa   : 204 "));
    EXPECT_FALSE(bytes.contains("Z204"));
    EXPECT_TRUE(bytes.contains("Tost")); // bill 11's line, not bill 10's Limonata
    EXPECT_FALSE(bytes.contains("Limonata"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(fdm->hasBill()); // the screen shows no bill, as before

    // A closed bill of an account card, found the same way.
    sql("UPDATE ADISYON SET MASANO='Z8' WHERE FISCOUNTER=5000003");
    PrinterListener second;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", second.address());
    EXPECT_EQ(Finish(ReprintLastBill(*fdm, "5005", "05")), ReprintOutcome::Printed);
    EXPECT_TRUE(second.received().contains("Masa   : 8 "));
    // A holder without a bill in the department.
    Responder().expectMessage(MessageKind::Big, "adisyon bulunamadı");
    EXPECT_EQ(Finish(ReprintLastBill(*fdm, "5005", "06")), ReprintOutcome::NoBill);
}

POS_DB_TEST_SUITE(TFAdsYazdirTest);

} // namespace
} // namespace pos::test
