/*
 * Thin accessors over ReadSetting, SettingOn and ReadStationSetting that turn raw setting text
 * into the values the close and payment code uses. Nothing is kept here between calls: each call
 * reads its setting again. Some accessors add their own fallback on top of the key's default, for
 * an empty cash folio room, a non-numeric limit percent, an invalid time or an empty decimal mark.
 * Both card reader ports go through one parser, readerPort, which takes a table of keys and a
 * function that reads them, so global and per-station settings are decoded by the same rules.
 */
#include "settlement/SettlementSettings.h"

#include "core/SettingsCatalogue.h"

#include <functional>

namespace pos {

namespace {

// Returned untrimmed; HotelMode compares it as stored, so a value with blanks around "0" counts as
// hotel only for HotelModeIgnoringBlanks.
QString integrationMode() {
    return ReadSetting(setting::Entegrasyon_OtelRestoranUye012);
}

// The trimmed text must match HH:mm:ss exactly; "15:00" without seconds is invalid and falls back
// to the key's own fallback text, parsed in the same format.
QTime settleTime(const Setting& key) {
    const QString format = QStringLiteral("HH:mm:ss");
    const QTime t = QTime::fromString(ReadSetting(key).trimmed(), format);
    return t.isValid() ? t : QTime::fromString(key.fallback, format);
}

// The line settings of one reader port.
struct ReaderPortKeys {
    // References to Setting objects, not copies; the two tables below fill these fields by
    // position, so their order must follow the fields' order.
    const Setting& port;
    const Setting& speed;
    const Setting& dataBits;
    const Setting& parity;
    const Setting& stopBits;
    const Setting& crts;
    const Setting& cts;
};

const ReaderPortKeys kLockReaderPort{
    setting::HaefeleOkuyucu_Port,      setting::HaefeleOkuyucu_Hiz,
    setting::HaefeleOkuyucu_VeriBiti,  setting::HaefeleOkuyucu_Eslik,
    setting::HaefeleOkuyucu_DurakBiti, setting::HaefeleOkuyucu_CRTS,
    setting::HaefeleOkuyucu_CTS};
const ReaderPortKeys kStationReaderPort{
    setting::StationComPortOkuyucu_Port,      setting::StationComPortOkuyucu_Hiz,
    setting::StationComPortOkuyucu_VeriBiti,  setting::StationComPortOkuyucu_Eslik,
    setting::StationComPortOkuyucu_DurakBiti, setting::StationComPortOkuyucu_CRTS,
    setting::StationComPortOkuyucu_CTS};

// A reader port's line settings, each read by `read`.
SerialPortSettings readerPort(const ReaderPortKeys& keys,
                              const std::function<QString(const Setting&)>& read) {
    // Every value is trimmed before it is interpreted.
    const auto get = [&](const Setting& key) { return read(key).trimmed(); };
    SerialPortSettings s;
    s.portName = get(keys.port);
    s.baudRate = get(keys.speed).toInt();
    // Zero, negative or non-numeric speeds all become 9600.
    if (s.baudRate <= 0)
        s.baudRate = 9600;
    // Clamped to 5..8: an empty or non-numeric value reads as 0 and becomes 5, and 9 becomes 8.
    s.dataBits = qBound(5, get(keys.dataBits).toInt(), 8);
    const QString parity = get(keys.parity).toUpper();
    // Matched by prefix on the upper-cased text: TEK gives "O", ÇİFT or CIFT gives "E", and
    // anything else, empty included, gives "N".
    s.parity =
        parity.startsWith(QStringLiteral("TEK")) ? QStringLiteral("O")
        : parity.startsWith(QStringLiteral("ÇİFT")) || parity.startsWith(QStringLiteral("CIFT"))
            ? QStringLiteral("E")
            : QStringLiteral("N");
    // Only "2" gives two stop bits; any other text gives one.
    s.stopBits = get(keys.stopBits) == QLatin1String("2") ? 2 : 1;
    // Either key turns hardware flow control on: CRTS at "2" or CTS at "1".
    s.hardwareFlowControl =
        get(keys.crts) == QLatin1String("2") || get(keys.cts) == QLatin1String("1");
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
    return ReadSetting(setting::Odeme_NakitHesabi).trimmed();
}

QString CashFolioRoom() {
    // T9999 replaces the room only when the stored value is empty after trimming;
    // StoredCashFolioRoom returns that empty value as is.
    const QString room = StoredCashFolioRoom();
    return room.isEmpty() ? QStringLiteral("T9999") : room;
}

QString StaffFolioRoom() {
    return ReadSetting(setting::Folyo_PersonelFolyosu).trimmed();
}

QString CashDeskCode() {
    return ReadSetting(setting::POS_POSKasaKodu).trimmed();
}

QString CardDeskCode() {
    return ReadSetting(setting::Folyo_KrediKartiIslemleriKasaKodu).trimmed();
}

bool PaymentRowsOnCashFolio() {
    return SettingOn(setting::Adisyon_PesindeOdemeyiFolyoyaYaz);
}

bool StaffChargesToAccountOnly() {
    return SettingOn(setting::Personel_PersoneliSadeceCariyeIsle);
}

bool FolioRoutingOn() {
    return SettingOn(setting::Adisyon_FolyoRoutingAktif);
}

bool PaperNumberOnFolio() {
    return SettingOn(setting::Adisyon_FolyoyaFISNOYerineAdisyonNoYaz);
}

QString FolioCurrencyCode(const QString& home) {
    return ReadSetting(setting::Adisyon_FolyoyaIslenecekDovizKodu, home).trimmed();
}

// Returned as stored, without trimming.
QString PaymentRateColumn() {
    return ReadSetting(setting::Adisyon_OdemeDovizKuru);
}

bool PersonLimitsOn() {
    return SettingOn(setting::Adisyon_HesapLimitiOdaYerineKisiLimitineGoreOlsun);
}

double GuestLimitExcessPercent() {
    bool ok = false;
    // An empty or non-numeric value gives 20; a stored 0 stays 0.
    const double percent = ReadSetting(setting::Adisyon_MisafirLimitiAsmaYuzdeOrani).toDouble(&ok);
    return ok ? percent : 20;
}

bool GuestLimitCheckOn() {
    return SettingOn(setting::Adisyon_MisafirLimitKontroluDevrede);
}

bool ComplimentaryRoomsTakeBills() {
    return SettingOn(setting::Adisyon_FCOMPOdayaAdisyonKesilebilir);
}

bool HouseUseRoomsTakeBills() {
    return SettingOn(setting::Adisyon_HUSEOdayaAdisyonKesilebilir);
}

bool CashFolioTakesBills() {
    return SettingOn(setting::Folyo_PesinFolyoyaAdisyonKesilebilir);
}

bool PayerDiscountsApplied() {
    return SettingOn(setting::Adisyon_BitemooBsotlmzzaniKullan);
}

bool GuestNamesFromGuestCards() {
    return SettingOn(setting::Folyo_MisafirIsimleriniMisafirKartlarindanOku);
}

bool CardBalanceShown() {
    return SettingOn(setting::POS_KartGosterDeBakiyeGoster);
}

QTime AllInclusiveZeroPriceStart() {
    return settleTime(setting::Adisyon_AISifirFiyatBasZamani150000);
}

QTime AllInclusiveZeroPriceEnd() {
    return settleTime(setting::Adisyon_AISifirFiyatBitisZamani235900);
}

bool PaperBillNumberCompulsory() {
    return SettingOn(setting::Adisyon_EvrakNoZorunlu);
}

bool RepeatedPaperBillNumberWarned() {
    return SettingOn(setting::Adisyon_AyniEvrakNoyuUyar);
}

bool CardTypeCompulsory() {
    return SettingOn(setting::Adisyon_KrediKartiSecmekZorunlu);
}

bool InvoicePartyAskedOnCashPayment() {
    return SettingOn(setting::Fatura_PesinOdemedeFaturaBilgileriSor);
}

bool InvoiceOnCashPayment() {
    return SettingOn(setting::Fatura_PesinOdemedeOtomatikFatura);
}

bool UnprintedCloseWarned() {
    return SettingOn(setting::Adisyon_AdisyonYazdirmadanKapatilirsaUyar);
}

bool ClosedBillPaymentRefused() {
    return SettingOn(setting::OdemeAl_KapanmisCekteOdemeTekrarAlinamaz);
}

bool DiscountReasonCompulsory() {
    return SettingOn(setting::Adisyon_IndVarsaAciklamaZorunlu);
}

bool CurrencyOnCashSale() {
    return SettingOn(setting::Adisyon_PesinOdemeDeDovizliTahsilat);
}

QString PaymentDecimalMark() {
    const QString mark = ReadSetting(setting::Klavye_RakamdaKusuratIsareti).trimmed();
    // Only the first character counts, so a stored ".." gives ".".
    return mark.isEmpty() ? QStringLiteral(",") : mark.left(1);
}

bool CashSaleButtonShown() {
    return SettingOn(setting::Gorunum_PesinAlTusuAktif);
}

bool PaymentKindsShown() {
    return SettingOn(setting::Gorunum_HesapAlDaOdemeSekilleriAktif);
}

bool InterimPrintButtonShown() {
    return SettingOn(setting::Gorunum_AraCiktiAktif);
}

bool PrintAndLeaveButtonShown() {
    return SettingOn(setting::Gorunum_OdemeAldaYazdirCikAktif);
}

bool DepartmentPrintAndCloseButtonShown(const QString& department) {
    return SettingOn(setting::DepartmentPrintAndCloseButton(department));
}

bool ManualDiscountButtonShown() {
    return SettingOn(setting::Gorunum_ManualIndirimAktif);
}

bool InvoiceTitleShownOnPayment() {
    return SettingOn(setting::Gorunum_OdemeAlDaFaturaUnvaniGoster);
}

bool PersonsShownOnPayment() {
    return SettingOn(setting::Gorunum_OdemeAlDaKisiSayisiGoster);
}

bool RoomFieldShown() {
    return SettingOn(setting::Odeme_OdaNoKullan);
}

bool CardFieldShown() {
    return SettingOn(setting::Odeme_TanimlamaButonuKullan);
}

// Non-numeric text reads as 0.
int GuestCardReaderKind() {
    return ReadSetting(setting::Okuyucu_Yok0Hafele1Mifare2RfID3).trimmed().toInt();
}

bool LockCardReaderOn() {
    return SettingOn(setting::Hafele_OkuyucuAktif);
}

// The same key that LockCardReaderPort reads into portName.
QString LockCardReaderPortName() {
    return ReadSetting(setting::HaefeleOkuyucu_Port).trimmed();
}

SerialPortSettings LockCardReaderPort() {
    // Reads the global keys through ReadSetting.
    return readerPort(kLockReaderPort, [](const Setting& key) { return ReadSetting(key); });
}

QString StationCardReaderPortName(const QString& station) {
    return ReadStationSetting(setting::StationComPortOkuyucu_Port, station).trimmed();
}

SerialPortSettings StationCardReaderPort(const QString& station) {
    // The lambda captures `station` by reference and is used only during this call.
    return readerPort(kStationReaderPort,
                      [&](const Setting& key) { return ReadStationSetting(key, station); });
}

} // namespace pos
