/*
 * Checks that a coroutine command pauses at an awaited answer and resumes from the event loop when
 * the answer arrives. It also checks that CommandGate reports waiting only while an answer is
 * outstanding. LaterAnswer is the awaitable: on suspend it registers a CommandGate::Waiting, and a
 * timer clears it just before resuming. answerPlusOne and twoAnswers chain such waits and record
 * their progress in a trace list that the tests compare. The last test adds a window and a
 * CommandGate::Running guard to check two things: input is dropped while a command waits, and a
 * close asked for meanwhile waits until the guard ends.
 */
#include "platform/CommandGate.h"
#include "platform/Task.h"
#include "tests/support/RunTask.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace pos::test {
namespace {

// An answer that arrives from the event loop after a while, as a printer's does; the command
// holds the gate while it waits.
struct LaterAnswer {
    LaterAnswer(int v, int ms) : value(v), afterMs(ms) {}
    int value;
    int afterMs;
    // Owns the timer's context. When the awaiter is destroyed with a dropped coroutine frame, this
    // object goes with it and Qt discards the pending single-shot, so the frame is never resumed.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    std::unique_ptr<CommandGate::Waiting> waiting;
    // Always suspends, even with a zero delay, so every answer raises the gate.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> resume) {
        // Created before the timer is scheduled, so the gate reports waiting as soon as the
        // command returns to its caller.
        waiting = std::make_unique<CommandGate::Waiting>();
        QTimer::singleShot(afterMs, context.get(), [this, resume] {
            // Cleared before resuming, so the code after the co_await already sees the gate free;
            // a following wait raises it again.
            waiting.reset();
            resume.resume();
        });
    }
    int await_resume() const noexcept { return value; }
};

Task<int> answerPlusOne(int value, int afterMs, QStringList* trace) {
    *trace << "asked";
    const int answer = co_await LaterAnswer{value, afterMs};
    *trace << "answered";
    co_return answer + 1;
}

Task<int> twoAnswers(QStringList* trace) {
    // Worked through: first = 1 + 1 = 2, second = 2 + 1 = 3, with two asked/answered pairs in the
    // trace.
    const int first = co_await answerPlusOne(1, 10, trace);
    const int second = co_await answerPlusOne(first, 10, trace);
    co_return second;
}

TEST(CommandGateTest, ACommandGoesOnFromTheAnswerWithoutASecondEventLoop) {
    QStringList trace;
    Task<int> task = twoAnswers(&trace);
    // It ran up to the first wait and returned to its caller.
    EXPECT_FALSE(task.done());
    EXPECT_EQ(trace, QStringList{"asked"});
    EXPECT_TRUE(CommandGate::instance().waiting());
    // Finish yields the task's result once both timed answers have come in.
    EXPECT_EQ(Finish(std::move(task)), 3);
    EXPECT_EQ(trace, (QStringList{"asked", "answered", "asked", "answered"}));
    EXPECT_FALSE(CommandGate::instance().waiting());

    // Nothing to wait for: done at once, and a detached command hands over its result.
    int handed = 0;
    Detach(ReadyTask(7), [&](int value) { handed = value; });
    EXPECT_EQ(handed, 7);
    QStringList detachedTrace;
    // This command suspends at its first wait, so right after Detach the handler has not run and
    // handed still holds 7.
    Detach(twoAnswers(&detachedTrace), [&](int value) { handed = value; });
    EXPECT_EQ(handed, 7);
    // Spins until the second answer lands, bounded at five seconds so that a lost resume fails the
    // test instead of hanging it.
    QDeadlineTimer deadline(5000);
    while (handed != 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(handed, 3);
}

TEST(CommandGateTest, ACommandDroppedWhileItWaitsIsNeverResumed) {
    QStringList trace;
    {
        // Dropped at the end of this scope while still suspended: the awaiter dies with the frame,
        // which lowers the gate and cancels its timer.
        Task<int> task = answerPlusOne(1, 10, &trace);
        EXPECT_TRUE(CommandGate::instance().waiting());
    }
    EXPECT_FALSE(CommandGate::instance().waiting());
    // Runs the event loop well past the 10 ms answer delay; had the timer survived, "answered"
    // would show up in the trace.
    QDeadlineTimer deadline(100);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(trace, QStringList{"asked"});
}

TEST(CommandGateTest, WhileACommandWaitsTheWindowTakesNoInputAndClosesOnlyAfterIt) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Sipariş"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    // Sends a press and a release at (5, 5) straight to the button, so each click is handled
    // before sendEvent returns.
    const auto click = [&] {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
    };
    click();
    EXPECT_EQ(clicks, 1);

    QStringList trace;
    {
        // Marks a command as running for the rest of this block, apart from the task's own waiting
        // state.
        CommandGate::Running running;
        Task<int> task = answerPlusOne(1, 50, &trace);
        click();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &space);
        EXPECT_EQ(clicks, 1) << "input while the command waits is dropped";
        EXPECT_FALSE(window.close()) << "the window stays while the command runs";
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Finish(std::move(task)), 2);
        // Still inside the Running block, yet clicks count again: dropping input follows the
        // pending answer, while the deferred close follows Running.
        click();
        EXPECT_EQ(clicks, 2) << "input is taken again once the answer came";
    }
    // The close asked for meanwhile happens once the command has ended.
    QDeadlineTimer deadline(5000);
    // Allows up to five seconds of event processing for the deferred close to hide the window.
    while (window.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace pos::test
