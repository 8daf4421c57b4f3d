/*
 * Starts socat in the constructor, linking two raw, non-echoing pseudo-terminals under a temporary
 * folder. The destructor ends socat, terminating it first and killing it if it has not finished
 * within three seconds.
 */
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace pos::test {

// A pseudo-terminal pair (socat) standing for a serial device: the program opens device(),
// the test writes into, or answers at, peer(). Not ready when socat is missing.
class SerialPair {
public:
    SerialPair() {
        // Without socat, ready() stays false and both paths stay empty.
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            return;
        device_ = dir_.path() + QStringLiteral("/device");
        peer_ = dir_.path() + QStringLiteral("/peer");
        socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + peer_,
                                               QStringLiteral("pty,raw,echo=0,link=") + device_});
        // Ready only when socat started within five seconds and both links then appeared within
        // five more.
        ready_ =
            socat_.waitForStarted(5000) &&
            QTest::qWaitFor(
                [this] { return QFileInfo::exists(device_) && QFileInfo::exists(peer_); }, 5000);
    }
    virtual ~SerialPair() {
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            if (!socat_.waitForFinished(3000))
                socat_.kill();
        }
    }
    bool ready() const { return ready_; }
    const QString& device() const { return device_; }
    const QString& peer() const { return peer_; }
    // Each write opens the peer anew, unbuffered, and returns true only if every byte was written.
    bool write(const QByteArray& bytes) {
        QFile end(peer_);
        return end.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
               end.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir dir_;
    QProcess socat_;
    QString device_, peer_;
    bool ready_ = false;
};

} // namespace pos::test
