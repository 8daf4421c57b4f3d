/*
 * Parses printer address strings, sends raw bytes, and turns text into printer bytes. SendRaw
 * picks the sender by the address kind: a network socket, a CUPS queue through lp, or a file. Each
 * sender blocks until it finishes or times out, and reports failure through printFailed, which
 * names the printer by display(). EncodeForPrinter and PrinterDataText share the command-character
 * rule of IsPrinterCommandChar: the first sends command characters as their raw bytes, the second
 * strips them from data. The EscPos helpers give the fixed command sequences, among them the
 * status request that sendToNetwork sends.
 */
#include "platform/RawPrint.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTcpSocket>

namespace pos {

namespace {

// Builds a failed result: ok stays false and bytesWritten stays 0.
RawPrintResult printFailed(const PrinterAddress& address, const QString& why) {
    RawPrintResult result;
    result.error = QStringLiteral("Yazıcıya yazdırılamadı (%1): %2").arg(address.display(), why);
    return result;
}

RawPrintResult sendToNetwork(const PrinterAddress& address, const QByteArray& bytes,
                             const RawPrintOptions& options) {
    QTcpSocket socket;
    socket.connectToHost(address.host, address.port);
    // A timeout gets its own wording; any other connect error passes on Qt's error text.
    if (!socket.waitForConnected(options.connectTimeoutMs))
        return printFailed(address, socket.error() == QAbstractSocket::SocketTimeoutError
                                        ? QStringLiteral("bağlantı zaman aşımı")
                                        : socket.errorString());
    RawPrintResult result;
    qint64 offset = 0;
    QElapsedTimer timer;
    timer.start();
    // Written is not printed: the job is done once every byte has left the socket.
    while (offset < bytes.size() || socket.bytesToWrite() > 0) {
        if (offset < bytes.size()) {
            // Writes at most 64 KiB per pass, and a short write just advances offset. For 150000
            // bytes accepted in full, the passes write 65536, 65536 and 18928.
            const qint64 n = socket.write(bytes.constData() + offset,
                                          qMin<qint64>(64 * 1024, bytes.size() - offset));
            if (n < 0)
                return printFailed(address, socket.errorString());
            offset += n;
        }
        // One deadline covers the whole job, not each chunk. With writeTimeoutMs 10000 and 9500 ms
        // elapsed, the next wait gets 500 ms; at 10000 or more the job fails.
        const int left = options.writeTimeoutMs - int(timer.elapsed());
        if (left <= 0 || (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(left))) {
            // A timeout or unknown error is reported as the printer not taking data; any other
            // socket error passes on its own text.
            if (socket.error() != QAbstractSocket::SocketTimeoutError &&
                socket.error() != QAbstractSocket::UnknownSocketError)
                return printFailed(address, socket.errorString());
            return printFailed(address, QStringLiteral("yazıcı veriyi almıyor (zaman aşımı)"));
        }
    }
    result.bytesWritten = offset;
    // The status question is asked only when statusTimeoutMs is above 0, and only one byte of the
    // answer is read.
    if (options.statusTimeoutMs > 0) {
        socket.write(EscPos::statusRequest());
        socket.waitForBytesWritten(options.statusTimeoutMs);
        if (!socket.waitForReadyRead(options.statusTimeoutMs))
            return printFailed(address, QStringLiteral("yazıcı durum sorusuna cevap vermedi"));
        const QByteArray status = socket.read(1);
        result.statusByte = status.isEmpty() ? -1 : quint8(status.at(0));
        // Bit 3 of the printer status: offline.
        if (result.statusByte & 0x08)
            return printFailed(address, QStringLiteral("yazıcı çevrim dışı"));
    }
    // Disconnects and waits up to the connect timeout for the close. The job counts as done either
    // way.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(options.connectTimeoutMs);
    result.ok = true;
    return result;
}

RawPrintResult sendToCups(const PrinterAddress& address, const QByteArray& bytes,
                          const RawPrintOptions& options) {
    // The "-" makes lp read the job from standard input, as a raw job for the queue in
    // address.name.
    QProcess lp;
    // An argument list, never a command line built from text.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), address.name, QStringLiteral("-o"),
                                    QStringLiteral("raw"), QStringLiteral("-")});
    if (!lp.waitForStarted(options.connectTimeoutMs))
        return printFailed(address, QStringLiteral("lp başlatılamadı"));
    lp.write(bytes);
    lp.closeWriteChannel();
    // On timeout lp is killed so that no hung process is left behind.
    if (!lp.waitForFinished(options.writeTimeoutMs)) {
        lp.kill();
        return printFailed(address, QStringLiteral("lp zaman aşımı"));
    }
    // A crash or a nonzero exit code fails the job, with lp's trimmed standard error as the
    // reason.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return printFailed(address, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
    RawPrintResult result;
    result.ok = true;
    // All bytes count as written, since lp took its input and exited with 0.
    result.bytesWritten = bytes.size();
    return result;
}

RawPrintResult sendToFile(const PrinterAddress& address, const QByteArray& bytes) {
    QFile file(address.name);
    // Opens in append mode, so successive jobs to the same file accumulate.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return printFailed(address, file.errorString());
    const qint64 n = file.write(bytes);
    // A short write or a failed flush each fail the job.
    if (n != bytes.size() || !file.flush())
        return printFailed(address, file.errorString());
    RawPrintResult result;
    result.ok = true;
    result.bytesWritten = n;
    return result;
}

} // namespace

