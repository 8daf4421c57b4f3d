#pragma once

#include "auth/CardTrackCollector.h"
#include "platform/SerialCardReader.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace pos {

class CardTrackCollector;

// ---- framing (pure) ------------------------------------------------------------------------

// What the Häfele lock-card reader's input gave so far.
struct HafeleFrame {
    enum class Status { Incomplete, Card, Refused };
    Status status = Status::Incomplete;
    QString card;    // characters 2-11 without leading zeros
    QString message; // the refusal: "Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: " and
                     // the input with its letters and digits masked
};

// Appends the chunk to the buffer; once it holds more than 24 characters the frame is checked:
// the XOR of the characters from the first to the third-last must equal the second-last. A card
// or a refusal empties the buffer.
HafeleFrame AddHafeleInput(QString* buffer, const QString& chunk);
// The check byte of a frame's leading characters (what the reader puts second-last).
QChar HafeleCheckByte(const QString& characters);

// ---- ports ---------------------------------------------------------------------------------

// "COM1".."COM9" name the machine's serial ports (/dev/ttyS0.. outside Windows); any other
// text is the device itself.
QString SerialDeviceName(const QString& port);

// The payment screen's readers: the lock-card reader (reader kind 1 or "Hafele"/" Okuyucu
// Aktif") and the workstation's magnetic reader. Each card number read arrives as cardRead;
// a refused frame as readError. Opening errors are not raised: stateText() tells.
class PayerCardReaders : public QObject {
    Q_OBJECT
public:
    explicit PayerCardReaders(QObject* parent = nullptr);
    ~PayerCardReaders() override;

    // Opens what the settings ask for; true when at least one reader is open.
    bool start();
    void stop();
    // "COM1 Aktif", "COM1 Çalıştırılamadı !" or empty when no serial reader is configured.
    QString stateText() const { return state_; }
    // Reader kind 3 (RfID): the screen shows its "Kart Oku" button only.
    static bool ReadButtonOnly();
    static int ReaderKind(); // "Okuyucu"/"Yok:0/Hafele:1/Mifare:2/RfID:3"

signals:
    void cardRead(const QString& card);
    void readError(const QString& message);

private:
    void hafeleData(const QString& chunk);
    void magneticData(const QString& chunk);

    std::unique_ptr<SerialCardReader> hafele_, magnetic_;
    std::unique_ptr<CardTrackCollector> track_;
    QString buffer_;
    QString state_;
};

// ---- reader service commands ---------------------------------------------------------------

// The reply length of the reader's mode: 10, 11, 16, 25 for modes 1, 2, 3, 4-6, else 0.
int ReaderReplyLength(int mode);
// A reply must begin with its command letter; the value is what follows without the line end.
bool ParseReaderReply(QChar letter, const QString& reply, QString* value);

struct ReaderServiceResult {
    QStringList lines;  // "Mod No: 6" ...
    QStringList errors; // "Mod No Okunamadı!" ...
    QString text() const { return lines.join(QString()); }
};

// The reader's service commands "Ayarları Göster" (its settings), "Ayarla" (mode 6, automatic
// sending on) and "Kart Oku" (one key), on the given port (9600 baud, 8 data bits, no parity,
// 1 stop bit, no flow control).
ReaderServiceResult ShowReaderSettings(const QString& port);
ReaderServiceResult SetUpReader(const QString& port);
ReaderServiceResult ReadReaderKey(const QString& port);

// The menu entries: the command on the "Haefele Okuyucu"/"Port" port, its errors as error
// boxes and its lines in one message.
enum class ReaderServiceCommand { ShowSettings, SetUp, ReadKey };
void RunReaderService(ReaderServiceCommand command);

} // namespace pos
