/*
 * Turns serial card-reader input into payer card numbers and runs a service dialogue with the
 * lock-card reader. PayerCardReaders::start opens up to two serial readers, chosen by the
 * settings: one sends checked frames, buffered until complete, and the other sends magnetic tracks
 * passed to a track collector. Both emit cardRead with the number. The service functions each open
 * their own ReaderServicePort, send one-letter commands and read replies whose length depends on
 * the reader's mode. Their result lines and errors are shown by RunReaderService.
 */
#include "settlement/PayerCardReaders.h"

#include "auth/AuthSettings.h"
#include "auth/CardIdentity.h"
#include "auth/CardTrackCollector.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "settlement/SettlementSettings.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSerialPort>

namespace pos {

namespace {

// A frame is judged once the buffer holds at least this many characters.
constexpr int kHafeleFrameMinimum = 25; // "more than 24 characters"

// One command of the service dialogue on an open port.
class ReaderServicePort {
public:
    explicit ReaderServicePort(const QString& port) {
        port_.setPortName(SerialDeviceName(port));
        // The && chain stops at the first step that fails; open_ then stays false, and the error
        // text names the port and the port's own message.
        open_ = port_.open(QIODevice::ReadWrite) && port_.setBaudRate(9600) &&
                port_.setDataBits(QSerialPort::Data8) && port_.setParity(QSerialPort::NoParity) &&
                port_.setStopBits(QSerialPort::OneStop) &&
                port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!open_)
            error_ =
                QStringLiteral("Kart okuyucu açılamadı (%1): %2").arg(port, port_.errorString());
    }
    // Each service function's port is closed when that function returns.
    ~ReaderServicePort() { port_.close(); }
    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }

    void send(const QString& command) {
        // Old input would be taken for this command's reply.
        if (port_.bytesAvailable() > 0 || port_.waitForReadyRead(0))
            port_.clear();
        // Commands go out as Latin-1 followed by a carriage return.
        port_.write(command.toLatin1() + '\r');
        port_.waitForBytesWritten(1000);
    }
    // Up to `count` characters: what arrives within a second.
    QString read(int count) {
        QByteArray bytes;
        QElapsedTimer waited;
        waited.start();
        // Returns as soon as count characters have arrived; otherwise, after one second, it
        // returns whatever came, possibly fewer. Only the missing number of bytes is read each
        // time, in waits of 50 ms.
        while (bytes.size() < count && waited.elapsed() < 1000) {
            if (port_.bytesAvailable() == 0 && !port_.waitForReadyRead(50))
                continue;
            bytes += port_.read(count - bytes.size());
        }
        return QString::fromLatin1(bytes);
    }

private:
    QSerialPort port_;
    bool open_ = false;
    QString error_;
};

// "m": the mode, read in the first mode's length and then the rest of the mode's reply.
bool readerMode(ReaderServicePort& port, int* mode, ReaderServiceResult* result) {
    // Reads 10 characters, the reply length of mode 1 and the shortest, then reads and discards
    // the rest of the mode's reply. For example, mode 6 has a length of 25, so 15 more are read;
    // an unknown mode has a length of 0, so nothing more is read.
    const QString reply = port.read(10);
    QString value;
    if (!ParseReaderReply('m', reply, &value)) {
        result->errors << QStringLiteral("Mod No Okunamadı!");
        return false;
    }
    bool ok = false;
    *mode = value.toInt(&ok);
    if (!ok) {
        result->errors << QStringLiteral("Mod No Yanlış!");
        return false;
    }
    const int length = ReaderReplyLength(*mode);
    if (length > 10)
        port.read(length - 10);
    result->lines << QStringLiteral("Mod No: ") + QString::number(*mode) + '\n';
    return true;
}

void readerValue(ReaderServicePort& port, int mode, const QString& command, QChar letter,
                 const QString& caption, const QString& failure, bool asBoolean,
                 ReaderServiceResult* result) {
    port.send(command);
    QString value;
    // For a mode with no known length, read(0) returns an empty string at once, which does not
    // start with the letter, so the failure text is recorded.
    if (!ParseReaderReply(letter, port.read(ReaderReplyLength(mode)), &value)) {
        result->errors << failure;
        return;
    }
    if (asBoolean)
        value = value == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    result->lines << caption + value + '\n';
}

// A refused frame as it may be shown and logged: its letters and digits (the card number
// among them) masked, control characters as dots; the length stays for the diagnosis.
QString maskedFrame(const QString& input) {
    QString out;
    out.reserve(input.size());
    for (const QChar c : input)
        out += c.isLetterOrNumber() ? u'*' : c.unicode() < 0x20 ? u'.' : c;
    return out;
}

} // namespace

