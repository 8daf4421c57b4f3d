#pragma once

#include "platform/CommandGate.h"
#include "platform/Task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace pos::test {

// Tests drive a command to its end the way the program's event loop does: device answers are
// delivered until the task has finished (at most the time given, then the test fails).
template <typename T> T Finish(Task<T>&& task, int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!task.done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(task.done()) << "the command did not finish in time";
    if constexpr (!std::is_void_v<T>) {
        if (!task.done())
            return T{};
        return task.result();
    }
}

// Waits until the commands a click started have ended (their printers answered).
inline void WaitForCommands(int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    while (CommandGate::instance().running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(CommandGate::instance().running()) << "a command did not finish in time";
}

} // namespace pos::test
