/*
 * Tests how raw jobs are laid out, encoded and sent. LayRawLines breaks pages and repeats a column
 * header, and LaySlipLines breaks long bills for slip printers. SplitSlipJob cuts those lines into
 * separate jobs. ReadRawJobSettings refuses settings too small to use, and SubmitRawJob sends a
 * job asynchronously and reports the result through its callback.
 */
#include "printing/RawJob.h"
#include "core/IniFile.h"
#include "core/ParamStore.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace pos::test {
namespace {

// Line i reads satir i, except index ruleAt, which is a dashed rule that counts as a column
// header's underline.
QStringList numbered(int count, int ruleAt = -1) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (i == ruleAt ? QStringLiteral("------ -- ------")
                              : QStringLiteral("satir %1").arg(i));
    return lines;
}

// Lists lines that carry a form feed together with other text; the lone form feed line at the end
// is not counted.
QList<int> breaksOf(const QStringList& lines) {
    QList<int> at;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QChar(0x0C)) && lines[i] != QString(QChar(0x0C)))
            at << i;
    }
    return at;
}

TEST(RawJobTest, PagesBreakEveryLinesPerPageAndRepeatTheColumnHeader) {
    RawJobSettings settings;
    const QStringList laid = LayRawLines(numbered(120, 5), {}, {}, settings);
    EXPECT_EQ(breaksOf(laid), (QList<int>{54, 108}));
    EXPECT_EQ(laid[55], "satir 4");
    EXPECT_EQ(laid[56], "------ -- ------");
    EXPECT_EQ(laid[109], "satir 4");
    EXPECT_TRUE(laid.first().endsWith(QChar(0x0F)));
    EXPECT_EQ(laid.last(), QString(QChar(0x0C)));
    EXPECT_EQ(laid.size(), 120 + 4 + 1);
    // A rule at index 2 or before is no column header.
    const QStringList early = LayRawLines(numbered(120, 2), {}, {}, settings);
    EXPECT_EQ(breaksOf(early), (QList<int>{54, 108}));
    EXPECT_EQ(early.size(), 120 + 1);
    // No page length, no breaks; no final form feed when it is switched off.
    settings.linesPerPage = 0;
    settings.formFeedAtEnd = false;
    settings.condensed = false;
    const QStringList plain = LayRawLines(numbered(120), {}, {}, settings);
    // With page length 0, final form feed and condensed off, the lines come back unchanged.
    EXPECT_EQ(plain, numbered(120));
}

TEST(RawJobTest, LongBillsOnSlipsBreakAfterFortyThenEveryTwentyFiveLines) {
    RawJobSettings settings;
    settings.formFeedAtEnd = false;
    // Breaks land at 40, 60, 85 and 110, each break line ending with the form feed and a fixed
    // control sequence.
    const QStringList laid = LaySlipLines(numbered(120), {}, {}, settings);
    EXPECT_EQ(breaksOf(laid), (QList<int>{40, 60, 85, 110}));
    EXPECT_TRUE(
        laid[40].endsWith(QString(QChar(0x0C)) + QChar(27) + QChar(99) + QChar(48) + QChar(4)));

    const QStringList seventy = LaySlipLines(numbered(70), {}, {}, settings);
    const QList<QByteArray> jobs = SplitSlipJob(seventy, settings);
    ASSERT_EQ(jobs.size(), 3);
    // Every later slip gets room to be torn off and put in.
    EXPECT_TRUE(
        jobs[1].startsWith("satir 41\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nsatir 42"));
    EXPECT_TRUE(jobs[2].endsWith("satir 69\r\n"));
}

class RawJobPrintTest : public DbTest {};

TEST_P(RawJobPrintTest, SettingsThatWouldBreakPageBreaksAreRefused) {
    WriteStationParam("Printer", "DOS Çıktı Satır Sayısı", "1");
    WriteParam("Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "15");
    // Page length 1 and 15 first-slip lines are refused with warnings and fall back to 55 and 40.
    // Page length 0 (no paging) and 16 are kept.
    Responder().expectMessage(MessageKind::Warning, "DOS Çıktı Satır Sayısı");
    Responder().expectMessage(MessageKind::Warning, "1.Sayfada Adisyon kalemleri sayisi");
    const RawJobSettings settings = ReadRawJobSettings();
    EXPECT_EQ(settings.linesPerPage, 55);
    EXPECT_EQ(settings.firstSlipLines, 40);
    WriteStationParam("Printer", "DOS Çıktı Satır Sayısı", "0");
    WriteParam("Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "16");
    EXPECT_EQ(ReadRawJobSettings().linesPerPage, 0);
    EXPECT_EQ(ReadRawJobSettings().firstSlipLines, 16);
}

TEST_P(RawJobPrintTest, AJobReachesThePrinterAndAFailureIsToldAndLogged) {
    PrinterListener printer;
    const RawJobSettings settings;
    const QByteArray job =
        EncodeRawJob(LayRawLines({"Şiş kebap 2", "Ayran 1"}, {}, {}, settings), settings);
    QObject window;
    std::optional<RawPrintResult> sent, failed;
    // Both jobs run asynchronously, so events are processed below for up to 8 seconds until both
    // callbacks have fired.
    SubmitRawJob(printer.address(), job, &window, [&](const RawPrintResult& r) { sent = r; });
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    // The failing job shows an error naming the dead address.
    Responder().expectMessage(MessageKind::Error, dead);
    SubmitRawJob(dead, job, &window, [&](const RawPrintResult& r) { failed = r; });
    QElapsedTimer timer;
    timer.start();
    while ((!sent || !failed) && timer.elapsed() < 8000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(sent && failed);
    EXPECT_TRUE(sent->ok) << sent->error.toStdString();
    // The bytes as sent: the text encoded for the printer, lines ended with CRLF, and a final form
    // feed line.
    EXPECT_EQ(printer.received(), QByteArray("\x9e\x69\x9f kebap 2\x0f\r\nAyran 1\r\n\x0c\r\n"));
    EXPECT_FALSE(failed->ok);
    // The failure is also logged; the first key of the first section of the error log must name
    // the address.
    IniFile log(program().path("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(log.load());
    const QString section = log.sections().value(0);
    EXPECT_TRUE(log.value(section, log.keys(section).value(0)).contains(dead));
}

POS_DB_TEST_SUITE(RawJobPrintTest);

} // namespace
} // namespace pos::test
