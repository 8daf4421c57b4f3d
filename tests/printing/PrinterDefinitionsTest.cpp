/*
 * Tests how department printers are saved to and read from CONFIG: plain, keyed by computer name,
 * and keyed by user name when those switches are on. It also checks that departments are listed by
 * code.
 */
#include "printing/PrinterDefinitions.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class PrinterDefinitionsTest : public DbTest {};

TEST_P(PrinterDefinitionsTest, DepartmentsKeepTheirPrintersPerComputerAndPerUserWhenAsked) {
    PrinterDefinitions::DepartmentPrinters printers;
    printers.bill = "10.0.0.20:9100";
    printers.invoice = "cups:Fatura";
    // Places are stored from index 0 but read from 1, so places[0] is place 1 and places[2] is
    // place 3. The unset place 2 and place 10 read as empty.
    printers.places[0] = "mutfak:9100";
    printers.places[2] = "bar:9100";
    PrinterDefinitions::save("05", printers);
    // The bill printer is stored as a department-numbered key in the Yazici Ayarlari section.
    EXPECT_EQ(SqlLookup("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Yazici Ayarlari' AND "
                        "KEYNAME='05 Nolu Departman Adisyon Yazıcısı'"),
              "10.0.0.20:9100");
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "10.0.0.20:9100");
    EXPECT_EQ(PrinterDefinitions::invoicePrinter("05"), "cups:Fatura");
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 1), "mutfak:9100");
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 2), "");
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 3), "bar:9100");
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 10), "");

    // Per computer: the keys begin with the computer name, and the order router finds them.
    WriteParam("Yazici Ayarlari", "Yazicilar Bilgisayar Ismine Gore Tanimlansin", "1");
    printers.places[0] = "kasa1-mutfak:9100";
    PrinterDefinitions::save("05", printers);
    // With the switch on, the save writes six keys for department 05, each prefixed with the test
    // computer's name TESTPC.
    EXPECT_EQ(CountRows("CONFIG", "WHERE KEYNAME LIKE 'TESTPC 05 Nolu Departman%'"), 6);
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 1), "kasa1-mutfak:9100");
    // A key in the section prefixed with the computer name is read in place of the value just
    // saved.
    WriteParam("TESTPC Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", "yerel:9100");
    EXPECT_EQ(PrinterDefinitions::placePrinter("05", 1), "yerel:9100");

    // Per user: the user's bill printer wins over the department's.
    WriteParam("Yazici Ayarlari", "Departman Yazicisi NetworkUserName Gore", "1");
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "10.0.0.20:9100");
    WriteParam("Yazici Ayarlari", "tester 05 Nolu Departman Adisyon Yazıcısı", "kendi:9100");
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "kendi:9100");
}

TEST_P(PrinterDefinitionsTest, PrintersAreDefinedForEveryDepartmentByCode) {
    sql("DELETE FROM DEPART");
    sql("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('05','RESTORAN','B'),('01','BAR','B'),"
        "('92','KASA','K')");
    // All three department types are listed, ordered by code.
    EXPECT_EQ(PrinterDefinitions::departments(), QStringList({"01", "05", "92"}));
}

POS_DB_TEST_SUITE(PrinterDefinitionsTest);

} // namespace
} // namespace pos::test
