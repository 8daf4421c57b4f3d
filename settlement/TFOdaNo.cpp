/*
 * The room and payer payment screen for the open bill. It shows the bill totals and the payer,
 * found by room or card typed, searched or read by PayerCardReaders. It also has cash, card and
 * folio amount fields, plus the money tendered and its change. Each edit goes straight into
 * tAdisyon or through the payment helpers. refresh redraws every field from the bill, and
 * refreshing_ keeps that redraw from being read back as typing. Closing runs CloseBill once
 * typedFieldsAccepted passes. Interim print, leave and reject hand the effects_ FindPayer recorded
 * to RestoreBillAfterPayment. run builds the screen from the bill's stored room and card and
 * returns the outcome the chosen way out set.
 */
#include "settlement/TFOdaNo.h"

#include "platform/RunCommand.h"

#include "auth/CardIdentity.h"
#include "auth/Rights.h"
#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/InterimBill.h"
#include "printing/InvoicePrint.h"
#include "printing/TFFBilgi.h"
#include "settlement/BillClosing.h"
#include "settlement/ManualDiscount.h"
#include "settlement/PayerCardReaders.h"
#include "settlement/PayerLookup.h"
#include "settlement/SettlementSettings.h"
#include "settlement/TFDovizOdeme.h"
#include "settlement/TFHesapSec.h"
#include "settlement/TFIndSec.h"
#include "settlement/TFKKSec.h"
#include "settlement/TFodaSor2.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Payment keys and amount fields share this height, so each payment row lines up.
constexpr int kPaymentKeyHeight = 64;