PrinterAddress PrinterAddress::parse(const QString& text) {
    PrinterAddress address;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return address;
    if (t.startsWith(QLatin1String("cups:"), Qt::CaseInsensitive)) {
        address.kind = Kind::Cups;
        address.name = t.mid(5).trimmed();
    } else if (t.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        address.kind = Kind::File;
        address.name = t.mid(5).trimmed();
    } else {
        address.kind = Kind::Network;
        const int colon = t.lastIndexOf(':');
        address.host = colon > 0 ? t.left(colon) : t;
        if (colon > 0) {
            bool ok = false;
            const uint port = t.mid(colon + 1).toUInt(&ok);
            if (!ok || port == 0 || port > 65535)
                return PrinterAddress{};
            address.port = quint16(port);
        }
    }
    if ((address.kind == Kind::Network && address.host.isEmpty()) ||
        (address.kind != Kind::Network && address.name.isEmpty()))
        return PrinterAddress{};
    return address;
}

// The network form always shows the port, including the default, as in "printer:9100".
QString PrinterAddress::display() const {
    switch (kind) {
    case Kind::Network:
        return host + ':' + QString::number(port);
    case Kind::Cups:
        return QStringLiteral("cups:") + name;
    case Kind::File:
        return QStringLiteral("file:") + name;
    case Kind::Invalid:
        break;
    }
    return QStringLiteral("?");
}

RawPrintResult SendRaw(const PrinterAddress& address, const QByteArray& bytes,
                       const RawPrintOptions& options) {
    switch (address.kind) {
    case PrinterAddress::Kind::Network:
        return sendToNetwork(address, bytes, options);
    case PrinterAddress::Kind::Cups:
        return sendToCups(address, bytes, options);
    case PrinterAddress::Kind::File:
        return sendToFile(address, bytes);
    case PrinterAddress::Kind::Invalid:
        break;
    }
    // An Invalid address fails without touching any device.
    return printFailed(address, QStringLiteral("yazıcı adresi tanımsız"));
}

namespace {
// Command bytes from 127 up, kept apart from text in a private-use block; below, every code
// page has the same bytes as ASCII.
constexpr char16_t kCommandBlock = 0xF700;
// Bytes from 0x7F up map to U+F77F..U+F7FF; for example byte 250 (0xFA) becomes U+F7FA.
constexpr int kFirstKeptApart = 0x7F;
} // namespace

// Only the low 8 bits count, so 0x1FA also gives U+F7FA. Bytes below 0x7F come back as the plain
// character.
QChar PrinterCommandChar(int byte) {
    const int b = byte & 0xFF;
    return b < kFirstKeptApart ? QChar(char16_t(b)) : QChar(char16_t(kCommandBlock + b));
}

// Characters below 0x20 and the block U+F77F..U+F7FF count as commands. Printable ASCII from
// PrinterCommandChar is ordinary text.
bool IsPrinterCommandChar(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= kCommandBlock + kFirstKeptApart && u <= kCommandBlock + 0xFF);
}

// ₺ becomes TL before encoding. An unknown code page name falls back to a Latin-1 conversion of
// the whole text, without the per-character checks.
QByteArray EncodeForPrinter(const QString& text, const QString& codePage) {
    QString prepared = text;
    prepared.replace(QChar(0x20BA), QLatin1String("TL"));
    const QByteArray name = codePage.toLatin1();
    QStringEncoder encoder(name.constData());
    QStringDecoder decoder(name.constData());
    if (!encoder.isValid() || !decoder.isValid())
        return prepared.toLatin1();
    QByteArray out;
    out.reserve(prepared.size());
    for (const QChar c : prepared) {
        if (IsPrinterCommandChar(c)) {
            // A command byte; the code page tables would swap it (FS would go out as SUB, 250
            // as 163).
            out += char(c.unicode() < 0x20 ? c.unicode() : c.unicode() - kCommandBlock);
            continue;
        }
        // Encodes one character at a time and decodes it back; a result that differs shows the
        // code page lacks the character.
        const QByteArray one = encoder.encode(QString(c));
        // What the code page cannot show (its encoder substitutes a control byte) becomes "?",
        // and so does a character the table maps onto a control byte (DEL would become FS).
        const QString back = decoder.decode(one);
        const bool control = one.size() == 1 && (uchar(one[0]) < 0x20 || uchar(one[0]) == 0x7F);
        out += back == QString(c) && !control ? one : QByteArray("?");
        // Both codecs are reset so each character is converted on its own, with no state carried
        // over from the previous one.
        encoder.resetState();
        decoder.resetState();
    }
    return out;
}

// Tabs, CR and LF become spaces. Other C0 controls, DEL, the C1 range 0x7F..0x9F and the command
// block are dropped, so "A\tB" plus ESC becomes "A B".
QString PrinterDataText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\r' || u == u'\n')
            out += u' ';
        else if (u >= 0x20 && !(u >= 0x7F && u <= 0x9F) && !IsPrinterCommandChar(c))
            out += c;
    }
    return out;
}

namespace EscPos {
QByteArray initialize() {
    return QByteArray("\x1b\x40", 2);
}
QByteArray cut() {
    return QByteArray("\x1d\x56\x42\x00", 4);
}
QByteArray statusRequest() {
    return QByteArray("\x10\x04\x01", 3);
}
QByteArray codePage(int table) {
    // The table number goes out as the single byte after ESC t.
    return QByteArray("\x1b\x74", 2) + char(table);
}
} // namespace EscPos

} // namespace pos
