#include "settlement/SettlementSettings.h"

#include "core/ParamStore.h"

namespace pos {

namespace {

const QString kSettleOn = QStringLiteral("1");
const QString kSettleBill = QStringLiteral("Adisyon");
const QString kSettleFolio = QStringLiteral("Folyo");
const QString kSettlePayment = QStringLiteral("Odeme");
const QString kSettleView = QStringLiteral("Gorunum");
const QString kSettleInvoice = QStringLiteral("Fatura");
const QString kSettleLockReader = QStringLiteral("Haefele Okuyucu");
const QString kSettleStationReader = QStringLiteral("ComPort Okuyucu");
const QString kSettlePort = QStringLiteral("Port");

bool settleOn(const QString& section, const char* key, const QString& fallback) {
    return ParamOn(section, QString::fromUtf8(key), fallback);
}

bool settleOff(const QString& section, const char* key) {
    return ParamOn(section, QString::fromUtf8(key), QStringLiteral("0"));
}

QString integrationMode() {
    return ReadParam(QStringLiteral("Entegrasyon"), QStringLiteral("Otel/Restoran/Uye (0/1/2)"),
                     QStringLiteral("0"));
}

QTime settleTime(const char* key, const char* fallback) {
    const QString format = QStringLiteral("HH:mm:ss");
    const QTime t = QTime::fromString(
        ReadParam(kSettleBill, QString::fromUtf8(key), QString::fromLatin1(fallback)).trimmed(),
        format);
    return t.isValid() ? t : QTime::fromString(QString::fromLatin1(fallback), format);
}

// A reader port's line settings in `section`; a workstation's port has other defaults.
SerialPortSettings readerPort(const QString& section, bool workstation) {
    const auto get = [&](const QString& key, const char* fallback) {
        return ReadParam(section, key, QString::fromLatin1(fallback)).trimmed();
    };
    SerialPortSettings s;
    s.portName = get(kSettlePort, workstation ? "COM3" : "COM1");
    s.baudRate = get(QStringLiteral("Hız"), workstation ? "19200" : "9600").toInt();
    if (s.baudRate <= 0)
        s.baudRate = 9600;
    s.dataBits = qBound(5, get(QStringLiteral("Veri Biti"), "8").toInt(), 8);
    const QString parity = get(QStringLiteral("Eşlik"), "Yok").toUpper();
    s.parity =
        parity.startsWith(QStringLiteral("TEK")) ? QStringLiteral("O")
        : parity.startsWith(QStringLiteral("ÇİFT")) || parity.startsWith(QStringLiteral("CIFT"))
            ? QStringLiteral("E")
            : QStringLiteral("N");
    s.stopBits = get(QStringLiteral("Durak Biti"), "1") == QLatin1String("2") ? 2 : 1;
    s.hardwareFlowControl = get(QStringLiteral("CRTS"), "0") == QLatin1String("2") ||
                            get(QStringLiteral("CTS"), "0") == QLatin1String("1");
    return s;
}

} // namespace

QString IntegrationMode() {
    return integrationMode();
}

bool HotelMode() {
    return integrationMode() == QLatin1String("0");
}

bool HotelModeIgnoringBlanks() {
    return integrationMode().trimmed() == QLatin1String("0");
}

QString StoredCashFolioRoom() {
    return ReadParam(kSettlePayment, QStringLiteral("Nakit Hesabı"), QStringLiteral("T9999"))
        .trimmed();
}

QString CashFolioRoom() {
    const QString room = StoredCashFolioRoom();
    return room.isEmpty() ? QStringLiteral("T9999") : room;
}

QString StaffFolioRoom() {
    return ReadParam(kSettleFolio, QStringLiteral("Personel Folyosu"), QStringLiteral("TPERSONEL"))
        .trimmed();
}

QString CashDeskCode() {
    return ReadParam(QStringLiteral("POS"), QStringLiteral("POS Kasa Kodu"), QStringLiteral("092"))
        .trimmed();
}

QString CardDeskCode() {
    return ReadParam(kSettleFolio, QStringLiteral("KrediKarti işlemleri Kasa Kodu"),
                     QStringLiteral("91"))
        .trimmed();
}

bool PaymentRowsOnCashFolio() {
    return settleOn(kSettleBill, "Pesinde Odemeyi Folyoya Yaz", kSettleOn);
}

bool StaffChargesToAccountOnly() {
    return settleOff(QStringLiteral("Personel"), "Personeli Sadece Cariye Isle");
}

bool FolioRoutingOn() {
    return settleOff(kSettleBill, "Folyo Routing Aktif");
}

bool PaperNumberOnFolio() {
    return settleOff(kSettleBill, "Folyoya FISNO yerine AdisyonNo Yaz");
}

QString FolioCurrencyCode(const QString& home) {
    return ReadParam(kSettleBill, QStringLiteral("Folyoya Islenecek Doviz Kodu"), home).trimmed();
}

QString PaymentRateColumn() {
    return ReadParam(kSettleBill, QStringLiteral("Odeme Doviz Kuru"), QStringLiteral("KUR1"));
}

bool PersonLimitsOn() {
    return settleOff(kSettleBill, "Hesap Limiti Oda Yerine Kisi Limitine Gore Olsun");
}

double GuestLimitExcessPercent() {
    bool ok = false;
    const double percent = ReadParam(kSettleBill, QStringLiteral("Misafir Limiti Asma Yuzde Orani"),
                                     QStringLiteral("20"))
                               .toDouble(&ok);
    return ok ? percent : 20;
}

bool GuestLimitCheckOn() {
    return settleOff(kSettleBill, "Misafir Limit Kontrolu Devrede");
}

bool ComplimentaryRoomsTakeBills() {
    return settleOff(kSettleBill, "FCOMP Odaya Adisyon Kesilebilir");
}

bool HouseUseRoomsTakeBills() {
    return settleOff(kSettleBill, "HUSE Odaya Adisyon Kesilebilir");
}

bool CashFolioTakesBills() {
    return settleOn(kSettleFolio, "Pesin Folyoya Adisyon Kesilebilir", kSettleOn);
}

bool PayerDiscountsApplied() {
    return settleOn(kSettleBill, "Bitemoo Bsotlmzzani Kullan", kSettleOn);
}

bool GuestNamesFromGuestCards() {
    return settleOff(kSettleFolio, "Misafir İsimlerini Misafir Kartlarindan Oku");
}

bool CardBalanceShown() {
    return settleOff(QStringLiteral("POS"), "KartGoster de Bakiye Goster ");
}

QTime AllInclusiveZeroPriceStart() {
    return settleTime("AI Sifir Fiyat Bas. Zamani (15:00:00)", "18:00:00");
}

QTime AllInclusiveZeroPriceEnd() {
    return settleTime("AI Sifir Fiyat Bitis Zamani (23:59:00)", "23:59:00");
}

bool PaperBillNumberCompulsory() {
    return settleOff(kSettleBill, "Evrak No Zorunlu");
}

bool RepeatedPaperBillNumberWarned() {
    return settleOff(kSettleBill, "Ayni EvrakNoyu Uyar");
}

bool CardTypeCompulsory() {
    return settleOn(kSettleBill, "Kredi Kartı Secmek Zorunlu", kSettleOn);
}

bool InvoicePartyAskedOnCashPayment() {
    return settleOff(kSettleInvoice, "Pesin Odemede Fatura Bilgileri Sor");
}

bool InvoiceOnCashPayment() {
    return settleOn(kSettleInvoice, "Peşin Ödemede Otomatik Fatura", kSettleOn);
}

bool UnprintedCloseWarned() {
    return settleOff(kSettleBill, "Adisyon yazdirmadan kapatilirsa uyar");
}

bool ClosedBillPaymentRefused() {
    return settleOn(QStringLiteral("Odeme Al"), "Kapanmis Cekte Odeme Tekrar Alinamaz", kSettleOn);
}

bool DiscountReasonCompulsory() {
    return settleOff(kSettleBill, "Ind Varsa Aciklama Zorunlu");
}

bool CurrencyOnCashSale() {
    return settleOff(kSettleBill, "Pesin Odeme de Dovizli Tahsilat");
}

QString PaymentDecimalMark() {
    const QString mark = ReadParam(QStringLiteral("Klavye"),
                                   QStringLiteral("Rakamda Kusurat Isareti"), QStringLiteral(","))
                             .trimmed();
    return mark.isEmpty() ? QStringLiteral(",") : mark.left(1);
}

bool CashSaleButtonShown() {
    return settleOn(kSettleView, "Peşin Al Tusu Aktif", kSettleOn);
}

bool PaymentKindsShown() {
    return settleOn(kSettleView, "Hesap Al da Odeme Sekilleri Aktif", kSettleOn);
}

bool InterimPrintButtonShown() {
    return settleOff(kSettleView, "Ara Cıktı Aktif");
}

bool PrintAndLeaveButtonShown() {
    return settleOff(kSettleView, "Odeme Alda Yazdir Cik Aktif");
}

bool DepartmentPrintAndCloseButtonShown(const QString& department) {
    return ParamOn(kSettleView,
                   department + QStringLiteral(" Kodlu Departmanda Odeme Alda Yazdir Aktif"),
                   kSettleOn);
}

bool ManualDiscountButtonShown() {
    return settleOff(kSettleView, "Manual Indirim Aktif");
}

bool InvoiceTitleShownOnPayment() {
    return settleOff(kSettleView, "Odeme Al da Fatura Unvani Goster");
}

bool PersonsShownOnPayment() {
    return settleOff(kSettleView, "Odeme Al da Kisi Sayisi Goster");
}

bool RoomFieldShown() {
    return settleOn(kSettlePayment, "Oda No Kullan", kSettleOn);
}

bool CardFieldShown() {
    return settleOn(kSettlePayment, "Tanımlama Butonu Kullan", kSettleOn);
}

int GuestCardReaderKind() {
    return ReadParam(QStringLiteral("Okuyucu"), QStringLiteral("Yok:0/Hafele:1/Mifare:2/RfID:3"),
                     QStringLiteral("0"))
        .trimmed()
        .toInt();
}

bool LockCardReaderOn() {
    return settleOff(QStringLiteral("Hafele"), " Okuyucu Aktif");
}

QString LockCardReaderPortName() {
    return ReadParam(kSettleLockReader, kSettlePort, QStringLiteral("COM1")).trimmed();
}

SerialPortSettings LockCardReaderPort() {
    return readerPort(kSettleLockReader, false);
}

QString StationCardReaderPortName(const QString& station) {
    return ReadParam(StationSection(station, kSettleStationReader), kSettlePort,
                     QStringLiteral("COM3"))
        .trimmed();
}

SerialPortSettings StationCardReaderPort(const QString& station) {
    return readerPort(StationSection(station, kSettleStationReader), true);
}

} // namespace pos
