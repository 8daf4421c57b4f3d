/*
 * Opens SerialCardReader on one end of a pseudo-terminal pair made by SerialPair, writes a card
 * text into the other end and checks that the received signal delivers it. It then checks close
 * and a failed open. The test is skipped where socat cannot make the pair.
 */
#include "platform/SerialCardReader.h"
#include "tests/support/SerialPair.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(SerialCardReaderTest, DeliversWhatTheDeviceSends) {
    SerialPair pair;
    if (!pair.ready())
        GTEST_SKIP() << "socat is missing or made no pseudo-terminal pair";
    SerialCardReader reader;
    QString received;
    // Appends rather than assigns, because the device's bytes may come over several received
    // signals.
    QObject::connect(&reader, &SerialCardReader::received,
                     [&](const QString& text) { received += text; });
    SerialPortSettings settings;
    settings.portName = pair.device();
    QString error;
    ASSERT_TRUE(reader.open(settings, &error)) << error.toStdString();
    ASSERT_TRUE(pair.write("XY0011223344"));
    // Waits up to five seconds for all 12 characters.
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= 12; }, 5000));
    EXPECT_EQ(received, "XY0011223344");
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    settings.portName = QStringLiteral("/nonexistent/tty");
    // A port that does not exist fails to open, and the error names its path.
    EXPECT_FALSE(reader.open(settings, &error));
    EXPECT_TRUE(error.contains("/nonexistent/tty"));
}

} // namespace
} // namespace pos::test
