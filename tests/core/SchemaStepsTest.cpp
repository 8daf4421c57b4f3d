/*
 * Checks that EnsureView and EnsureTrigger create a database object once and record it in a marker
 * setting in the "Guncelleme" section. While the marker is "1", a later call with another
 * definition leaves the object as it is. The marker is set only after the object was created, so a
 * failed attempt is made again on the next call.
 */
#include "core/SchemaSteps.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class SchemaStepsTest : public DbTest {};

TEST_P(SchemaStepsTest, ViewsAndTriggersAreMadeOnceBehindTheirMarkers) {
    EnsureView("1", "VW_DOVIZ", "SELECT KODU FROM DOVIZ WHERE KODU<>'X'", false);
    EXPECT_EQ(ReadParam("Guncelleme", "VW_DOVIZ 1 Olusturuldu", "0"), "1");
    EXPECT_GE(sql("SELECT COUNT(*) FROM VW_DOVIZ").value().toInt(), 1);
    // A second call with the marker set leaves the view as it is.
    EnsureView("1", "VW_DOVIZ", "SELECT ADI FROM DOVIZ", false);
    // The second definition has no KODU column, so this query succeeds only if the first view was
    // kept.
    EXPECT_TRUE(sql("SELECT KODU FROM VW_DOVIZ").ok);

    // On PostgreSQL the body assigns NEW.TCMBKODU in a BEFORE INSERT trigger. On other databases
    // an AFTER INSERT trigger runs the UPDATE statement. In both cases TCMBKODU ends up as a copy
    // of KODU, which the lookup below checks.
    EnsureTrigger("1", "UPPER", "DOVIZ", "UPDATE DOVIZ SET TCMBKODU=NEW.KODU WHERE KODU=NEW.KODU;",
                  "BEGIN NEW.TCMBKODU := NEW.KODU; RETURN NEW; END;",
                  db().dialect().isPostgres() ? "BEFORE INSERT" : "AFTER INSERT");
    EXPECT_EQ(ReadParam("Guncelleme", "DOVIZ_UPPER 1 Trigger Olusturuldu", "0"), "1");
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('CHF','FRANK')");
    EXPECT_EQ(SqlLookup("SELECT TCMBKODU FROM DOVIZ WHERE KODU='CHF'"), "CHF");
}

TEST_P(SchemaStepsTest, AViewThatCouldNotBeMadeIsTriedAgain) {
    EnsureView("1", "VW_YOK", "SELECT KODU FROM YOKTABLO", false);
    EXPECT_EQ(ReadParam("Guncelleme", "VW_YOK 1 Olusturuldu", "0"), "0");
    EnsureView("1", "VW_YOK", "SELECT KODU FROM DOVIZ", false);
    EXPECT_EQ(ReadParam("Guncelleme", "VW_YOK 1 Olusturuldu", "0"), "1");
    EXPECT_TRUE(sql("SELECT KODU FROM VW_YOK").ok);
}

POS_DB_TEST_SUITE(SchemaStepsTest);

} // namespace
} // namespace pos::test
