/*
 * Tests the payer card readers at three levels: Häfele frame assembly and its check byte, the
 * service helpers that parse reader replies and map port names, and a running PayerCardReaders
 * reading from a pseudo-terminal. ReaderPair builds on SerialPair. On request it runs a thread
 * that plays a reader answering commands and records them, so each service call is checked both by
 * its shown text and by the commands sent. The lookup tests pass a card read from the wire into
 * FindPayer or LookUpPayer to show that it reaches the right guest or account. Tests needing a
 * pair skip when none could be made.
 */
#include "settlement/PayerCardReaders.h"

#include "core/ParamStore.h"
#include "settlement/PayerLookup.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/SerialPair.h"

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace pos::test {
namespace {

// A Häfele frame: a start character, ten digits of the card, filler up to 23 characters, the
// check byte and an end character.
QString hafeleFrame(const QString& digits, bool goodCheck = true) {
    // The start character plus ten zero-padded digits is 11 characters. Padding with 'K' to 23
    // leaves room for the check byte and the end character, 25 in all.
    QString frame = QChar(0x02) + digits.rightJustified(10, '0');
    frame = frame.leftJustified(23, 'K');
    // The check byte comes from the code under test, computed over the first 23 characters, so
    // this helper stays in step with it.
    const QChar check = HafeleCheckByte(frame);
    // Flipping the lowest bit always changes the check byte, which gives a frame that must be
    // refused.
    return frame + (goodCheck ? check : QChar(check.unicode() ^ 0x01)) + QChar(0x03);
}

TEST(PayerCardReadersHafeleFramingTest,
     FramesAreCheckedOnceCompleteAndGiveTheCardWithoutLeadingZeros) {
    // The buffer is carried between calls and holds partial input until a frame is complete.
    QString buffer;
    const QString good = hafeleFrame("4711");
    ASSERT_EQ(good.size(), 25);
    // Pieces: nothing until more than 24 characters arrived.
    EXPECT_EQ(AddHafeleInput(&buffer, good.left(14)).status, HafeleFrame::Status::Incomplete);
    // 14 plus 10 makes 24 characters, one short of a frame, so the status is still incomplete.
    EXPECT_EQ(AddHafeleInput(&buffer, good.mid(14, 10)).status, HafeleFrame::Status::Incomplete);
    // The 25th character completes the frame. The card comes back as 4711 without its six leading
    // zeros, and the buffer is emptied.
    const HafeleFrame read = AddHafeleInput(&buffer, good.mid(24));
    EXPECT_EQ(read.status, HafeleFrame::Status::Card);
    EXPECT_EQ(read.card, "4711");
    EXPECT_TRUE(buffer.isEmpty());

    const QString bad = hafeleFrame("4711", false);
    // A bad check byte refuses the frame and drops it from the buffer, so the next frame starts
    // clean.
    const HafeleFrame refused = AddHafeleInput(&buffer, bad);
    EXPECT_EQ(refused.status, HafeleFrame::Status::Refused);
    EXPECT_TRUE(buffer.isEmpty()) << "dropped";
    // Ten digits need no padding zeros and come back whole.
    EXPECT_EQ(AddHafeleInput(&buffer, hafeleFrame("1234567890")).card, "1234567890");
}

TEST(PayerCardReadersHafeleFramingTest, ARefusedFrameIsToldWithItsNumberMasked) {
    const QString prefix = QStringLiteral("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: ");
    for (const QString& card : {QStringLiteral("4711"), QStringLiteral("1234567890")}) {
        SCOPED_TRACE(card.toStdString());
        QString buffer;
        const QString bad = hafeleFrame(card, false);
        const HafeleFrame refused = AddHafeleInput(&buffer, bad);
        ASSERT_EQ(refused.status, HafeleFrame::Status::Refused);
        ASSERT_TRUE(refused.message.startsWith(prefix));
        // The text after the prefix is the received frame in masked form.
        const QString shown = refused.message.mid(prefix.size());
        EXPECT_EQ(shown.size(), bad.size()) << "the length stays for the diagnosis";
        EXPECT_FALSE(shown.contains(card.right(4))) << shown.toStdString();
        // Neither a digit nor a control character may remain, so even the start and end characters
        // must be masked.
        for (const QChar c : shown)
            EXPECT_FALSE(c.isDigit() || c.unicode() < 0x20) << shown.toStdString();
    }
}

TEST(PayerCardReadersServiceTest, RepliesAndPortNamesAreReadAsTheReaderWritesThem) {
    // Reply lengths per reader mode: 10 for mode 1, 11 for mode 2, 16 for mode 3, 25 for modes 4
    // and 6, and 0 for mode 7.
    for (const auto& [mode, length] :
         std::vector<std::pair<int, int>>{{1, 10}, {2, 11}, {3, 16}, {4, 25}, {6, 25}, {7, 0}})
        EXPECT_EQ(ReaderReplyLength(mode), length) << mode;
    QString value;
    // A reply counts only when it starts with the command letter. The padding spaces and CR LF are
    // cut away, leaving 1.07.
    EXPECT_TRUE(ParseReaderReply('v', "v1.07   \r\n", &value));
    EXPECT_EQ(value, "1.07");
    EXPECT_FALSE(ParseReaderReply('v', "c1.07\r\n", &value));
    // COMn maps to /dev/ttyS with n minus one, while a device path is passed through unchanged.
    EXPECT_EQ(SerialDeviceName("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialDeviceName("COM4"), "/dev/ttyS3");
    EXPECT_EQ(SerialDeviceName("/dev/pts/7"), "/dev/pts/7");
}

// A pseudo-terminal pair standing for the reader: the test writes into one end or answers
// commands there, the program opens the other.
class ReaderPair : public SerialPair {
public:
    // The answering thread is stopped and joined before the SerialPair base is torn down.
    ~ReaderPair() override { stopAnswering(); }
    // A reader in the given mode answering each command ending in a carriage return; the
    // commands it received are kept.
    void answer(int mode) {
        // peer() is the end that the program does not open. O_NOCTTY keeps it from becoming the
        // test process's controlling terminal.
        const int fd = ::open(peer().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // The flag is set before the thread starts, so its loop does not end at once.
        running_ = true;
        thread_ = std::thread([this, fd, mode] {
            QByteArray pending;
            // The mode lives only in the thread and changes when an m command carries a number.
            int current = mode;
            while (running_) {
                pollfd p{fd, POLLIN, 0};
                // A 20 ms poll lets the loop notice running_ going false soon; timeouts and errors
                // just loop again.
                if (::poll(&p, 1, 20) <= 0)
                    continue;
                char chunk[64];
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n <= 0)
                    continue;
                // Bytes are collected until a carriage return arrives, since one command can come
                // split over several reads.
                pending.append(chunk, int(n));
                int end;
                while ((end = pending.indexOf('\r')) >= 0) {
                    const QByteArray command = pending.left(end);
                    pending.remove(0, end + 1);
                    // Each command is kept without its CR. commands_ is read only through
                    // commands(), after the thread is joined.
                    commands_.push_back(command);
                    QByteArray value;
                    // An m with digits sets the mode, and both forms of m are answered with the
                    // current mode.
                    if (command.startsWith("m") && command.size() > 1)
                        current = command.mid(1).toInt();
                    if (command.startsWith("m"))
                        value = QByteArray::number(current);
                    else if (command == "v")
                        value = "2.31";
                    else if (command == "c")
                        value = "ZLV";
                    else if (command.startsWith("a"))
                        value = "1";
                    else if (command == "?")
                        value = hafeleFrame("4711").mid(1, 22).toLatin1();
                    // Reply lengths follow the reader: 25 for modes 4 to 6, 10 for mode 1 and 16
                    // otherwise. For example, in mode 6 the reply to v is "v2.31" padded to 23
                    // characters, plus CR LF.
                    const int length = current >= 4 && current <= 6 ? 25 : current == 1 ? 10 : 16;
                    QByteArray reply = command.left(1) + value;
                    reply = reply.leftJustified(length - 2, ' ') + "\r\n";
                    // The result of write is ignored; a short write leaves the program side
                    // waiting for a reply.
                    ssize_t written = ::write(fd, reply.constData(), size_t(reply.size()));
                    (void)written;
                }
            }
            ::close(fd);
        });
    }
    // This may be called more than once, because join is tried only while the thread is still
    // joinable.
    void stopAnswering() {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }
    // The thread is stopped first, so the vector is no longer being written when it is copied out.
    std::vector<QByteArray> commands() {
        stopAnswering();
        return commands_;
    }

private:
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::vector<QByteArray> commands_;
};

// Skips the test when SerialPair could not make a pseudo-terminal pair.
#define REQUIRE_SOCAT(pair)                                                                        \
    if (!(pair).ready())                                                                           \
    GTEST_SKIP() << "socat is missing or made no pseudo-terminal pair; tools/ensure-packages.sh "  \
                    "installs it"

TEST(PayerCardReadersServiceTest, TheServiceCommandsTalkToTheReader) {
    ReaderPair pair;
    REQUIRE_SOCAT(pair);
    // Mode 6 makes every reply 25 characters long.
    pair.answer(6);
    const ReaderServiceResult shown = ShowReaderSettings(pair.device());
    EXPECT_TRUE(shown.errors.isEmpty()) << shown.errors.join('|').toStdString();
    EXPECT_EQ(shown.text(), "Mod No: 6\nYazılım Versiyonu: 2.31\nProje Kodu: ZLV\n"
                            "Otomatik Gönderim: true\n");
    const ReaderServiceResult key = ReadReaderKey(pair.device());
    EXPECT_EQ(key.lines.size(), 2) << key.text().toStdString();
    EXPECT_EQ(key.lines.value(1), "Kart anahtar kodu: 4711\n");
    // Showing the settings sends m, v, c and a, and reading the key sends ?, in this order.
    EXPECT_EQ(pair.commands(), (std::vector<QByteArray>{"m", "v", "c", "a", "?"}));

    ReaderPair first;
    REQUIRE_SOCAT(first);
    // The reader starts in mode 1. SetUpReader switches it to 6 and turns automatic sending on,
    // and the reply to m6 already reports the new mode.
    first.answer(1);
    const ReaderServiceResult set = SetUpReader(first.device());
    EXPECT_EQ(set.text(), "Mod No: 6\nOtomatik Gönderim: true\n");
    EXPECT_EQ(first.commands(), (std::vector<QByteArray>{"m6", "a1"}));

    // A reader that does not answer: the first step fails and says so.
    ReaderPair silent;
    REQUIRE_SOCAT(silent);
    // With no answering thread, the first query (the mode) gets no reply, and no further lines are
    // shown.
    const ReaderServiceResult nothing = ShowReaderSettings(silent.device());
    EXPECT_EQ(nothing.errors, QStringList({"Mod No Okunamadı!"}));
    EXPECT_TRUE(nothing.lines.isEmpty());
    // A path that cannot be opened also ends with errors rather than lines.
    EXPECT_FALSE(ShowReaderSettings("/nonexistent/tty").errors.isEmpty());
}

class PayerCardReadersLookupTest : public HotelBillTest {};

TEST_P(PayerCardReadersLookupTest, ALockCardFrameFindsTheGuestAndABadOneIsRefused) {
    ReaderPair pair;
    REQUIRE_SOCAT(pair);
    // A two-person stay in room 101; its second person is given the card number that the frames
    // carry.
    const int folio = stay({"101", 2});
    sql("UPDATE REZKISI SET MKARTNO='4711' WHERE KNO=? AND SIRA=2", {folio});
    // Reader type 1 selects the Häfele reader, read on the pair's port.
    WriteParam("Okuyucu", "Yok:0/Hafele:1/Mifare:2/RfID:3", "1");
    WriteParam("Haefele Okuyucu", "Port", pair.device());
    PayerCardReaders readers;
    QStringList cards, errors;
    QObject::connect(&readers, &PayerCardReaders::cardRead,
                     [&](const QString& card) { cards << card; });
    QObject::connect(&readers, &PayerCardReaders::readError,
                     [&](const QString& message) { errors << message; });
    ASSERT_TRUE(readers.start());
    EXPECT_EQ(readers.stateText(), pair.device() + " Aktif");

    // A refused frame is shown and logged without the card's number.
    static QStringList logged;
    // The list is static because qInstallMessageHandler takes a plain function pointer, so the
    // lambda cannot capture.
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    ASSERT_TRUE(pair.write(hafeleFrame("4711", false).toLatin1()));
    const bool told = QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000);
    // The previous handler is restored before the asserts, so a failure does not leave the capture
    // in place.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(told);
    EXPECT_TRUE(errors[0].startsWith("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: "));
    EXPECT_FALSE(errors[0].contains("4711")) << errors[0].toStdString();
    EXPECT_TRUE(logged.contains(errors[0])) << logged.join('|').toStdString();
    // No logged line may contain the card number, not only the message that is shown.
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains("4711")) << line.toStdString();
    EXPECT_TRUE(cards.isEmpty());

    const QByteArray good = hafeleFrame("4711").toLatin1();
    // The good frame arrives in two writes 50 ms apart, so the reader has to join the pieces.
    ASSERT_TRUE(pair.write(good.left(14)));
    QTest::qWait(50);
    ASSERT_TRUE(pair.write(good.mid(14)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cards.isEmpty(); }, 5000));
    EXPECT_EQ(cards, QStringList({"4711"}));
    // A bill is opened so that FindPayer has a header to fill; the card then gives the folio and
    // person 2.
    bill({{1, 1}});
    const PayerResult found = FindPayer(*fdm, {"", cards[0], ""});
    ASSERT_TRUE(found.ok) << found.error.toStdString();
    EXPECT_EQ(fdm->tAdisyon.value("MKNO").toInt(), folio);
    EXPECT_EQ(fdm->tAdisyon.value("FKISINO").toString(), "2");
}

TEST_P(PayerCardReadersLookupTest, AMagneticTrackIsReadOnTheWorkstationsPort) {
    ReaderPair pair;
    REQUIRE_SOCAT(pair);
    account(7, "XY0011223344", "PERSONEL", "Ayşe Personel");
    WriteStationParam("Manyetik", " Manyetik Okuyucu Aktif", "1");
    WriteStationParam("ComPort Okuyucu", "Port", pair.device());
    WriteStationParam("ComPort Okuyucu", "Hız", "9600");
    PayerCardReaders readers;
    QStringList cards;
    QObject::connect(&readers, &PayerCardReaders::cardRead,
                     [&](const QString& card) { cards << card; });
    ASSERT_TRUE(readers.start());
    // The track arrives in two pieces; the expected card is the text between ';' and '?'.
    ASSERT_TRUE(pair.write("%B;XY0011"));
    QTest::qWait(50);
    ASSERT_TRUE(pair.write("223344?99\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cards.isEmpty(); }, 5000));
    EXPECT_EQ(cards, QStringList({"XY0011223344"}));
    // The card read from the port resolves through LookUpPayer to account 7.
    EXPECT_EQ(LookUpPayer({"", cards[0], ""}).payer.accountId, 7);
}

TEST_P(PayerCardReadersLookupTest, AReaderThatCannotOpenIsToldNotRaised) {
    WriteParam("Hafele", " Okuyucu Aktif", "1");
    // The port path lies under the program directory and does not exist, so opening fails.
    WriteParam("Haefele Okuyucu", "Port", program().path("no-such-tty"));
    PayerCardReaders readers;
    // start reports the failure through its result and the state text, which names the port.
    EXPECT_FALSE(readers.start());
    EXPECT_EQ(readers.stateText(), program().path("no-such-tty") + " Çalıştırılamadı !");
}

TEST_P(PayerCardReadersLookupTest, TheMenuEntriesShowTheReadersAnswersAndFailures) {
    ReaderPair pair;
    REQUIRE_SOCAT(pair);
    WriteParam("Haefele Okuyucu", "Port", pair.device());
    pair.answer(6);
    // Expected messages are queued before each run. The key read shows an info message; after the
    // answering thread stops, showing the settings fails at its first query.
    Responder().expectMessage(MessageKind::Info, "Kart anahtar kodu: 4711");
    RunReaderService(ReaderServiceCommand::ReadKey);
    pair.stopAnswering();
    Responder().expectMessage(MessageKind::Error, "Mod No Okunamadı!");
    RunReaderService(ReaderServiceCommand::ShowSettings);
    // Both queued messages were consumed.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// Instantiates the parameterised suite; the parameter values come from this macro.
POS_DB_TEST_SUITE(PayerCardReadersLookupTest);

} // namespace
} // namespace pos::test
