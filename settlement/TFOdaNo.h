#pragma once

#include "platform/Task.h"

#include "settlement/PayerLookup.h"
#include "settlement/PaymentAmounts.h"
#include "settlement/PaymentStep.h"

#include <QDialog>
#include <QString>
#include <memory>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {

class PayerCardReaders;
class TFDM;

// "Oda No ": the hotel-mode payment screen on the open bill. The payer is found by room, card
// or search; the net is split over cash, card and folio with large amount keys; the tendered
// money shows its change; the close posts and prints.
class TFOdaNo : public QDialog {
    Q_OBJECT
public:
    // `room` and `card`: the payer the bill already names; looked up at once when given.
    TFOdaNo(TFDM& fdm, const QString& room, const QString& card, QWidget* parent = nullptr);
    ~TFOdaNo() override;

    // The payment step of the main window's "&Kapat": the payer the bill already names looked
    // up again, then this screen (hotel mode only so far; told outside it).
    static PaymentOutcome run(TFDM& fdm);

    PaymentOutcome outcome() const { return outcome_; }

    // The commands (the buttons call them).
    void chooseDiscount(); // "İndirim Seç/Sil"
    void findPayer();      // "Oda &Bul"
    void searchPayer();    // "İsim/Oda/Personel Ara"
    void cashSale();       // "Peşin Al"
    void stepPerson(int step);
    void payAll(PaymentKind kind);        // "Nakit", "K.Kartı", "Folyo"
    void payRemainder(PaymentKind kind);  // "Kalan"
    void addTendered(double amount);      // quick amounts; 0 clears
    Task<void> closeBill(bool loginNext); // "&Yazdır+Kapat", "&Yazdır && Çık"
    Task<void> interimPrint();            // "&Ara Çıktı"
    // "&Vazgeç": an open bill keeps its payer and amounts but gets back the prices the payer
    // lookups changed; a closed bill (paid again) keeps everything as it is stored.
    void leave();
    // Shows the bill's amounts and the change again.
    void refresh();

    QLineEdit *EOdaNO = nullptr, *EKartNo = nullptr, *EKisiNo = nullptr;
    QLineEdit *ENakit = nullptr, *EKKarti = nullptr, *EFolyo = nullptr, *EVerilen = nullptr;
    QLineEdit *EAdisyonNo = nullptr, *EFUnvani = nullptr, *EKisi = nullptr;
    QLabel *LToplam = nullptr, *LInd = nullptr, *LNet = nullptr, *LParaUstu = nullptr;
    QLabel *LMisafir = nullptr, *LOkuyucu = nullptr, *LIndTanim = nullptr;
    QPushButton *BtnYazdirKapat = nullptr, *BtnYazdirCik = nullptr, *BtnAraCikti = nullptr;
    QPushButton *BtnVazgec = nullptr, *BtnPesinAl = nullptr, *BtnOdaBul = nullptr;
    QPushButton *BtnAra = nullptr, *BtnKartOku = nullptr, *BtnIndirim = nullptr;
    QPushButton *BtnNakit = nullptr, *BtnKKarti = nullptr, *BtnFolyo = nullptr;
    QPushButton *BtnKalanNakit = nullptr, *BtnKalanKKarti = nullptr, *BtnKalanFolyo = nullptr;
    QGroupBox* GrpOdeme = nullptr;

protected:
    void reject() override; // Escape and the window's close button leave like "&Vazgeç"

private:
    QWidget* buildTotals();
    QWidget* buildGuest();
    QWidget* buildPayment();
    QWidget* buildKeypad();
    void applyVisibility();
    void showDiscount(); // the discount's name and whether a hand choice is offered
    bool lookUp(const QString& room, const QString& card);
    void amountTyped(PaymentKind kind, const QString& text);
    void tenderedTyped(const QString& text);
    void showChange();
    void amountLeft(PaymentKind kind);
    // Every typed amount and the persons are numbers within their limits; else the first
    // refusal is told and the fields show the bill's values again.
    bool typedFieldsAccepted();
    void headerTyped(const char* column, const QVariant& value);
    QLineEdit* amountField(PaymentKind kind) const;

    TFDM& fdm_;
    std::unique_ptr<PayerCardReaders> readers_;
    PayerPriceEffects effects_; // of the last payer lookup
    PaymentOutcome outcome_ = PaymentOutcome::Left;
    QFormLayout* totalsForm_ = nullptr;
    QFormLayout* guestForm_ = nullptr;
    bool refreshing_ = false;
    bool manualDiscountShown_ = false;
};

} // namespace pos
