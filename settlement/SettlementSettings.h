#pragma once

#include "platform/SerialCardReader.h"

#include <QString>
#include <QTime>

namespace pos {

// The settings of closing bills, each key spelled once here. Every call reads the setting
// (through the parameter cache). Settings of a workstation take its computer name.

// ---- the integration mode, "Entegrasyon"/"Otel/Restoran/Uye (0/1/2)" (default "0")
// As stored: "0" hotel, "1" restaurant, "2" member club.
QString IntegrationMode();
// Is "0": hotel mode.
bool HotelMode();
// Is "0", blanks around it ignored: hotel mode as the end of the day reads it.
bool HotelModeIgnoringBlanks();

// ---- folios and desks
// "Odeme"/"Nakit Hesabı" (default "T9999"), trimmed: the room of the outlets' cash folio; empty
// when set so.
QString StoredCashFolioRoom();
// The same, "T9999" when empty.
QString CashFolioRoom();
// "Folyo"/"Personel Folyosu" (default "TPERSONEL"), trimmed: the room of the staff folio.
QString StaffFolioRoom();
// "POS"/"POS Kasa Kodu" (default "092"), trimmed: the desk of cash payments.
QString CashDeskCode();
// "Folyo"/"KrediKarti işlemleri Kasa Kodu" (default "91"), trimmed: the desk of card payments
// without a card type.
QString CardDeskCode();
// "Adisyon"/"Pesinde Odemeyi Folyoya Yaz" (default "1"): cash and card payments get payment
// rows on the cash folio.
bool PaymentRowsOnCashFolio();
// "Personel"/"Personeli Sadece Cariye Isle": staff bills go to the staff account only.
bool StaffChargesToAccountOnly();
// "Adisyon"/"Folyo Routing Aktif": posted rows follow the folio's routing.
bool FolioRoutingOn();
// "Adisyon"/"Folyoya FISNO yerine AdisyonNo Yaz": folio rows carry the paper bill number.
bool PaperNumberOnFolio();
// "Adisyon"/"Folyoya Islenecek Doviz Kodu", trimmed; `home` is the default.
QString FolioCurrencyCode(const QString& home);
// "Adisyon"/"Odeme Doviz Kuru" (default "KUR1"): the rate column of currency payments.
QString PaymentRateColumn();

// ---- the payer
// "Adisyon"/"Hesap Limiti Oda Yerine Kisi Limitine Gore Olsun": limits are per person.
bool PersonLimitsOn();
// "Adisyon"/"Misafir Limiti Asma Yuzde Orani" (default 20; 20 when it is no number).
double GuestLimitExcessPercent();
// "Adisyon"/"Misafir Limit Kontrolu Devrede": the guest's limit is checked.
bool GuestLimitCheckOn();
// "Adisyon"/"FCOMP Odaya Adisyon Kesilebilir": complimentary rooms take bills.
bool ComplimentaryRoomsTakeBills();
// "Adisyon"/"HUSE Odaya Adisyon Kesilebilir": house-use rooms take bills.
bool HouseUseRoomsTakeBills();
// "Folyo"/"Pesin Folyoya Adisyon Kesilebilir" (default "1"): the cash folio takes bills.
bool CashFolioTakesBills();
// "Adisyon"/"Bitemoo Bsotlmzzani Kullan" (default "1"): the discount definitions apply after
// a lookup.
bool PayerDiscountsApplied();
// "Folyo"/"Misafir İsimlerini Misafir Kartlarindan Oku": guest names come from guest cards.
bool GuestNamesFromGuestCards();
// "POS"/"KartGoster de Bakiye Goster " (the key ends in a blank): the card's balance is shown.
bool CardBalanceShown();
// "Adisyon"/"AI Sifir Fiyat Bas. Zamani (15:00:00)" (default 18:00:00) and "AI Sifir Fiyat
// Bitis Zamani (23:59:00)" (default 23:59:00): the all-inclusive zero-price hours; the default
// when no time.
QTime AllInclusiveZeroPriceStart();
QTime AllInclusiveZeroPriceEnd();

// ---- the close
// "Adisyon"/"Evrak No Zorunlu": a paper bill number is compulsory.
bool PaperBillNumberCompulsory();
// "Adisyon"/"Ayni EvrakNoyu Uyar": a paper bill number used before is told.
bool RepeatedPaperBillNumberWarned();
// "Adisyon"/"Kredi Kartı Secmek Zorunlu" (default "1"): a card payment needs its card type.
bool CardTypeCompulsory();
// "Fatura"/"Pesin Odemede Fatura Bilgileri Sor": cash payments ask the invoice party.
bool InvoicePartyAskedOnCashPayment();
// "Fatura"/"Peşin Ödemede Otomatik Fatura" (default "1"): cash payments print an invoice.
bool InvoiceOnCashPayment();
// "Adisyon"/"Adisyon yazdirmadan kapatilirsa uyar": a bill closed unprinted is told first.
bool UnprintedCloseWarned();
// "Odeme Al"/"Kapanmis Cekte Odeme Tekrar Alinamaz" (default "1").
bool ClosedBillPaymentRefused();
// "Adisyon"/"Ind Varsa Aciklama Zorunlu": a discount needs its reason.
bool DiscountReasonCompulsory();
// "Adisyon"/"Pesin Odeme de Dovizli Tahsilat": a cash sale offers the currency payment.
bool CurrencyOnCashSale();
// "Klavye"/"Rakamda Kusurat Isareti" (default ","): its first character; "," when empty.
QString PaymentDecimalMark();

// ---- the payment screen, section "Gorunum"
// "Peşin Al Tusu Aktif" (default "1").
bool CashSaleButtonShown();
// "Hesap Al da Odeme Sekilleri Aktif" (default "1").
bool PaymentKindsShown();
// "Ara Cıktı Aktif".
bool InterimPrintButtonShown();
// "Odeme Alda Yazdir Cik Aktif".
bool PrintAndLeaveButtonShown();
// "<department> Kodlu Departmanda Odeme Alda Yazdir Aktif" (default "1").
bool DepartmentPrintAndCloseButtonShown(const QString& department);
// "Manual Indirim Aktif".
bool ManualDiscountButtonShown();
// "Odeme Al da Fatura Unvani Goster".
bool InvoiceTitleShownOnPayment();
// "Odeme Al da Kisi Sayisi Goster".
bool PersonsShownOnPayment();
// "Odeme"/"Oda No Kullan" (default "1") and "Odeme"/"Tanımlama Butonu Kullan" (default "1"):
// the room and the card number fields.
bool RoomFieldShown();
bool CardFieldShown();

// ---- card readers
// "Okuyucu"/"Yok:0/Hafele:1/Mifare:2/RfID:3" (default 0): the guest card reader.
int GuestCardReaderKind();
// "Hafele"/" Okuyucu Aktif": the lock-card reader is on.
bool LockCardReaderOn();
// The lock-card reader's port, "Haefele Okuyucu"/"Port" (default "COM1"), trimmed, and its line
// settings in that section.
QString LockCardReaderPortName();
SerialPortSettings LockCardReaderPort();
// The station's card reader port, "ComPort Okuyucu"/"Port" (default "COM3"), trimmed, and its
// line settings in that section.
QString StationCardReaderPortName(const QString& station);
SerialPortSettings StationCardReaderPort(const QString& station);

} // namespace pos
