#pragma once

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>

namespace pos::test {

// A port-9100 printer on 127.0.0.1 for tests: records every byte it receives and answers the
// ESC/POS status question (DLE EOT) like an online printer, or accepts and never reads.
class PrinterListener {
public:
    enum class Mode { Record, NeverRead };
    explicit PrinterListener(Mode mode = Mode::Record);
    ~PrinterListener();

    quint16 port() const { return port_; }
    QString address() const;
    // Bytes of all finished connections; waits up to the time for that many to finish.
    QByteArray received(int waitMs = 5000, int connections = 1);
    // Connections made so far, counting those still waiting to be accepted (a job returns as
    // soon as its bytes are written, possibly before this thread took the connection).
    int connections(int waitMs = 5000) const;

    // A busy printer: it takes the bytes but answers the status question only once released
    // (the job waits for the answer when the status is asked).
    void holdStatus(bool hold) { holdStatus_ = hold; }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void serve();

    Mode mode_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> holdStatus_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> finished_{0};
    std::mutex mutex_;
    QByteArray data_;
    std::thread thread_;
};

} // namespace pos::test
