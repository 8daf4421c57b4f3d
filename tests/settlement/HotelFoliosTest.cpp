/*
 * Checks that EnsureHotelFolios sets up the cash and staff folios as in-house stays only when the
 * integration setting is "0", using the room numbers that the payment and folio settings name.
 * Each case clears CIN, RES, REZKISI and ACENTA, writes the three settings, may seed a hotel-side
 * in-house stay for T9999, and then calls EnsureHotelFolios twice. The created rows are read back
 * through the same join the guest lookup uses. Each folio must be found once, with its agency, its
 * first person and zero room and person counts.
 */
#include "settlement/HotelFolios.h"
#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class HotelFoliosTest : public DbTest {
protected:
    // Room numbers of the in-house records, sorted so that the comparison with the expected list
    // does not depend on insert order.
    QStringList folioRooms() {
        QStringList rooms;
        const StatementResult r = sql("SELECT ODANO FROM CIN ORDER BY ODANO");
        for (const QVariantList& row : r.rows)
            rooms << row.value(0).toString();
        return rooms;
    }
    int count(const char* table) {
        // The table name is pasted into the statement text, so only the fixed names written in
        // this test are passed.
        return sql(QString("SELECT COUNT(*) FROM %1").arg(table)).value().toInt();
    }
};

TEST_P(HotelFoliosTest, CashAndStaffFoliosAreInHouseOnceInHotelModeAsTheSettingsName) {
    const struct {
        const char* what;
        const char* mode;
        // Modes "1" and "2" expect no folios at all, and an empty staff room leaves only the cash
        // folio.
        const char* cashRoom; // nullptr: setting left at its default
        const char* staffRoom;
        bool hotelSystemHasCashStay;
        QStringList rooms;
    } cases[] = {
        {"defaults", "0", nullptr, nullptr, false, {"T9999", "TPERSONEL"}},
        {"own room numbers", "0", "K100", "P200", false, {"K100", "P200"}},
        {"no staff folio", "0", nullptr, "", false, {"T9999"}},
        {"restaurant mode", "1", nullptr, nullptr, false, {}},
        {"member mode", "2", nullptr, nullptr, false, {}},
        {"the hotel's own stay is used", "0", nullptr, nullptr, true, {"T9999", "TPERSONEL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four tables are cleared on each round, so no case sees folios or agencies that an
        // earlier case created.
        for (const char* table : {"CIN", "RES", "REZKISI", "ACENTA"})
            sql(QString("DELETE FROM %1").arg(table));
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", c.mode);
        // A null room still writes the default room number, so the setting always holds a known
        // value.
        WriteParam("Odeme", "Nakit Hesabı", c.cashRoom ? c.cashRoom : "T9999");
        WriteParam("Folyo", "Personel Folyosu", c.staffRoom ? c.staffRoom : "TPERSONEL");
        int hotelKno = 0;
        // This stands for a stay the hotel system already has for T9999. The ACENTA row gives it
        // an agency so that it passes the lookup join, and its KNO is kept to check that it is
        // reused rather than duplicated.
        if (c.hotelSystemHasCashStay) {
            sql("INSERT INTO ACENTA (KODU) VALUES ('WALKIN')");
            hotelKno = sql("INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID) SELECT 'I','T9999',"
                           "'KASA',ACENTAID FROM ACENTA RETURNING KNO")
                           .value()
                           .toInt();
        }
        EXPECT_TRUE(EnsureHotelFolios());
        // The second call must succeed and add nothing, or the RES and REZKISI counts below would
        // come out twice the room count.
        EXPECT_TRUE(EnsureHotelFolios()); // once, not twice
        EXPECT_EQ(folioRooms(), c.rooms);
        // There is one RES row and one REZKISI row per expected room: 2 each in the defaults case
        // and 0 in restaurant mode.
        EXPECT_EQ(count("RES"), c.rooms.size());
        EXPECT_EQ(count("REZKISI"), c.rooms.size());
        for (const QString& room : c.rooms) {
            // The guest lookup finds the folio in house with its agency and first person.
            const StatementResult found =
                sql("SELECT RES.KNO,REZKISI.SIRA,CIN.ODA,CIN.KISI FROM RES,ACENTA,CIN,REZKISI "
                    "WHERE RES.ACENTAID=ACENTA.ACENTAID AND RES.DURUM='I' AND CIN.KNO=RES.KNO "
                    "AND REZKISI.KNO=RES.KNO AND CIN.ODANO=?",
                    {room});
            // Exactly one row is expected, because a duplicated stay or person would make the join
            // return two.
            ASSERT_EQ(found.rows.size(), 1) << room.toStdString();
            // The single person created for a folio has SIRA 1.
            EXPECT_EQ(found.value(0, 1).toInt(), 1);
            EXPECT_EQ(found.value(0, 2).toInt() + found.value(0, 3).toInt(), 0)
                << "a folio is no occupied room";
            // When the hotel already had the cash stay, that stay's KNO must be the one found.
            if (c.hotelSystemHasCashStay && room == "T9999") {
                EXPECT_EQ(found.value(0, 0).toInt(), hotelKno);
            }
        }
    }
}

// Instantiates the parameterised suite; the parameter values come from this macro.
POS_DB_TEST_SUITE(HotelFoliosTest);

} // namespace
} // namespace pos::test
