#pragma once

#include <QObject>
#include <QPointer>

namespace pos {

// The one command of the terminal at a time. While a command waits for a device (a printer's
// answer) the program takes no input at all: clicks, keys, touches, menus and shortcuts are
// dropped, the screen keeps drawing, and closing a window waits until the command has ended.
// Timers and devices that start commands of their own (the print station, card readers) skip
// their turn while a command runs.
class CommandGate : public QObject {
    Q_OBJECT
public:
    static CommandGate& instance();

    bool running() const { return running_ > 0; }
    bool waiting() const { return waiting_ > 0; }

    // Held by a command from its start to its end.
    class Running {
    public:
        Running();
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
    // Held while a command waits for a device.
    class Waiting {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
    };

signals:
    // The last command has ended.
    void idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandGate();
    void enter(int& counter);
    void leave(int& counter);

    int running_ = 0;
    int waiting_ = 0;
    bool filtering_ = false;
    // A window someone asked to close while a command ran: closed once the command has ended.
    QPointer<QObject> closeWanted_;
};

} // namespace pos