QChar HafeleCheckByte(const QString& characters) {
    // XOR of every UTF-16 code unit of the text.
    ushort x = 0;
    for (const QChar c : characters)
        x ^= c.unicode();
    return QChar(x);
}

HafeleFrame AddHafeleInput(QString* buffer, const QString& chunk) {
    HafeleFrame frame;
    *buffer += chunk;
    // Below the minimum, the chunk is only kept. From the minimum on, the whole buffer is taken as
    // one frame and cleared whatever the outcome, so characters beyond one frame are judged with
    // it.
    if (buffer->size() < kHafeleFrameMinimum)
        return frame;
    const QString input = *buffer;
    buffer->clear();
    // The check character is the second-to-last one and covers everything before it; the last
    // character is not checked. The minimum of 25 guarantees that these positions exist.
    if (HafeleCheckByte(input.left(input.size() - 2)) != input.at(input.size() - 2)) {
        frame.status = HafeleFrame::Status::Refused;
        frame.message = QStringLiteral("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: ") +
                        maskedFrame(input);
        return frame;
    }
    // The card number is characters 1 to 10 with leading zeros removed. For example, "0000012345"
    // gives "12345", while all zeros give an empty number, which hafeleData does not emit.
    QString card = input.mid(1, 10);
    while (card.startsWith('0'))
        card.remove(0, 1);
    frame.status = HafeleFrame::Status::Card;
    frame.card = card;
    return frame;
}

QString SerialDeviceName(const QString& port) {
    const QString text = port.trimmed();
#ifndef Q_OS_WIN
    // Outside Windows, COMn becomes /dev/ttyS(n-1): COM1 becomes /dev/ttyS0. COM0, or a name
    // without a number, is returned trimmed as typed.
    if (text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int number = text.mid(3).toInt(&ok);
        if (ok && number > 0)
            return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    }
#endif
    return text;
}

PayerCardReaders::PayerCardReaders(QObject* parent) : QObject(parent) {}

PayerCardReaders::~PayerCardReaders() {
    stop();
}

int PayerCardReaders::ReaderKind() {
    return GuestCardReaderKind();
}

bool PayerCardReaders::ReadButtonOnly() {
    return ReaderKind() == 3;
}

bool PayerCardReaders::start() {
    // Calling stop first means a repeated start replaces the old readers instead of adding to
    // them.
    stop();
    const QString station = HostInfo::current().computerName;
    const bool hafele = ReaderKind() == 1 || LockCardReaderOn();
    const bool magnetic = MagneticReaderActive(station);
    QStringList states;
    // A reader that fails to open is reset to null, so only opened readers stay and the state text
    // records every port as active or failed.
    const auto open = [&](std::unique_ptr<SerialCardReader>& reader, const QString& port,
                          SerialPortSettings settings,
                          void (PayerCardReaders::*slot)(const QString&)) {
        reader = std::make_unique<SerialCardReader>();
        settings.portName = SerialDeviceName(settings.portName);
        QString error;
        if (reader->open(settings, &error)) {
            connect(reader.get(), &SerialCardReader::received, this, slot);
            states << port + QStringLiteral(" Aktif");
        } else {
            reader.reset(); // errors while opening are not raised
            states << port + QStringLiteral(" Çalıştırılamadı !");
        }
    };
    if (hafele) {
        const QString port = LockCardReaderPortName();
        open(hafele_, port, LockCardReaderPort(), &PayerCardReaders::hafeleData);
    }
    if (magnetic) {
        const CardTrackSettings track = ReadCardTrackSettings();
        // The collector is created even when the port then fails to open; magneticData checks for
        // it.
        track_ = std::make_unique<CardTrackCollector>(track.start, track.numberLength);
        const QString port = StationCardReaderPortName(station);
        open(magnetic_, port, StationCardReaderPort(station), &PayerCardReaders::magneticData);
    }
    state_ = states.join(QStringLiteral("  "));
    // True when at least one reader opened.
    return hafele_ || magnetic_;
}

void PayerCardReaders::stop() {
    hafele_.reset();
    magnetic_.reset();
    track_.reset();
    // Clears the partial frame so it is not joined to input from a later start.
    buffer_.clear();
}

