#include "printing/TFFBilgi.h"

#include "core/AuditLog.h"
#include "core/ParamStore.h"
#include "core/Passwords.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos {

namespace {

const QString kPartyCaption =
    QStringLiteral("Lütfen Fatura Bilgilerini Giriniz  veya Listeden Seçiniz ");

// The bill's party columns and their widths.
const struct {
    const char* field;
    int width;
} kPartyFields[] = {{"FUNVANI", 50}, {"FADRESI1", 50}, {"FADRESI2", 50},
                    {"FVD", 25},     {"FVDNO", 25},    {"MUSTERIADI", 50}};

TZelvoriDB& partyDb() {
    return TFSDM::instance()->DB;
}

QString partyFit(const QString& text, int width) {
    return text.trimmed().left(width);
}

int partyWidth(const QString& field) {
    for (const auto& f : kPartyFields) {
        if (field == QLatin1String(f.field))
            return f.width;
    }
    return 50;
}

// The accounts' contact person: YETKILI where the table has it, else the name column.
QString partyContactColumn() {
    const StatementResult probe = partyDb().exec(QStringLiteral("SELECT * FROM CARI WHERE 1=0"));
    return probe.columnIndex(QStringLiteral("YETKILI")) >= 0 ? QStringLiteral("YETKILI")
                                                             : QStringLiteral("ADISOYADI");
}

bool partySetBill(TFDM& fdm, const QList<QPair<QString, QVariant>>& values) {
    if (!fdm.hasBill() || !fdm.tAdisyon.edit())
        return false;
    for (const auto& [field, value] : values) {
        const QVariant fitted = value.typeId() == QMetaType::QString
                                    ? QVariant(partyFit(value.toString(), partyWidth(field)))
                                    : value;
        if (!fdm.tAdisyon.setValue(field, fitted)) {
            ShowWarning(fdm.tAdisyon.lastError());
            return false;
        }
    }
    QString error;
    if (!fdm.SaveBill(&error)) {
        HandleError(QStringLiteral("Fatura bilgileri kaydedilemedi: ") + error);
        return false;
    }
    return true;
}

QString partyText(const TFDM& fdm, const char* field) {
    return fdm.tAdisyon.value(QString::fromLatin1(field)).toString().trimmed();
}

} // namespace

QList<InvoiceAccount> InvoiceAccounts() {
    QList<InvoiceAccount> accounts;
    const StatementResult r = partyDb().exec(
        QStringLiteral("SELECT CARIID, KODU, UNVANI FROM CARI WHERE TIP='CARI' ORDER BY UNVANI"));
    if (!r.ok) {
        HandleError(r.error);
        return accounts;
    }
    for (const auto& row : r.rows)
        accounts << InvoiceAccount{row.value(0).toInt(), row.value(1).toString(),
                                   row.value(2).toString()};
    return accounts;
}

