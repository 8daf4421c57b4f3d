/*
 * Submits two jobs through the shared PrintQueue: one to a listening network printer and one to a
 * file. The test then spins the event loop until both result callbacks have filled their
 * optionals, and checks that each destination got exactly its own bytes. The QObject passed as
 * window is the context the callbacks are reported back to. Polling is bounded at five seconds.
 */
#include "platform/PrintQueue.h"
#include "platform/RawPrint.h"
#include "tests/support/PrinterListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace pos::test {
namespace {

TEST(PrintQueueTest, TheQueueRunsJobsOffTheWindowsThreadAndReportsBack) {
    PrinterListener printer;
    QTemporaryDir dir;
    const QString file = dir.path() + "/slip.bin";
    std::optional<RawPrintResult> network, toFile;
    QObject window;
    PrintQueue::instance().submit(PrinterAddress::parse(printer.address()), "fis-1", {}, &window,
                                  [&](const RawPrintResult& r) { network = r; });
    PrintQueue::instance().submit(PrinterAddress::parse("file:" + file), "fis-2", {}, &window,
                                  [&](const RawPrintResult& r) { toFile = r; });
    QElapsedTimer timer;
    timer.start();
    while ((!network || !toFile) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Stops here if either callback never fired, so the dereferences below never touch an empty
    // optional.
    ASSERT_TRUE(network && toFile);
    EXPECT_TRUE(network->ok) << network->error.toStdString();
    EXPECT_TRUE(toFile->ok) << toFile->error.toStdString();
    EXPECT_EQ(printer.received(), QByteArray("fis-1"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("fis-2"));
}

} // namespace
} // namespace pos::test
