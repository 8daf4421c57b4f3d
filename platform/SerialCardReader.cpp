/*
 * Opens a serial port from SerialPortSettings and turns each batch of bytes the port reports as
 * ready into one received() text. open calls close first, so the reader holds at most one port at
 * a time. close disconnects the port from this object before closing it, so no readyRead handler
 * runs on a port being torn down. The destructor ends with the same close.
 */
#include "platform/SerialCardReader.h"

#include <QSerialPort>

namespace pos {

namespace {

QSerialPort::Parity serialParity(const QString& text) {
    // An empty parity string, or a first letter other than E, O, M or S in either case, gives no
    // parity; "even" gives EvenParity, as only the first letter counts.
    switch (text.isEmpty() ? 'N' : text.at(0).toUpper().toLatin1()) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

SerialCardReader::SerialCardReader(QObject* parent) : QObject(parent) {}

SerialCardReader::~SerialCardReader() {
    close();
}

bool SerialCardReader::open(const SerialPortSettings& settings, QString* error) {
    close();
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(settings.portName);
    // The steps stop at the first one that fails. Data bits outside 5..8 are clamped, so 9 opens
    // with 8, and any stop-bit count but 2 gives one stop bit.
    const bool ok =
        port_->open(QIODevice::ReadWrite) && port_->setBaudRate(settings.baudRate) &&
        port_->setDataBits(QSerialPort::DataBits(qBound(5, settings.dataBits, 8))) &&
        port_->setParity(serialParity(settings.parity)) &&
        port_->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_->setFlowControl(settings.hardwareFlowControl ? QSerialPort::HardwareControl
                                                           : QSerialPort::NoFlowControl);
    if (!ok) {
        if (error)
            *error = QStringLiteral("Kart okuyucu açılamadı (%1): %2")
                         .arg(settings.portName, port_->errorString());
        // Dropping the port after a failure leaves isOpen false and lets the next open start from
        // nothing.
        port_.reset();
        return false;
    }
    connect(port_.get(), &QSerialPort::readyRead, this, [this] {
        // Readers send plain ASCII tracks; Latin-1 keeps every byte as one character.
        const QByteArray bytes = port_->readAll();
        if (!bytes.isEmpty())
            emit received(QString::fromLatin1(bytes));
    });
    return true;
}

void SerialCardReader::close() {
    if (port_) {
        port_->disconnect(this);
        port_->close();
        port_.reset();
    }
}

bool SerialCardReader::isOpen() const {
    return port_ && port_->isOpen();
}

} // namespace pos
