// The bill chooser of a table with split bills on the demo restaurant, at the terminals' screen
// sizes: nothing lies outside the window or under another control, and every caption fits.
#include "pos/TFAListe.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFAListeTest : public DemoTerminal {};

TEST_F(TFAListeTest, FitsEveryTerminalScreen) {
    const QString table = freeTable();
    for (const QString& part : {QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3")})
        value("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM) VALUES "
              "((SELECT COALESCE(MAX(FISCOUNTER),0)+1 FROM ADISYON),'01',?,2,'AYSE',450)",
              {table + part});
    TFAListe dialog(*fdm, "01", table);
    ASSERT_EQ(dialog.bills().size(), 3u);
    ExpectFitsTerminalScreens(&dialog, "TFAListe");
}

} // namespace
} // namespace pos::test