QFont paymentFont(const QWidget* widget, int size, bool bold) {
    QFont font = widget->font();
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

QPushButton* paymentKey(const QString& text, const QString& name, QWidget* parent) {
    QPushButton* button = TouchButton(text, name, parent);
    button->setMinimumHeight(kPaymentKeyHeight);
    button->setFont(paymentFont(button, 16, true));
    // With NoFocus a key press leaves focus in the field being typed, so that field gets no
    // editingFinished from the click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Re-enables the print buttons on every way out of a close.
class PrintButtonsOff {
public:
    // While the close is awaited both buttons stay disabled, so another click cannot start a
    // second close.
    PrintButtonsOff(QPushButton* a, QPushButton* b) : a_(a), b_(b) {
        a_->setEnabled(false);
        b_->setEnabled(false);
    }
    ~PrintButtonsOff() {
        a_->setEnabled(true);
        b_->setEnabled(true);
    }
    PrintButtonsOff(const PrintButtonsOff&) = delete;
    PrintButtonsOff& operator=(const PrintButtonsOff&) = delete;

private:
    QPushButton* a_;
    QPushButton* b_;
};

} // namespace

TFOdaNo::TFOdaNo(TFDM& fdm, const QString& room, const QString& card, QWidget* parent)
    : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("TFOdaNo"));
    setWindowTitle(QStringLiteral("Oda No "));

    BtnYazdirKapat =
        paymentKey(QStringLiteral("&Yazdır+Kapat"), QStringLiteral("BtnYazdirKapat"), this);
    BtnYazdirCik =
        paymentKey(QStringLiteral("&Yazdır && Çık"), QStringLiteral("BtnYazdirCik"), this);
    BtnAraCikti = paymentKey(QStringLiteral("&Ara Çıktı"), QStringLiteral("BtnAraCikti"), this);
    BtnVazgec = paymentKey(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnYazdirKapat, BtnYazdirCik, BtnAraCikti, BtnVazgec})
        buttons->addWidget(button);

    auto* left = new QVBoxLayout;
    left->addWidget(buildTotals());
    left->addWidget(buildGuest(), 1);
    // The payment part and the keypad side by side: the screen fits a low screen.
    auto* keys = new QVBoxLayout;
    // Built before buildKeypad, which attaches these payment fields to the keypad. It is placed in
    // the layout only below.
    QWidget* payment = buildPayment();
    keys->addWidget(buildKeypad());
    keys->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(payment, 1);
    columns->addLayout(keys);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1180, 760);

    // Both print buttons close the bill. The two differ only in the outcome closeBill sets: Closed
    // for false, ClosedLogin for true.
    connect(BtnYazdirKapat, &QPushButton::clicked, this,
            [this] { RunCommand([this] { return closeBill(false); }); });
    connect(BtnYazdirCik, &QPushButton::clicked, this,
            [this] { RunCommand([this] { return closeBill(true); }); });
    connect(BtnAraCikti, &QPushButton::clicked, this,
            [this] { RunCommand([this] { return interimPrint(); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, &TFOdaNo::leave);
    // Needs every widget built above. It also sets manualDiscountShown_ before showDiscount reads
    // it.
    applyVisibility();

    // Payment defaults go into the bill before any lookup or refresh shows them.
    SetPaymentDefaults(fdm_, PaymentScreenDefaults(fdm_));

    readers_ = std::make_unique<PayerCardReaders>();
    // A read card replaces any typed room. The room is emptied and lookUp goes by card alone.
    connect(readers_.get(), &PayerCardReaders::cardRead, this, [this](const QString& read) {
        EOdaNO->clear();
        EKartNo->setText(read);
        lookUp(QString(), read);
    });
    // Reader errors replace the state text shown in LOkuyucu after start.
    connect(readers_.get(), &PayerCardReaders::readError, LOkuyucu, &QLabel::setText);
    readers_->start();
    LOkuyucu->setText(readers_->stateText());

    EOdaNO->setText(room);
    EKartNo->setText(card);
    // A payer key already on the bill is looked up at once. refresh runs either way, so the fields
    // show the bill.
    if (!room.trimmed().isEmpty() || !card.trimmed().isEmpty())
        lookUp(room, card);
    refresh();
}

TFOdaNo::~TFOdaNo() {
    // Stops the readers before the readers_ member is destroyed.
    if (readers_)
        readers_->stop();
}

QWidget* TFOdaNo::buildTotals() {
    auto* box = new QGroupBox(this);
    LToplam = new QLabel(box);
    LToplam->setObjectName(QStringLiteral("LToplam"));
    LInd = new QLabel(box);
    LInd->setObjectName(QStringLiteral("LInd"));
    LNet = new QLabel(box);
    LNet->setObjectName(QStringLiteral("LNet"));
    LNet->setFont(paymentFont(LNet, 26, true));
    for (QLabel* label : {LToplam, LInd})
        label->setFont(paymentFont(label, 14, false));
    LIndTanim = new QLabel(box);
    LIndTanim->setObjectName(QStringLiteral("LIndTanim"));
    LIndTanim->setWordWrap(true);
    BtnIndirim = TouchButton(QStringLiteral("İndirim Seç/Sil"), QStringLiteral("BtnIndirim"), box);
    EAdisyonNo = TouchLineEdit(QStringLiteral("EAdisyonNo"), box);
    EFUnvani = TouchLineEdit(QStringLiteral("EFUnvani"), box);
    EKisi = TouchLineEdit(QStringLiteral("EKisi"), box);
    auto* form = new QFormLayout;
    // Kept so applyVisibility can hide a whole row, label and field, by its field.
    totalsForm_ = form;
    form->addRow(LToplam);
    form->addRow(LInd);
    form->addRow(LNet);
    form->addRow(LIndTanim, BtnIndirim);
    form->addRow(QStringLiteral("Adisyon No"), EAdisyonNo);
    form->addRow(QStringLiteral("Fatura Ünvanı"), EFUnvani);
    form->addRow(QStringLiteral("Kişi Sayısı"), EKisi);
    box->setLayout(form);
    EAdisyonNo->setText(fdm_.tAdisyon.value(QStringLiteral("ADISYONNO")).toString());
    EFUnvani->setText(fdm_.tAdisyon.value(QStringLiteral("FUNVANI")).toString());
    EKisi->setText(fdm_.tAdisyon.value(QStringLiteral("KISI")).toString());
    // textEdited fires only on user edits, not on setText, so filling these fields writes nothing
    // back. The bill number is trimmed and cut to 20 characters before storing.
    connect(EAdisyonNo, &QLineEdit::textEdited, this,
            [this](const QString& text) { headerTyped("ADISYONNO", text.trimmed().left(20)); });
    // The invoice title is cut to 50 characters before it reaches FUNVANI.
    connect(EFUnvani, &QLineEdit::textEdited, this,
            [this](const QString& text) { headerTyped("FUNVANI", text.left(50)); });
    // Only a count PersonsTextRefusal accepts reaches KISI. Anything else waits for
    // editingFinished, where typedFieldsAccepted reports it.
    connect(EKisi, &QLineEdit::textEdited, this, [this](const QString& text) {
        int persons = 0;
        if (PersonsTextRefusal(text, &persons).isEmpty())
            headerTyped("KISI", persons);
    });
    connect(EKisi, &QLineEdit::editingFinished, this, [this] { typedFieldsAccepted(); });
    connect(BtnIndirim, &QPushButton::clicked, this, &TFOdaNo::chooseDiscount);
    return box;
}

QWidget* TFOdaNo::buildGuest() {
    auto* box = new QGroupBox(QStringLiteral("Misafir"), this);
    EOdaNO = TouchLineEdit(QStringLiteral("EOdaNO"), box);
    EKartNo = TouchLineEdit(QStringLiteral("EKartNo"), box);
    EKisiNo = TouchLineEdit(QStringLiteral("EKisiNo"), box);
    EKisiNo->setText(fdm_.tAdisyon.value(QStringLiteral("FKISINO")).toString());
    EKisiNo->setMaximumWidth(60);
    for (QLineEdit* field : {EOdaNO, EKartNo, EKisiNo})
        field->setFont(paymentFont(field, 16, true));
    QPushButton* up = TouchButton(QStringLiteral("▲"), QStringLiteral("BtnKisiArtir"), box);
    QPushButton* down = TouchButton(QStringLiteral("▼"), QStringLiteral("BtnKisiAzalt"), box);
    for (QPushButton* step : {up, down})
        step->setMinimumWidth(kTouchHeight);
    auto* person = new QHBoxLayout;
    person->addWidget(EKisiNo);
    person->addWidget(up);
    person->addWidget(down);
    person->addStretch();
    BtnOdaBul = TouchButton(QStringLiteral("Oda &Bul"), QStringLiteral("BtnOdaBul"), box);
    BtnAra = TouchButton(QStringLiteral("İsim/Oda/Personel Ara"), QStringLiteral("BtnAra"), box);
    BtnKartOku = TouchButton(QStringLiteral("Kart Oku"), QStringLiteral("BtnKartOku"), box);
    BtnPesinAl = TouchButton(QStringLiteral("Peşin Al"), QStringLiteral("BtnPesinAl"), box);
    auto* commands = new QGridLayout;
    commands->addWidget(BtnOdaBul, 0, 0);
    commands->addWidget(BtnAra, 0, 1);
    commands->addWidget(BtnKartOku, 1, 0);
    commands->addWidget(BtnPesinAl, 1, 1);
    LMisafir = new QLabel(box);
    LMisafir->setObjectName(QStringLiteral("LMisafir"));
    LMisafir->setFont(paymentFont(LMisafir, 12, false));
    LMisafir->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LOkuyucu = new QLabel(box);
    LOkuyucu->setObjectName(QStringLiteral("LOkuyucu"));
    auto* form = new QFormLayout;
    guestForm_ = form;
    form->addRow(QStringLiteral("Oda No"), EOdaNO);
    form->addRow(QStringLiteral("Kart No"), EKartNo);
    form->addRow(QStringLiteral("Kişi No"), person);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form);
    layout->addLayout(commands);
    layout->addWidget(LMisafir, 1);
    layout->addWidget(LOkuyucu);

    connect(BtnOdaBul, &QPushButton::clicked, this, &TFOdaNo::findPayer);
    connect(BtnAra, &QPushButton::clicked, this, &TFOdaNo::searchPayer);
    connect(BtnPesinAl, &QPushButton::clicked, this, &TFOdaNo::cashSale);
    connect(up, &QPushButton::clicked, this, [this] { stepPerson(1); });
    connect(down, &QPushButton::clicked, this, [this] { stepPerson(-1); });
    // A card reader that types like a keyboard writes into the emptied card field.
    connect(BtnKartOku, &QPushButton::clicked, this, [this] {
        EKartNo->clear();
        EKartNo->setFocus();
    });
    // Return in the room field clears the card, so findPayer looks up by room alone.
    connect(EOdaNO, &QLineEdit::returnPressed, this, [this] {
        EKartNo->clear();
        findPayer();
    });
    // Return in the card field keeps the room, so findPayer passes both keys.
    connect(EKartNo, &QLineEdit::returnPressed, this, &TFOdaNo::findPayer);
    return box;
}

QWidget* TFOdaNo::buildPayment() {
    GrpOdeme = new QGroupBox(QStringLiteral("Ödeme Şekli"), this);
    GrpOdeme->setObjectName(QStringLiteral("GrpOdeme"));
    auto* grid = new QGridLayout(GrpOdeme);
    // One table drives all three payment rows. field, all and rest point at the members, so the
    // loop creates and stores each widget.
    const struct {
        PaymentKind kind;
        const char* caption;
        const char* name;
        QLineEdit** field;
        QPushButton** all;
        QPushButton** rest;
    } rows[] = {
        {PaymentKind::Cash, "Nakit", "Nakit", &ENakit, &BtnNakit, &BtnKalanNakit},
        {PaymentKind::Card, "K.Kartı", "KKarti", &EKKarti, &BtnKKarti, &BtnKalanKKarti},
        {PaymentKind::Folio, "Folyo", "Folyo", &EFolyo, &BtnFolyo, &BtnKalanFolyo},
    };
    int row = 0;
    for (const auto& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        *r.all = paymentKey(QString::fromUtf8(r.caption), QStringLiteral("Btn") + name, GrpOdeme);
        *r.field = TouchLineEdit(QStringLiteral("E") + name, GrpOdeme);
        (*r.field)->setFont(paymentFont(*r.field, 18, true));
        (*r.field)->setAlignment(Qt::AlignRight);
        (*r.field)->setMinimumHeight(kPaymentKeyHeight);
        *r.rest = paymentKey(QStringLiteral("Kalan"), QStringLiteral("BtnKalan") + name, GrpOdeme);
        grid->addWidget(*r.all, row, 0);
        grid->addWidget(*r.field, row, 1);
        grid->addWidget(*r.rest, row, 2);
        // kind is copied out so each lambda captures its own value rather than the loop element.
        const PaymentKind kind = r.kind;
        connect(*r.all, &QPushButton::clicked, this, [this, kind] { payAll(kind); });
        connect(*r.rest, &QPushButton::clicked, this, [this, kind] { payRemainder(kind); });
        // Leaving an amount field checks every typed field, then takes this kind's amount through
        // amountLeft.
        connect(*r.field, &QLineEdit::editingFinished, this, [this, kind] { amountLeft(kind); });
        ++row;
    }
    // The money handed over and its change, large.
    auto* tendered = new QLabel(QStringLiteral("Verilen"), GrpOdeme);
    tendered->setFont(paymentFont(tendered, 16, true));
    EVerilen = TouchLineEdit(QStringLiteral("EVerilen"), GrpOdeme);
    EVerilen->setFont(paymentFont(EVerilen, 18, true));
    EVerilen->setAlignment(Qt::AlignRight);
    EVerilen->setMinimumHeight(kPaymentKeyHeight);
    grid->addWidget(tendered, row, 0);
    grid->addWidget(EVerilen, row, 1);
    ++row;
    auto* quick = new QHBoxLayout;
    // Each quick key passes its amount to AddTendered. The Sil key below passes 0.
    for (int amount : {10, 20, 50, 100, 200}) {
        QPushButton* key =
            paymentKey(QString::number(amount),
                       QStringLiteral("BtnVerilen") + QString::number(amount), GrpOdeme);
        key->setMinimumWidth(kTouchHeight + 16);
        connect(key, &QPushButton::clicked, this, [this, amount] { addTendered(amount); });
        quick->addWidget(key);
    }
    QPushButton* clear =
        paymentKey(QStringLiteral("Sil"), QStringLiteral("BtnVerilenSil"), GrpOdeme);
    connect(clear, &QPushButton::clicked, this, [this] { addTendered(0); });
    quick->addWidget(clear);
    grid->addLayout(quick, row, 0, 1, 3);
    ++row;
    LParaUstu = new QLabel(GrpOdeme);
    LParaUstu->setObjectName(QStringLiteral("LParaUstu"));
    LParaUstu->setFont(paymentFont(LParaUstu, 26, true));
    grid->addWidget(LParaUstu, row, 0, 1, 3);
    return GrpOdeme;
}

// Must run after the other three builders, since every field it attaches already exists.
QWidget* TFOdaNo::buildKeypad() {
    auto* keypad = new TouchKeypad(ENakit, false, this);
    for (QLineEdit* field : {EKKarti, EFolyo, EVerilen, EOdaNO, EKartNo, EAdisyonNo, EKisi})
        keypad->addField(field);
    const QString mark = PaymentDecimalMark();
    keypad->addKey(mark, mark, QStringLiteral("BtnKusurat"));
    keypad->addKey(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("BtnT"));
    // Typed on the keys or a keyboard, the amount follows the field.
    const struct {
        QLineEdit* field;
        PaymentKind kind;
    } amounts[] = {
        {ENakit, PaymentKind::Cash}, {EKKarti, PaymentKind::Card}, {EFolyo, PaymentKind::Folio}};
    for (const auto& a : amounts) {
        const PaymentKind kind = a.kind;
        // textChanged, unlike textEdited, also fires on keypad input and on setText from refresh.
        // amountTyped ignores the latter through refreshing_.
        connect(a.field, &QLineEdit::textChanged, this,
                [this, kind](const QString& text) { amountTyped(kind, text); });
    }
    // Takes tendered money the same way, so the change follows every key press.
    connect(EVerilen, &QLineEdit::textChanged, this, &TFOdaNo::tenderedTyped);
    return keypad;
}

void TFOdaNo::applyVisibility() {
    const bool tableService = PosState::current().TableServiceMode;
    const QString department = fdm_.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    // Cash sale and manual discount need table service mode as well as their own settings.
    BtnPesinAl->setVisible(tableService && CashSaleButtonShown());
    GrpOdeme->setVisible(PaymentKindsShown());
    BtnAraCikti->setVisible(InterimPrintButtonShown());
    BtnYazdirCik->setVisible(PrintAndLeaveButtonShown());
    BtnYazdirKapat->setVisible(DepartmentPrintAndCloseButtonShown(department));
    manualDiscountShown_ = tableService && ManualDiscountButtonShown();
    showDiscount();
    BtnKartOku->setVisible(PayerCardReaders::ReadButtonOnly());
    totalsForm_->setRowVisible(EFUnvani, InvoiceTitleShownOnPayment());
    totalsForm_->setRowVisible(EKisi, PersonsShownOnPayment());
    // The paper bill number row shows only in table service with the number compulsory.
    totalsForm_->setRowVisible(EAdisyonNo, tableService && PaperBillNumberCompulsory());
    guestForm_->setRowVisible(EOdaNO, RoomFieldShown());
    guestForm_->setRowVisible(EKartNo, CardFieldShown());
}

// The person number always comes from EKisiNo. FindPayer may ask TFHesapSec::choose to pick among
// several accounts, and records in effects_ what it did to the bill for RestoreBillAfterPayment.
bool TFOdaNo::lookUp(const QString& room, const QString& card) {
    PayerQuery query;
    query.room = room.trimmed();
    query.card = card.trimmed();
    query.person = EKisiNo->text().trimmed();
    const PayerResult r = FindPayer(fdm_, query, &TFHesapSec::choose, &effects_);
    // On failure the guest details are cleared but the typed room and card stay for correction.
    if (!r.ok) {
        LMisafir->clear();
        ShowBigMessage(r.error);
        showDiscount();
        refresh();
        return false;
    }
    LMisafir->setText(PayerDetailLines(r.payer).join(QLatin1Char('\n')));
    // The found payer's room and person replace whatever was typed.
    EOdaNO->setText(r.payer.room);
    EKisiNo->setText(r.payer.person);
    // The outlets' cash folio takes no room charge.
    for (QWidget* folio : {static_cast<QWidget*>(BtnFolyo), static_cast<QWidget*>(BtnKalanFolyo),
                           static_cast<QWidget*>(EFolyo)})
        folio->setEnabled(!r.payer.cashFolio);
    showDiscount();
    refresh();
    return true;
}

void TFOdaNo::chooseDiscount() {
    // Needs the INDIRIM SEC right. A cancelled or refused window changes nothing on screen.
    if (!HasPosRight(QStringLiteral("INDIRIM SEC")) || !TFIndSec::run(fdm_))
        return;
    // The choice counts through the payer's definitions: look the payer up again.
    if (!EOdaNO->text().trimmed().isEmpty() || !EKartNo->text().trimmed().isEmpty())
        lookUp(EOdaNO->text(), EKartNo->text());
    else
        showDiscount();
}

void TFOdaNo::showDiscount() {
    LIndTanim->setText(DiscountNamesOfBill(fdm_));
    // The payer's own definitions leave nothing to choose by hand.
    BtnIndirim->setVisible(manualDiscountShown_ && !DefinitionsGaveDiscount(fdm_));
}

void TFOdaNo::findPayer() {
    if (!HasPosRight(QStringLiteral("ODA BUL")))
        return;
    // The card text is cleaned and written back, so the field shows exactly what is looked up.
    const QString card = CleanCardEntry(EKartNo->text()).trimmed();
    EKartNo->setText(card);
    lookUp(EOdaNO->text(), card);
}

void TFOdaNo::searchPayer() {
    if (!HasPosRight(QStringLiteral("HESAP ALIRKEN ODA SOR")))
        return;
    const std::optional<PayerChoice> choice = TFodaSor2::choose();
    if (!choice)
        return;
    // An account hit is looked up by card with the room emptied. Any other page goes by room and
    // person, with the card emptied.
    if (choice->page == PayerSearchPage::Account) {
        EOdaNO->clear();
        EKartNo->setText(choice->candidate.card);
        lookUp(QString(), choice->candidate.card);
        return;
    }
    EKartNo->clear();
    EOdaNO->setText(choice->candidate.room);
    EKisiNo->setText(choice->candidate.person);
    lookUp(choice->candidate.room, QString());
}

void TFOdaNo::cashSale() {
    if (!HasPosRight(QStringLiteral("PESIN SATIS YAP")))
        return;
    // The card amount typed stays; the rest of the net is cash.
    const double card = PaymentAmount(fdm_, PaymentKind::Card);
    EKartNo->clear();
    EOdaNO->setText(CashFolioRoom());
    // PayCardRestInCash runs only when the cash folio room was found.
    if (lookUp(EOdaNO->text(), QString())) {
        PayCardRestInCash(fdm_, card);
        refresh();
    }
    // The currency window opens whether or not the lookup succeeded, whenever the setting and the
    // right allow it.
    if (CurrencyOnCashSale() && HasPosRight(QStringLiteral("DOVIZLI ODEME"))) {
        TFDovizOdeme::run(fdm_);
        refresh();
    }
}

void TFOdaNo::stepPerson(int step) {
    // StepPerson gives the next person number from the room and the current number; the lookup
    // then reloads the payer for it.
    EKisiNo->setText(StepPerson(EOdaNO->text(), EKisiNo->text(), step));
    lookUp(EOdaNO->text(), EKartNo->text());
}

void TFOdaNo::payAll(PaymentKind kind) {
    PayAllBy(fdm_, kind);
    refresh();
}

void TFOdaNo::payRemainder(PaymentKind kind) {
    // Focus moves to this field first, so a refused remainder can be corrected where it belongs.
    amountField(kind)->setFocus();
    if (!PayRemainderBy(fdm_, kind))
        ShowBigMessage(QStringLiteral("Adisyon Toplamı Geçilemez"));
    refresh();
}

void TFOdaNo::addTendered(double amount) {
    if (const QString refusal = AddTendered(fdm_, amount); !refusal.isEmpty())
        ShowBigMessage(refusal, false, 20, QStringLiteral("red"));
    refresh();
}

void TFOdaNo::amountTyped(PaymentKind kind, const QString& text) {
    if (refreshing_)
        return;
    // Half typed or wrong, the amount waits: leaving the field or closing tells why.
    double amount = 0;
    // A negative net means a refund, where only zero or negative amounts are taken. Example: with
    // a net of -40, "-40" is stored at once while "40" waits.
    const bool refund = fdm_.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble() < 0;
    if (ParseAmount(text, &amount) && (refund ? amount <= 0 : amount >= 0))
        SetPaymentAmount(fdm_, kind, amount);
    showChange();
}

void TFOdaNo::tenderedTyped(const QString& text) {
    if (refreshing_)
        return;
    double given = 0;
    // VPARA changes only when TenderedRefusal accepts the text; a refused text still redraws the
    // change from the last value.
    if (TenderedRefusal(fdm_, text, &given).isEmpty())
        headerTyped("VPARA", given);
    showChange();
}

// Checks cash, card, folio, tendered money and persons in that order; the first refusal ends the
// checks. Returns true only when every typed field stands.
bool TFOdaNo::typedFieldsAccepted() {
    QString refusal;
    double value = 0;
    for (PaymentKind kind : {PaymentKind::Cash, PaymentKind::Card, PaymentKind::Folio}) {
        refusal = PaymentAmountRefusal(fdm_, kind, amountField(kind)->text(), &value);
        if (!refusal.isEmpty()) {
            AcceptPaymentAmount(fdm_, kind); // an amount above the net is not kept
            break;
        }
    }
    // What was typed wrong never reached the bill: the last amount taken stands.
    if (refusal.isEmpty())
        refusal = TenderedRefusal(fdm_, EVerilen->text(), &value);
    // The persons as the bill has them (0 for uncounted) stand; what was typed must be taken.
    const QString persons = fdm_.tAdisyon.value(QStringLiteral("KISI")).toString();
    int typed = 0;
    // Persons are checked only when the text differs from the bill's value. A refused count is put
    // back to that value.
    if (refusal.isEmpty() && EKisi->text().trimmed() != persons) {
        refusal = PersonsTextRefusal(EKisi->text(), &typed);
        if (!refusal.isEmpty())
            EKisi->setText(persons);
    }
    if (refusal.isEmpty())
        return true;
    refresh(); // the fields show again what the bill holds, before the message takes the focus
    ShowBigMessage(refusal, false, 20, QStringLiteral("red"));
    return false;
}

void TFOdaNo::showChange() {
    // Change is worked out from VPARA and the cash amount only; card and folio play no part.
    LParaUstu->setText(
        QStringLiteral("Para Üstü: ") +
        FormatMoney(ChangeDue(fdm_.tAdisyon.value(QStringLiteral("VPARA")).toDouble(),
                              PaymentAmount(fdm_, PaymentKind::Cash))));
}

void TFOdaNo::amountLeft(PaymentKind kind) {
    // AcceptPaymentAmount runs only once every field passes. refresh follows only when it returns
    // false, so a kept amount keeps its typed text.
    if (typedFieldsAccepted() && !AcceptPaymentAmount(fdm_, kind))
        refresh();
}

void TFOdaNo::headerTyped(const char* column, const QVariant& value) {
    TDDSet& bill = fdm_.tAdisyon;
    // bill.edit() comes before every write, so each typed header value goes into tAdisyon the same
    // way.
    bill.edit();
    bill.setValue(QString::fromLatin1(column), value);
}

QLineEdit* TFOdaNo::amountField(PaymentKind kind) const {
    switch (kind) {
    case PaymentKind::Cash:
        return ENakit;
    case PaymentKind::Card:
        return EKKarti;
    case PaymentKind::Folio:
        // Folio breaks out to the final return, which also covers any value outside the three
        // kinds.
        break;
    }
    return EFolyo;
}

void TFOdaNo::refresh() {
    // Held for the whole redraw, since setText on the amount fields and EVerilen fires their
    // textChanged handlers.
    refreshing_ = true;
    const TDDSet& bill = fdm_.tAdisyon;
    const auto money = [&bill](const char* column) {
        return FormatMoney(bill.value(QString::fromLatin1(column)).toDouble());
    };
    LToplam->setText(QStringLiteral("Toplam: ") + money("STOPLAM"));
    LInd->setText(QStringLiteral("İnd: ") + money("INDTOPLAM"));
    LNet->setText(QStringLiteral("Net: ") + money("TOPLAM"));
    for (PaymentKind kind : {PaymentKind::Cash, PaymentKind::Card, PaymentKind::Folio})
        amountField(kind)->setText(PaymentEditText(PaymentAmount(fdm_, kind)));
    EVerilen->setText(PaymentEditText(bill.value(QStringLiteral("VPARA")).toDouble()));
    showChange();
    refreshing_ = false;
}

Task<void> TFOdaNo::closeBill(bool loginNext) {
    // A refused field stops the close before the print buttons are turned off.
    if (!typedFieldsAccepted())
        co_return;
    const PrintButtonsOff off(BtnYazdirKapat, BtnYazdirCik);
    BillCloseOptions options;
    options.chooseCardType = &TFKKSec::choose;
    options.printInvoice = [](TFDM& fdm) { return PrintInvoice(fdm, &TFFBilgi::ask); };
    const bool closed = co_await CloseBill(fdm_, std::move(options));
    // A failed close keeps the screen open and redraws whatever CloseBill left in the bill.
    if (!closed) {
        refresh();
        co_return;
    }
    outcome_ = loginNext ? PaymentOutcome::ClosedLogin : PaymentOutcome::Closed;
    QDialog::accept();
}

Task<void> TFOdaNo::interimPrint() {
    QString error;
    // If the bill cannot be saved, nothing is printed and the screen stays open.
    if (!fdm_.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        co_return;
    }
    co_await PrintInterimBill(fdm_);
    // The interim bill showed the payer's prices; the bill itself is not closed.
    if (!RestoreBillAfterPayment(fdm_, &effects_, &error))
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
    // Set, and the window accepted, even when the restore above failed.
    outcome_ = PaymentOutcome::InterimPrinted;
    QDialog::accept();
}

void TFOdaNo::leave() {
    // The payer and the amounts typed stay with an open bill.
    QString error;
    if (!RestoreBillAfterPayment(fdm_, &effects_, &error))
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
    outcome_ = PaymentOutcome::Left;
    // Calls the base reject, not the override below, so leave does not call itself.
    QDialog::reject();
}

void TFOdaNo::reject() {
    // Routes Escape and the window's close through leave as well, so every cancel restores the
    // bill and sets Left.
    leave();
}

PaymentOutcome TFOdaNo::run(TFDM& fdm) {
    // Without a bill, nothing opens.
    if (!fdm.hasBill())
        return PaymentOutcome::Left;
    if (!HotelMode()) {
        ShowWarning(QStringLiteral("Üye ödeme ekranı bu kurulumda henüz yok; adisyon açık kaldı."));
        return PaymentOutcome::Left;
    }
    const BillPayerKeys payer = BillPayerKeysOf(fdm);
    // The screen opens on the room and card the bill already carries.
    TFOdaNo screen(fdm, payer.room, payer.card);
    DialogService::instance().execModal(&screen);
    // The outcome is read after the modal loop, from whichever way out the screen was closed.
    return screen.outcome();
}

} // namespace pos
