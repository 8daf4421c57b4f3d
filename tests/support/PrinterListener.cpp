/*
 * Runs a fake network printer. The constructor opens a listening socket on a kernel-chosen
 * loopback port and starts one thread. That thread accepts connections one at a time and reads
 * each until the peer closes (Record), or holds it unread (NeverRead). Counters are atomics that
 * the test thread polls, and the recorded bytes are shared under the mutex. The destructor sets
 * stop_, joins the thread, then closes the listening socket.
 */
#include "tests/support/PrinterListener.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pos::test {

namespace {

// Port 0 lets the kernel choose a free port, read back with getsockname. Any failure closes the
// socket and returns -1.
int listenOnLoopback(quint16* port, int receiveBuffer) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

PrinterListener::PrinterListener(Mode mode) : mode_(mode) {
    listenFd_ = listenOnLoopback(&port_, mode == Mode::NeverRead ? 4096 : 0);
    if (listenFd_ >= 0)
        thread_ = std::thread([this] { serve(); });
}

PrinterListener::~PrinterListener() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

QString PrinterListener::address() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

// Binds a free port and closes it at once, so nothing listens there afterwards. Returns 0 when
// binding failed.
quint16 PrinterListener::closedPort() {
    quint16 port = 0;
    const int fd = listenOnLoopback(&port, 0);
    if (fd >= 0)
        ::close(fd);
    return port;
}

QByteArray PrinterListener::received(int waitMs, int connections) {
    QElapsedTimer timer;
    timer.start();
    // Waits until every accepted connection has finished and at least `connections` have. For
    // example, with two accepted and one finished, it keeps waiting even when one was asked for.
    while (finished_ < connections_ || finished_ < connections) {
        if (timer.elapsed() > waitMs)
            break;
        QThread::msleep(10);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
}

int PrinterListener::connections(int waitMs) const {
    if (mode_ == Mode::Record) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            pollfd listening{listenFd_, POLLIN, 0};
            // In Record mode it waits while the listening socket still has a pending connection,
            // so one not yet accepted gets counted before returning.
            if (::poll(&listening, 1, 0) <= 0 || timer.elapsed() > waitMs)
                break;
            QThread::msleep(5);
        }
    }
    return connections_;
}

void PrinterListener::serve() {
    while (!stop_) {
        pollfd listening{listenFd_, POLLIN, 0};
        // The 50 ms poll lets the loop see stop_ instead of blocking in accept.
        if (::poll(&listening, 1, 50) <= 0)
            continue;
        const int client = ::accept(listenFd_, nullptr, nullptr);
        if (client < 0)
            continue;
        ++connections_;
        // A NeverRead listener stays on this one client until stop_, so later connections stay in
        // the backlog and are not counted.
        if (mode_ == Mode::NeverRead) {
            // Holds the connection open without reading until the test ends.
            while (!stop_)
                QThread::msleep(20);
            ::close(client);
            ++finished_;
            continue;
        }
        char buffer[4096];
        while (!stop_) {
            pollfd peer{client, POLLIN, 0};
            if (::poll(&peer, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            QByteArray chunk(buffer, int(n));
            // An online printer answers the status question (a busy one once released).
            if (chunk.contains(QByteArray("\x10\x04", 2))) {
                while (holdStatus_ && !stop_)
                    QThread::msleep(10);
                const char online = 0x12;
                (void)!::write(client, &online, 1);
            }
            // The chunk is appended after any answer, under the same lock that received() takes.
            std::lock_guard<std::mutex> lock(mutex_);
            data_ += chunk;
        }
        ::close(client);
        // A connection counts as finished only after its socket is closed.
        ++finished_;
    }
}

} // namespace pos::test
