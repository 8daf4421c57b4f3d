#include "platform/RawPrint.h"
#include "tests/support/PrinterListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(RawPrintTest, AddressesAreReadAsPeopleWriteThem) {
    const struct {
        const char* text;
        PrinterAddress::Kind kind;
        const char* display;
    } cases[] = {
        {"192.168.1.50", PrinterAddress::Kind::Network, "192.168.1.50:9100"},
        {"mutfak.local:9101", PrinterAddress::Kind::Network, "mutfak.local:9101"},
        {"cups:Bar_Yazici", PrinterAddress::Kind::Cups, "cups:Bar_Yazici"},
        {"file:Cikti/slip.bin", PrinterAddress::Kind::File, "file:Cikti/slip.bin"},
        {"", PrinterAddress::Kind::Invalid, "?"},
        {"host:99999", PrinterAddress::Kind::Invalid, "?"},
        {"cups:", PrinterAddress::Kind::Invalid, "?"},
    };
    // A bare host gets port 9100 in its display. A port above 65535, an empty text and a cups:
    // prefix with no name all parse as Invalid, shown as "?".
    for (const auto& c : cases) {
        const PrinterAddress a = PrinterAddress::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.display().toStdString(), c.display) << c.text;
    }
}

TEST(RawPrintTest, TextFromDataLosesItsControlCharacters) {
    const struct {
        QString data;
        QString printed;
    } cases[] = {
        {QStringLiteral("Çay"), QStringLiteral("Çay")},
        {QString(QChar(27)) + "p0" + QChar(25) + QChar(250), QStringLiteral("p0ú")},
        {QString(QChar(29)) + "VA" + QChar(3) + QChar(16) + QChar(4), QStringLiteral("VA")},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a b  c")},
        {QStringLiteral("x") + QChar(0x7F) + QChar(0x9B) + QStringLiteral("y"),
         QStringLiteral("xy")},
        {QStringLiteral("a") + PrinterCommandChar(250) + QStringLiteral("b"), QStringLiteral("ab")},
    };
    // Control characters vanish, a tab becomes one space and CR LF two spaces. So ESC p 0 25 250
    // keeps only "p0" and the letter ú, while 0x7F, 0x9B and a command character are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(PrinterDataText(c.data), c.printed) << c.data.toStdString();
}

TEST(RawPrintTest, OnlyCommandCharactersBecomeControlBytes) {
    // The code page tables swap FS, SUB and DEL: commands keep their bytes, and no printable
    // character turns into a command.
    EXPECT_EQ(EncodeForPrinter(QString(QChar(28)) + "p" + QChar(1) + QChar(0)),
              QByteArray("\x1cp\x01\x00", 4));
    // SUB stays 0x1A, while DEL given as text becomes "?" rather than a control byte.
    EXPECT_EQ(EncodeForPrinter(QString(QChar(26))), QByteArray("\x1a"));
    EXPECT_EQ(EncodeForPrinter(QString(QChar(0x7F))), QByteArray("?"));
    // The bytes after ESC E pass unchanged, and the Turkish letters that follow take the bytes
    // 0x9E and 0x9F.
    EXPECT_EQ(EncodeForPrinter(QString(QChar(27)) + "E" + QChar(1) + "Şiş"),
              QByteArray("\x1b"
                         "E\x01\x9ei\x9f"));
    // Command bytes above 126 go out as themselves; the same code as text is a letter.
    EXPECT_EQ(
        EncodeForPrinter(QString(PrinterCommandChar(250)) + PrinterCommandChar(0x7F) + QChar(250)),
        QByteArray("\xfa\x7f\xa3"));
}

TEST(RawPrintTest, TurkishLettersGoOutInThePrintersCodePage) {
    // Twelve letters give twelve bytes, one per letter in the order written.
    EXPECT_EQ(EncodeForPrinter(QStringLiteral("çÇğĞıİöÖşŞüÜ")).toHex(),
              QByteArray("8780a7a68d9894999f9e819a"));
    // The lira sign is spelled out as TL; characters with no mapping, such as the euro sign and
    // the em dash, become "?".
    EXPECT_EQ(EncodeForPrinter(QStringLiteral("Toplam: 12,50 ₺")), QByteArray("Toplam: 12,50 TL"));
    EXPECT_EQ(EncodeForPrinter(QStringLiteral("€ 5 — ok")), QByteArray("? 5 ? ok"));
}

TEST(RawPrintTest, ANetworkPrinterReceivesEveryByteAndAnswersItsStatus) {
    PrinterListener printer;
    // A 200000-byte filler checks that a large job arrives complete, which bytesWritten confirms
    // as well.
    const QByteArray job = EscPos::initialize() + EncodeForPrinter(QStringLiteral("Masa 12\n")) +
                           QByteArray(200000, 'x') + EscPos::cut();
    RawPrintOptions options;
    options.statusTimeoutMs = 2000;
    const RawPrintResult result = SendRaw(PrinterAddress::parse(printer.address()), job, options);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.bytesWritten, job.size());
    EXPECT_EQ(result.statusByte, 0x12);
    // The listener sees the job followed by the status request that SendRaw sends after it.
    EXPECT_EQ(printer.received(), job + EscPos::statusRequest());
}

TEST(RawPrintTest, DeadPrintersFailWithAMessageNamingThemAndNeverHang) {
    RawPrintOptions options;
    // Short timeouts keep each failing case to a few seconds; together, 1 + 1.5 + 1 = 3.5 s, they
    // stay below the 10 s bound checked below.
    options.connectTimeoutMs = 1000;
    options.writeTimeoutMs = 1500;
    options.statusTimeoutMs = 1000;
    // Nothing listens.
    const PrinterAddress refused =
        PrinterAddress::parse(QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort()));
    RawPrintResult result = SendRaw(refused, "abc", options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(refused.display())) << result.error.toStdString();
    // Accepts but never reads: a big job cannot leave the socket in time.
    PrinterListener stuck(PrinterListener::Mode::NeverRead);
    QElapsedTimer timer;
    timer.start();
    result =
        SendRaw(PrinterAddress::parse(stuck.address()), QByteArray(8 * 1024 * 1024, 'x'), options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("zaman aşımı"))) << result.error.toStdString();
    EXPECT_LT(timer.elapsed(), 10000);
    // A small job fits the buffers, but the printer never answers its status.
    result = SendRaw(PrinterAddress::parse(stuck.address()), "abc", options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("cevap vermedi")))
        << result.error.toStdString();
}

} // namespace
} // namespace pos::test