namespace InvoiceParty {

bool copyAccount(TFDM& fdm, int accountId, bool second) {
    const StatementResult r = partyDb().exec(
        QStringLiteral("SELECT CARIID, UNVANI, %1, ADRES1, ADRES2, VDNO, VD, EK1, EK2, EK3, EK4, "
                       "EK5 FROM CARI WHERE CARIID=?")
            .arg(partyContactColumn()),
        {accountId});
    if (!r.ok) {
        HandleError(r.error);
        return false;
    }
    if (!r.hasRows()) {
        ShowWarning(QStringLiteral("Cari kart bulunamadı; listeden bir cari seçiniz."));
        return false;
    }
    const auto text = [&r](int column) { return r.value(0, column).toString(); };
    const int first = second ? 7 : 1; // EK1.. or UNVANI..
    return partySetBill(fdm, {{QStringLiteral("MUSTERIID"), r.value(0, 0).toInt()},
                              {QStringLiteral("FUNVANI"), text(first)},
                              {QStringLiteral("MUSTERIADI"), text(2)},
                              {QStringLiteral("FADRESI1"), text(second ? 8 : 3)},
                              {QStringLiteral("FADRESI2"), text(second ? 9 : 4)},
                              {QStringLiteral("FVDNO"), text(second ? 10 : 5)},
                              {QStringLiteral("FVD"), text(second ? 11 : 6)}});
}

bool copyMember(TFDM& fdm) {
    const int member = fdm.tAdisyon.value(QStringLiteral("MID")).toInt();
    const StatementResult r =
        partyDb().exec(QStringLiteral("SELECT FUNVAN, AD, SOYAD, FADRES1, ADRES1, FADRES2, "
                                      "ADRES2, VDNO, VATNO, VD FROM MISAFIR WHERE MID=?"),
                       {member});
    if (!r.ok) {
        HandleError(r.error);
        return false;
    }
    if (!r.hasRows()) {
        ShowWarning(QStringLiteral("Üye kaydı bulunamadı."));
        return false;
    }
    const auto text = [&r](int column) { return r.value(0, column).toString().trimmed(); };
    const auto either = [&text](int preferred, int fallback) {
        return text(preferred).isEmpty() ? text(fallback) : text(preferred);
    };
    const QString title = text(0).isEmpty() ? (text(1) + u' ' + text(2)).trimmed() : text(0);
    return partySetBill(fdm, {{QStringLiteral("FUNVANI"), title},
                              {QStringLiteral("FADRESI1"), either(3, 4)},
                              {QStringLiteral("FADRESI2"), either(5, 6)},
                              {QStringLiteral("FVDNO"), either(7, 8)},
                              {QStringLiteral("FVD"), text(9)}});
}

bool clear(TFDM& fdm) {
    return partySetBill(fdm, {{QStringLiteral("FUNVANI"), QString()},
                              {QStringLiteral("FADRESI1"), QString()},
                              {QStringLiteral("FADRESI2"), QString()},
                              {QStringLiteral("FVDNO"), QString()},
                              {QStringLiteral("FVD"), QString()}});
}

bool saveToAccount(TFDM& fdm, bool second) {
    if (!fdm.hasBill())
        return false;
    const QString contact = partyContactColumn();
    const int id = fdm.tAdisyon.value(QStringLiteral("MUSTERIID")).toInt();
    const bool exists =
        id != 0 &&
        partyDb().exec(QStringLiteral("SELECT CARIID FROM CARI WHERE CARIID=?"), {id}).hasRows();
    const QVariantList values{partyFit(partyText(fdm, "FUNVANI"), 50),
                              partyFit(partyText(fdm, "MUSTERIADI"), 50),
                              partyText(fdm, "FADRESI1"),
                              partyText(fdm, "FADRESI2"),
                              partyFit(partyText(fdm, "FVDNO"), 20),
                              partyText(fdm, "FVD")};
    if (second || exists) {
        if (!exists) {
            ShowWarning(QStringLiteral("Cari kart bulunamadı; 2. fatura bilgileri yalnız kayıtlı "
                                       "bir cari karta yazılır."));
            return false;
        }
        const QString sql = second ? QStringLiteral("UPDATE CARI SET EK1=?, %1=?, EK2=?, EK3=?, "
                                                    "EK4=?, EK5=? WHERE CARIID=?")
                                   : QStringLiteral("UPDATE CARI SET UNVANI=?, %1=?, ADRES1=?, "
                                                    "ADRES2=?, VDNO=?, VD=? WHERE CARIID=?");
        const StatementResult r = partyDb().exec(sql.arg(contact), values + QVariantList{id});
        if (!r.ok)
            HandleError(QStringLiteral("Cari kart güncellenemedi: ") + r.error);
        return r.ok;
    }
    // A new account, numbered like every account, and the bill pointing at it.
    TDDSet account(&partyDb());
    account.eTableName = QStringLiteral("CARI");
    account.eFilter = QStringLiteral("1=0");
    if (!account.open() || !account.append()) {
        HandleError(QStringLiteral("Cari kart eklenemedi: ") + account.lastError());
        return false;
    }
    const int newId = account.value(QStringLiteral("CARIID")).toInt();
    const QString code = partyText(fdm, "MUSTERIKODU");
    const QList<QPair<QString, QVariant>> columns{
        {QStringLiteral("KODU"), code.isEmpty() ? QString::number(newId) : code},
        {QStringLiteral("UNVANI"), values[0]},
        {contact, values[1]},
        {QStringLiteral("ADRES1"), values[2]},
        {QStringLiteral("ADRES2"), values[3]},
        {QStringLiteral("VDNO"), values[4]},
        {QStringLiteral("VD"), values[5]},
        {QStringLiteral("TIP"), QStringLiteral("CARI")},
        {QStringLiteral("CGRUBU"), QStringLiteral("DIGER")}};
    for (const auto& [column, value] : columns)
        account.setValue(column, value);
    if (newId <= 0 || !account.post()) {
        HandleError(QStringLiteral("Cari kart eklenemedi: ") + account.lastError());
        return false;
    }
    return partySetBill(fdm, {{QStringLiteral("MUSTERIID"), newId}});
}

} // namespace InvoiceParty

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
    const bool secondAddress =
        ParamOn(QStringLiteral("Fatura"), QStringLiteral("Fatura Ek Bilgileri Butonlari Aktif"),
                QStringLiteral("0"));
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
        QLineEdit* e = TouchLineEdit(QStringLiteral("E") + field, this);
        e->setMaxLength(partyWidth(field));
        edits_ << qMakePair(field, e);
        form->addRow(QString::fromUtf8(row.label), e);
        connect(e, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { fieldEdited(field, text); });
    }
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = TouchButton(QStringLiteral("Kaydet"), QStringLiteral("BtnKaydet"), this);
    QPushButton* invoice =
        TouchButton(QStringLiteral("&Fatura Kes"), QStringLiteral("BtnFaturaKes"), this);
    QPushButton* cancel = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    cancel->setVisible(
        ReadParam(QStringLiteral("Fatura"),
                  QStringLiteral("Pesin Satisa Fatura Kesilmesi Zorunlu olmasi icin Vazgec Tusu "
                                 "Olmasin"),
                  QStringLiteral("0")) == QLatin1String("0"));
    buttons->addStretch();
    for (QPushButton* b : {save, invoice, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(byCode_, &QComboBox::activated, this, &TFFBilgi::pickByCode);
    connect(byTitle_, &QComboBox::activated, this, &TFFBilgi::pickByTitle);
    connect(read, &QPushButton::clicked, this, [this] { readAccount(false); });
    connect(readSecond, &QPushButton::clicked, this, [this] { readAccount(true); });
    connect(update, &QPushButton::clicked, this, [this] { updateAccount(false); });
    connect(updateSecond, &QPushButton::clicked, this, [this] { updateAccount(true); });
    connect(readMember, &QPushButton::clicked, this,
            [this] { afterCopy(InvoiceParty::copyMember(fdm_)); });
    connect(typeIn, &QPushButton::clicked, this, [this] { afterCopy(InvoiceParty::clear(fdm_)); });
    connect(save, &QPushButton::clicked, this, &TFFBilgi::confirm);
    connect(invoice, &QPushButton::clicked, this, &TFFBilgi::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    pages_->setCurrentIndex(fdm_.tAdisyon.value(QStringLiteral("MID")).toInt() > 0 ? 1 : 0);
    showBill();
}

QLineEdit* TFFBilgi::edit(const QString& field) const {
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
    accounts_ = InvoiceAccounts();
    const int current = fdm_.tAdisyon.value(QStringLiteral("MUSTERIID")).toInt();
    byCode_->clear();
    byTitle_->clear();
    byCode_->addItem(QString());
    byTitle_->addItem(QString());
    for (const InvoiceAccount& a : accounts_) {
        byCode_->addItem(a.code + QStringLiteral(" - ") + a.title, a.id);
        byTitle_->addItem(a.title, a.id);
    }
    const int at = byCode_->findData(current);
    byCode_->setCurrentIndex(at >= 0 ? at : 0);
    if (at > 0)
        picked_ = current;
    filling_ = false;
}

void TFFBilgi::fieldEdited(const QString& field, const QString& text) {
    if (filling_)
        return;
    // Invoices are made out in capitals, with the Turkish dotted and dotless I.
    const QString upper = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text);
    QLineEdit* e = edit(field);
    if (e && upper != text) {
        const int cursor = e->cursorPosition();
        e->setText(upper);
        e->setCursorPosition(cursor);
    }
    if (fdm_.tAdisyon.edit() && fdm_.tAdisyon.setValue(field, upper.left(partyWidth(field))))
        typed_ = true;
}

void TFFBilgi::pickByCode(int index) {
    picked_ = byCode_->itemData(index).toInt();
    if (picked_ != 0 && fdm_.tAdisyon.edit() &&
        fdm_.tAdisyon.setValue(QStringLiteral("MUSTERIID"), picked_))
        typed_ = true;
}

void TFFBilgi::pickByTitle(int index) {
    picked_ = byTitle_->itemData(index).toInt();
    for (const InvoiceAccount& a : accounts_) {
        if (a.id == picked_ && fdm_.tAdisyon.edit() &&
            fdm_.tAdisyon.setValue(QStringLiteral("MUSTERIKODU"), a.code))
            typed_ = true;
    }
}

void TFFBilgi::readAccount(bool second) {
    if (picked_ == 0) {
        ShowWarning(QStringLiteral("Lütfen listeden bir cari seçiniz."));
        return;
    }
    afterCopy(InvoiceParty::copyAccount(fdm_, picked_, second));
}

void TFFBilgi::updateAccount(bool second) {
    if (!AskOperationPassword(QStringLiteral("Cari Guncelle Sifresi")))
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
    if (!fdm_.SaveBill(&error)) {
        HandleError(QStringLiteral("Fatura bilgileri kaydedilemedi: ") + error);
        return false;
    }
    typed_ = false;
    QDialog::accept();
    return true;
}

void TFFBilgi::reject() {
    if (typed_)
        fdm_.tAdisyon.cancel();
    typed_ = false;
    QDialog::reject();
}

} // namespace pos
