/*
 * Checks that StationDepartments("TESTPC") lists the sales departments the station's parameter
 * allows, each as code and name, in order of name. An empty parameter admits every department of
 * type B and a list of codes admits only those. The department of type K never shows, even when it
 * is the only code listed.
 */
#include "pos/StationDepartments.h"

#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class StationDepartmentsTest : public DbTest {};

TEST_P(StationDepartmentsTest, TheStripOffersTheSalesDepartmentsTheStationWorksInByName) {
    // Clears DEPART so only the four rows below can show.
    sql("DELETE FROM DEPART");
    sql("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('01','RESTORAN','B'),('02','BAR','B'),"
        "('03','HAVUZ','B'),('90','KASA','K')");
    const struct {
        // "POS un Calısabildigi Departmanlar" of the computer, where the login reads it too
        const char* stationList;
        QStringList shown;
    } cases[] = {
        {"", {"02 BAR", "03 HAVUZ", "01 RESTORAN"}},
        {"03,01", {"03 HAVUZ", "01 RESTORAN"}},
        {"90", {}}, // a desk is no sales department
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stationList);
        WriteParam("TESTPC", "POS un Calısabildigi Departmanlar", c.stationList);
        QStringList shown;
        for (const StationDepartment& department : StationDepartments("TESTPC"))
            shown << department.code + ' ' + department.name;
        EXPECT_EQ(shown, c.shown);
    }
}

POS_DB_TEST_SUITE(StationDepartmentsTest);

} // namespace
} // namespace pos::test
