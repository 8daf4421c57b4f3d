/*
 * Tests how a defined printer name is matched against a printer list, and how a template name
 * picks its output channel. The channel depends on the standard output kind and the direct-output
 * parameter.
 */
#include "printing/OutputChannel.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

// Mutfak matches index 0 exactly even though three names contain it. utfak S is in both 1 and 3,
// so the last, 3, wins. An empty name matches nothing.
TEST(OutputChannelTest, ADefinedNamePicksTheExactPrinterElseTheLastThatContainsIt) {
    const QStringList printers{"Mutfak", "Mutfak Sıcak", "Bar", "Mutfak Soğuk"};
    EXPECT_EQ(MatchPrinter(printers, "Mutfak"), 0);
    EXPECT_EQ(MatchPrinter(printers, "Sıcak"), 1);
    EXPECT_EQ(MatchPrinter(printers, "utfak S"), 3);
    EXPECT_EQ(MatchPrinter(printers, "Teras"), -1);
    EXPECT_EQ(MatchPrinter(printers, ""), -1);
}

class OutputChannelRoutingTest : public DbTest {};

// The direct flag sends ADISYON raw even at kind 0. SIPARIS goes raw at kind 9. For LST and RPR
// templates the kind picks preview, layout, XML, Excel or editor.
TEST_P(OutputChannelRoutingTest, TemplatesFindTheirChannel) {
    const struct {
        int kind;
        const char* direct; // "Siparis ve Adisyon Direk Dos Ciktisi Ver"
        const char* templateName;
        OutputChannel channel;
    } cases[] = {
        {0, "1", "ADISYON.RPF", OutputChannel::Raw}, // bills go straight to the printer
        {0, "0", "ADISYON.RPF", OutputChannel::Screen},
        {9, "0", "SIPARIS.RPF", OutputChannel::Raw},
        {1, "0", "SIPARIS.RPF", OutputChannel::Screen},
        {1, "0", "Liste.LST", OutputChannel::ReportPreview},
        {5, "0", "Liste.LST", OutputChannel::Layout},
        {5, "0", "Rapor.RPR", OutputChannel::Xml},
        {2, "0", "Rapor.RPR", OutputChannel::Excel},
        {4, "0", "Liste.LST", OutputChannel::Editor},
    };
    for (const auto& c : cases) {
        WriteParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", c.direct);
        StandardOutputKind() = c.kind;
        EXPECT_EQ(RouteTemplateOutput(QString::fromLatin1(c.templateName)), c.channel)
            << c.templateName << " kind " << c.kind;
    }
    // Folio and invoice templates follow their own workstation setting.
    WriteStationParam("Printer",
                      "Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)", "1");
    EXPECT_EQ(RouteTemplateOutput("FFATURA.RPF"), OutputChannel::Raw);
}

POS_DB_TEST_SUITE(OutputChannelRoutingTest);

} // namespace
} // namespace pos::test
