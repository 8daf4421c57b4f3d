#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pos {

// Where raw printer bytes go: a network printer "host:port" (port 9100 when missing), a CUPS
// queue "cups:NAME" (a raw job through lp), or a file "file:/path".
struct PrinterAddress {
    enum class Kind { Network, Cups, File, Invalid };
    Kind kind = Kind::Invalid;
    QString host;
    quint16 port = 9100;
    QString name; // CUPS queue or file path

    static PrinterAddress parse(const QString& text);
    QString display() const;
};

struct RawPrintOptions {
    int connectTimeoutMs = 3000;
    int writeTimeoutMs = 10000;
    // After the job, ask an ESC/POS printer for its status (DLE EOT 1) and wait this long for
    // the answer; 0 skips the question. A printer that answers nothing is an error.
    int statusTimeoutMs = 0;
};

struct RawPrintResult {
    bool ok = false;
    QString error; // a clear message naming the printer
    qint64 bytesWritten = 0;
    int statusByte = -1; // the answer to DLE EOT 1, -1 when not asked or not answered
};

// Sends the bytes and returns once they left the socket (or the job failed). Blocking: for the
// print queue's worker thread and tests, never for the window's thread.
RawPrintResult SendRaw(const PrinterAddress& address, const QByteArray& bytes,
                       const RawPrintOptions& options = {});

// A printer command byte inside the text of a print (a template's command tag, a bold code of
// the settings): EncodeForPrinter sends it as this very byte, whatever the code page. Bytes
// below 127 are their own characters; the others stand in a private-use block. Control
// characters (below 32) and that block are commands.
QChar PrinterCommandChar(int byte);
bool IsPrinterCommandChar(QChar c);

// Text in the printer's code page (Turkish letters in IBM857 by default); "₺" is written "TL"
// and what the code page lacks becomes "?". Printer command characters (PrinterCommandChar)
// go out as their bytes; no other character is ever sent as a control byte.
QByteArray EncodeForPrinter(const QString& text,
                            const QString& codePage = QStringLiteral("IBM857"));

// Text that came from data (a product name, a note, a title from the settings), made safe to
// print: control and printer command characters removed (tabs and line ends become blanks),
// so a name can never open the drawer, cut the paper or switch the printer's mode.
QString PrinterDataText(const QString& text);

// ESC/POS commands the slips use.
namespace EscPos {
QByteArray initialize();        // ESC @
QByteArray cut();               // GS V 66 0: feed and cut
QByteArray statusRequest();     // DLE EOT 1
QByteArray codePage(int table); // ESC t n (13 = PC857 Turkish on most printers)
} // namespace EscPos

} // namespace pos
