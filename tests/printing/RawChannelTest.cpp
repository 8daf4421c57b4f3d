/*
 * Tests the raw print channel. A job goes to the named printer, or to one the user picks in
 * TFDosCikti when the name matches none. A long bill on a slip printer is sent in pieces. The
 * print helper runs PrintToRawPrinter through Finish and reports whether a job was started.
 */
#include "printing/RawChannel.h"
#include "core/ParamStore.h"
#include "printing/TFDosCikti.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/TestProgram.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace pos::test {
namespace {

class RawChannelTest : public DbTest {
protected:
    // Runs the print and waits for its result; not started when the printer choice was left.
    std::optional<RawPrintResult> print(const QString& templateName, const QStringList& lines,
                                        const QString& printer, bool* started) {
        const std::optional<RawPrintResult> result =
            Finish(PrintToRawPrinter(templateName, lines, {}, {}, printer));
        *started = result.has_value();
        return result;
    }
};

TEST_P(RawChannelTest, TheNamedPrinterOrTheOneTheUserChoosesGetsTheJob) {
    PrinterListener kitchen;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", kitchen.address());
    // The listener's address becomes a known raw printer once it is defined as a department group
    // printer.
    EXPECT_TRUE(AvailableRawPrinters().contains(kitchen.address()));
    // With page-end and condensed commands off, the received bytes are just the lines ended with
    // CRLF.
    WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
    WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
    bool started = false;
    auto result = print("SIPARIS.RPF", {"Masa 4", "2 Ayran"}, kitchen.address(), &started);
    ASSERT_TRUE(started && result);
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_EQ(kitchen.received(), QByteArray("Masa 4\r\n2 Ayran\r\n"));

    // A name no printer carries: the user chooses, or cancels and nothing is sent.
    Responder().expectModal("pos::TFDosCikti", [](QObject*) { return int(QDialog::Rejected); });
    result = print("SIPARIS.RPF", {"Masa 5"}, "Teras", &started);
    EXPECT_FALSE(started);
    PrinterListener bar;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman 2.GrupYazicisi", bar.address());
    Responder().expectModal("pos::TFDosCikti", [&bar](QObject* window) {
        auto* chooser = static_cast<TFDosCikti*>(window);
        // Picking the bar listener in the chooser sends the job there.
        chooser->printerList()->setCurrentIndex(chooser->printerList()->findText(bar.address()));
        return int(QDialog::Accepted);
    });
    result = print("SIPARIS.RPF", {"Masa 5"}, "Teras", &started);
    ASSERT_TRUE(started && result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(bar.received(), QByteArray("Masa 5\r\n"));
}

TEST_P(RawChannelTest, ALongBillOnASlipPrinterComesInPiecesTheUserFeedsIn) {
    PrinterListener slip;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", slip.address());
    WriteParam("Adisyon", "Epson TMU Printerda Uzun Adisyon Bas", "1");
    QStringList bill;
    for (int i = 0; i < 70; ++i)
        bill << QStringLiteral("kalem %1").arg(i);
    Responder().expectMessage(MessageKind::Info, "2. Adisyonu Taktiktan Sonra");
    Responder().expectMessage(MessageKind::Info, "2. Adisyonu Taktiktan Sonra");
    bool started = false;
    const auto result = print("ADISYON.RPF", bill, slip.address(), &started);
    ASSERT_TRUE(started && result);
    EXPECT_TRUE(result->ok);
    const QByteArray received = slip.received(5000, 3);
    EXPECT_EQ(slip.connections(), 3);
    EXPECT_EQ(received.count("\x1b\x63\x30\x04"), 2);
    // The last piece ends with the final line, then the form feed line.
    EXPECT_TRUE(received.endsWith("kalem 69\r\n\x0c\r\n"));
    EXPECT_EQ(Responder().messages(MessageKind::Info).size(), 2);
}

POS_DB_TEST_SUITE(RawChannelTest);

} // namespace
} // namespace pos::test
