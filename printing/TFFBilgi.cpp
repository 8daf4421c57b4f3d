/*
 * Edits the invoice party of the open bill held in fdm_.tAdisyon. Six line edits mirror bill
 * columns, and their values come in by typing, by picking an account from two combo boxes, or by
 * copying from the account card or the bill's member through InvoiceParty. showBill reloads every
 * edit and both account lists from the bill, with filling_ set while it does. typed_ records that
 * the bill holds values not yet saved, so reject cancels them. Kaydet and Fatura Kes both save the
 * bill through confirm and then accept.
 */
#include "printing/TFFBilgi.h"
#include "printing/InvoiceParty.h"

#include "core/AuditLog.h"
#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "printing/PrintSettings.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos {

namespace {
const QString kPartyCaption =
    QStringLiteral("Lütfen Fatura Bilgilerini Giriniz  veya Listeden Seçiniz ");
} // namespace

TFFBilgi::TFFBilgi(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FFBilgi"));
    setWindowTitle(QStringLiteral("Fatura Bilgisi"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Fatura Kartı"), this);
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    // One of two pages, without tabs: accounts, or the bill's member.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    auto* accountPage = new QWidget(pages_);
    accountPage->setObjectName(QStringLiteral("CariBilgileri"));
    auto* accountLayout = new QVBoxLayout(accountPage);
    accountLayout->addWidget(new QLabel(QStringLiteral("Cari Bilgileri"), accountPage));
    accountLayout->addWidget(new QLabel(kPartyCaption, accountPage));
    auto* pickers = new QFormLayout;
    byCode_ = new QComboBox(accountPage);
    byCode_->setObjectName(QStringLiteral("CBKodu"));
    byCode_->setMinimumHeight(kTouchHeight);
    byTitle_ = new QComboBox(accountPage);
    byTitle_->setObjectName(QStringLiteral("CBUnvan"));
    byTitle_->setMinimumHeight(kTouchHeight);
    pickers->addRow(QStringLiteral("Kodu"), byCode_);
    pickers->addRow(QStringLiteral("Ünvan"), byTitle_);
    accountLayout->addLayout(pickers);
    auto* accountButtons = new QHBoxLayout;
    QPushButton* read =
        TouchButton(QStringLiteral("Karttan Oku"), QStringLiteral("BtnKarttanOku"), accountPage);
    QPushButton* readSecond = TouchButton(QStringLiteral("2. Fatura Bilgilerini Oku"),
                                          QStringLiteral("BtnEkOku"), accountPage);
    QPushButton* update = TouchButton(QStringLiteral("Karttaki Adresi Güncelle veya Ekle"),
                                      QStringLiteral("BtnKartGuncelle"), accountPage);
    QPushButton* updateSecond = TouchButton(QStringLiteral("2. Fatura Bilgilerini Güncelle"),
                                            QStringLiteral("BtnEkGuncelle"), accountPage);
    for (QPushButton* b : {read, readSecond, update, updateSecond})
        accountButtons->addWidget(b);
    accountLayout->addLayout(accountButtons);
    // The two second-address buttons are shown or hidden together by one setting; their
    // connections are made either way.
    const bool secondAddress = InvoiceSecondAddressButtons();
    readSecond->setVisible(secondAddress);
    updateSecond->setVisible(secondAddress);

    auto* memberPage = new QWidget(pages_);
    memberPage->setObjectName(QStringLiteral("UyeBilgileri"));
    auto* memberLayout = new QVBoxLayout(memberPage);
    memberLayout->addWidget(new QLabel(QStringLiteral("Üye Bilgileri"), memberPage));
    memberLayout->addWidget(new QLabel(kPartyCaption, memberPage));
    auto* memberButtons = new QHBoxLayout;
    QPushButton* readMember = TouchButton(QStringLiteral("Üye Bilgilerinden Oku"),
                                          QStringLiteral("BtnUyeOku"), memberPage);
    QPushButton* typeIn = TouchButton(QStringLiteral("Bilgileri Kendim Gireceğim"),
                                      QStringLiteral("BtnKendimGirecegim"), memberPage);
    memberButtons->addWidget(readMember);
    memberButtons->addWidget(typeIn);
    memberLayout->addLayout(memberButtons);
    // Added in this order so index 0 is the account page and index 1 the member page, which
    // memberPage() and the start-up choice rely on.
    pages_->addWidget(accountPage);
    pages_->addWidget(memberPage);
    layout->addWidget(pages_);

    auto* form = new QFormLayout;
    const struct {
        const char* field;
        const char* label;
    } rows[] = {{"FUNVANI", "Ünvanı"}, {"FADRESI1", "Adresi"}, {"FADRESI2", ""},
                {"FVD", "VD/ VDNo"},   {"FVDNO", ""},          {"MUSTERIADI", "Yetkili"}};
    for (const auto& row : rows) {
        const QString field = QString::fromLatin1(row.field);
        // Object names are "E" plus the column, e.g. "EFUNVANI", and the maximum length is
        // InvoiceParty's width for that column.
        QLineEdit* e = TouchLineEdit(QStringLiteral("E") + field, this);
        e->setMaxLength(InvoiceParty::fieldWidth(field));
        edits_ << qMakePair(field, e);
        form->addRow(QString::fromUtf8(row.label), e);
        // Uses textEdited rather than textChanged, so the setText calls in showBill and
        // fieldEdited do not come back here.
        connect(e, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { fieldEdited(field, text); });
    }
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = TouchButton(QStringLiteral("Kaydet"), QStringLiteral("BtnKaydet"), this);
    QPushButton* invoice =
        TouchButton(QStringLiteral("&Fatura Kes"), QStringLiteral("BtnFaturaKes"), this);
    QPushButton* cancel = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    cancel->setVisible(!CashSaleInvoiceCompulsory());
    buttons->addStretch();
    for (QPushButton* b : {save, invoice, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, so showBill's setCurrentIndex does not pick an
    // account.
    connect(byCode_, &QComboBox::activated, this, &TFFBilgi::pickByCode);
    connect(byTitle_, &QComboBox::activated, this, &TFFBilgi::pickByTitle);
    connect(read, &QPushButton::clicked, this, [this] { readAccount(false); });
    connect(readSecond, &QPushButton::clicked, this, [this] { readAccount(true); });
    connect(update, &QPushButton::clicked, this, [this] { updateAccount(false); });
    connect(updateSecond, &QPushButton::clicked, this, [this] { updateAccount(true); });
    // After a successful copy the bill is shown again; after a failed one the edits keep their
    // text.
    connect(readMember, &QPushButton::clicked, this,
            [this] { afterCopy(InvoiceParty::copyMember(fdm_)); });
    connect(typeIn, &QPushButton::clicked, this, [this] { afterCopy(InvoiceParty::clear(fdm_)); });
    connect(save, &QPushButton::clicked, this, &TFFBilgi::confirm);
    connect(invoice, &QPushButton::clicked, this, &TFFBilgi::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A member id above zero opens the member page; an id of 0, or a missing one, opens the
    // account page.
    pages_->setCurrentIndex(fdm_.tAdisyon.value(QStringLiteral("MID")).toInt() > 0 ? 1 : 0);
    showBill();
}

QLineEdit* TFFBilgi::edit(const QString& field) const {
    // A linear search over the edits; an unknown column gives null.
    for (const auto& [name, e] : edits_) {
        if (name == field)
            return e;
    }
    return nullptr;
}

bool TFFBilgi::memberPage() const {
    return pages_->currentIndex() == 1;
}

void TFFBilgi::showBill() {
    filling_ = true;
    for (const auto& [field, e] : edits_)
        e->setText(fdm_.tAdisyon.value(field).toString());
    // The accounts are reloaded on every call, so the combo boxes reflect an update just saved to
    // a card.
    accounts_ = InvoiceAccounts();
    const int current = fdm_.tAdisyon.value(QStringLiteral("MUSTERIID")).toInt();
    byCode_->clear();
    byTitle_->clear();
    // A blank first entry carries no data, and that invalid data converts to 0 when picked.
    byCode_->addItem(QString());
    byTitle_->addItem(QString());
    for (const InvoiceAccount& a : accounts_) {
        byCode_->addItem(a.code + QStringLiteral(" - ") + a.title, a.id);
        byTitle_->addItem(a.title, a.id);
    }
    // Only byCode_ is set to the bill's account; byTitle_ stays on its blank entry. at > 0 skips
    // the blank row, so picked_ changes only on a real match and otherwise keeps its value.
    const int at = byCode_->findData(current);
    byCode_->setCurrentIndex(at >= 0 ? at : 0);
    if (at > 0)
        picked_ = current;
    filling_ = false;
}

void TFFBilgi::fieldEdited(const QString& field, const QString& text) {
    if (filling_)
        return;
    // The typed text is normalised by InvoiceParty::typedText before it is stored.
    const QString upper = InvoiceParty::typedText(text);
    QLineEdit* e = edit(field);
    // When normalising changed the text, it is written back with the cursor kept where it was, so
    // typing in the middle does not jump to the end.
    if (e && upper != text) {
        const int cursor = e->cursorPosition();
        e->setText(upper);
        e->setCursorPosition(cursor);
    }
    // typed_ is set only when setTyped reports a change to the bill, and it is never cleared here.
    if (InvoiceParty::setTyped(fdm_, field, upper))
        typed_ = true;
}

void TFFBilgi::pickByCode(int index) {
    // The blank entry gives 0, which readAccount treats as no choice.
    picked_ = byCode_->itemData(index).toInt();
    if (InvoiceParty::pickAccount(fdm_, picked_))
        typed_ = true;
}

void TFFBilgi::pickByTitle(int index) {
    picked_ = byTitle_->itemData(index).toInt();
    // The title list carries ids, but the bill is set by the account's code, found by matching the
    // id in accounts_.
    for (const InvoiceAccount& a : accounts_) {
        if (a.id == picked_ && InvoiceParty::pickAccountCode(fdm_, a.code))
            typed_ = true;
    }
}

void TFFBilgi::readAccount(bool second) {
    // 0 means no account is picked: either the blank entry was chosen or nothing has been picked
    // since the window opened.
    if (picked_ == 0) {
        ShowWarning(QStringLiteral("Lütfen listeden bir cari seçiniz."));
        return;
    }
    afterCopy(InvoiceParty::copyAccount(fdm_, picked_, second));
}

void TFFBilgi::updateAccount(bool second) {
    // Writing to the account card needs the operation password; without it nothing is done.
    if (!AskOperationPassword(setting::Sistem_CariGuncelleSifresi))
        return;
    afterCopy(InvoiceParty::saveToAccount(fdm_, second));
}

void TFFBilgi::afterCopy(bool ok) {
    if (ok) {
        typed_ = false; // saved with the copy
        showBill();
    }
}

bool TFFBilgi::confirm() {
    QString error;
    // On failure the window stays open and typed_ keeps its value, so Vazgeç can still drop the
    // edits.
    if (!fdm_.SaveBill(&error)) {
        HandleError(QStringLiteral("Fatura bilgileri kaydedilemedi: ") + error);
        return false;
    }
    typed_ = false;
    QDialog::accept();
    return true;
}

bool TFFBilgi::ask(TFDM& fdm) {
    TFFBilgi window(fdm);
    // The window lives on the stack only for the modal run, and the result is true only when it
    // was accepted, which confirm does.
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

void TFFBilgi::reject() {
    // The bill's pending changes are cancelled only when something was typed or picked since the
    // last save or copy.
    if (typed_)
        fdm_.tAdisyon.cancel();
    typed_ = false;
    QDialog::reject();
}

} // namespace pos