void PayerCardReaders::hafeleData(const QString& chunk) {
    const HafeleFrame frame = AddHafeleInput(&buffer_, chunk);
    // An incomplete frame produces nothing, and a frame with an empty card number is dropped
    // without a signal.
    if (frame.status == HafeleFrame::Status::Card && !frame.card.isEmpty())
        emit cardRead(frame.card);
    else if (frame.status == HafeleFrame::Status::Refused) {
        qWarning().noquote() << frame.message;
        emit readError(frame.message);
    }
}

void PayerCardReaders::magneticData(const QString& chunk) {
    const QString card = track_ ? track_->add(chunk) : QString();
    if (!card.isEmpty())
        emit cardRead(card);
}

int ReaderReplyLength(int mode) {
    // Reply length for each reader mode; any other mode gives 0.
    switch (mode) {
    case 1:
        return 10;
    case 2:
        return 11;
    case 3:
        return 16;
    case 4:
    case 5:
    case 6:
        return 25;
    default:
        return 0;
    }
}

bool ParseReaderReply(QChar letter, const QString& reply, QString* value) {
    // The letter must be the first character. Trailing CR and LF are removed and the rest trimmed,
    // so "a1\r\n" gives "1".
    if (!reply.startsWith(letter))
        return false;
    QString rest = reply.mid(1);
    while (rest.endsWith('\n') || rest.endsWith('\r'))
        rest.chop(1);
    *value = rest.trimmed();
    return true;
}

ReaderServiceResult ShowReaderSettings(const QString& portName) {
    ReaderServiceResult result;
    ReaderServicePort port(portName);
    if (!port.isOpen()) {
        result.errors << port.error();
        return result;
    }
    // The mode decides how long every following reply is; when it cannot be read, no further
    // command is sent.
    port.send(QStringLiteral("m"));
    int mode = 0;
    if (!readerMode(port, &mode, &result))
        return result;
    readerValue(port, mode, QStringLiteral("v"), 'v', QStringLiteral("Yazılım Versiyonu: "),
                QStringLiteral("Yazılım Versiyonu Okunamadı!"), false, &result);
    readerValue(port, mode, QStringLiteral("c"), 'c', QStringLiteral("Proje Kodu: "),
                QStringLiteral("Proje Kodu Okunamadı!"), false, &result);
    readerValue(port, mode, QStringLiteral("a"), 'a', QStringLiteral("Otomatik Gönderim: "),
                QStringLiteral("Otomatik Gönderim Okunamadı!"), true, &result);
    return result;
}

ReaderServiceResult SetUpReader(const QString& portName) {
    ReaderServiceResult result;
    ReaderServicePort port(portName);
    if (!port.isOpen()) {
        result.errors << port.error();
        return result;
    }
    // "m6" sets the mode, and its reply is read as the mode before automatic sending is switched
    // on with "a1".
    port.send(QStringLiteral("m6"));
    int mode = 0;
    if (!readerMode(port, &mode, &result))
        return result;
    readerValue(port, mode, QStringLiteral("a1"), 'a', QStringLiteral("Otomatik Gönderim: "),
                QStringLiteral("Otomatik Gönderim Okunamadı!"), true, &result);
    return result;
}

ReaderServiceResult ReadReaderKey(const QString& portName) {
    ReaderServiceResult result;
    ReaderServicePort port(portName);
    if (!port.isOpen()) {
        result.errors << port.error();
        return result;
    }
    port.send(QStringLiteral("?"));
    // Reads 25 characters and drops the last two. Characters 1 to 10, taken as a number, give the
    // key line; a non-number adds no such line.
    QString reply = port.read(25);
    reply.chop(2);
    result.lines << QStringLiteral("Anahtar bilgisi: ") + reply.trimmed() + '\n';
    bool ok = false;
    const qlonglong key = reply.mid(1, 10).toLongLong(&ok);
    if (ok)
        result.lines << QStringLiteral("Kart anahtar kodu: ") + QString::number(key) + '\n';
    return result;
}

void RunReaderService(ReaderServiceCommand command) {
    const QString port = LockCardReaderPortName();
    // Any command other than ShowSettings or SetUp reads the key.
    const ReaderServiceResult result =
        command == ReaderServiceCommand::ShowSettings ? ShowReaderSettings(port)
        : command == ReaderServiceCommand::SetUp      ? SetUpReader(port)
                                                      : ReadReaderKey(port);
    for (const QString& error : result.errors)
        ShowError(error);
    // Errors are shown one by one, and the lines together in one message.
    if (!result.lines.isEmpty())
        ShowInfo(result.text());
}

} // namespace pos
