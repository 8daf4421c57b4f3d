#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSerialPort;

namespace pos {

// How a reader's serial port is opened; the callers fill it from the station's settings.
struct SerialPortSettings {
    QString portName = QStringLiteral("COM1"); // a device name or path such as /dev/ttyS0
    int baudRate = 9600;
    int dataBits = 8;
    QString parity = QStringLiteral("N"); // N, E, O, M, S
    int stopBits = 1;
    bool hardwareFlowControl = false;
};

// A card reader on a serial port: every chunk of text it sends arrives as received() on the
// thread that owns it.
class SerialCardReader : public QObject {
    Q_OBJECT
public:
    explicit SerialCardReader(QObject* parent = nullptr);
    ~SerialCardReader() override;

    // False with the reason in error (no card number is ever part of it).
    bool open(const SerialPortSettings& settings, QString* error);
    void close();
    bool isOpen() const;

signals:
    void received(const QString& text);

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace pos
