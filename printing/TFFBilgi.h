#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pos {

class TFDM;

// A current account (TIP 'CARI') an invoice can be made out to.
struct InvoiceAccount {
    int id = 0; // CARIID
    QString code;
    QString title;
};
// The accounts ordered by title.
QList<InvoiceAccount> InvoiceAccounts();

// The invoice party of the open bill, each copy saved with the bill (false, told, when the
// bill or the account could not be read or saved).
namespace InvoiceParty {
// The account's title, contact, addresses and tax office (second: its second invoice address
// EK1..EK5) into the bill; MUSTERIID becomes the account.
bool copyAccount(TFDM& fdm, int accountId, bool second);
// The guest's (MID) invoice title, addresses and tax numbers, with the name and home address
// where those are empty.
bool copyMember(TFDM& fdm);
// Empties the title, addresses and tax fields for typing.
bool clear(TFDM& fdm);
// Writes the bill's party into the account MUSTERIID, or a new account when there is none
// (second: into the second invoice address of an existing account only). The caller asks the
// password first.
bool saveToAccount(TFDM& fdm, bool second);
} // namespace InvoiceParty

// "Fatura Bilgisi": who the invoice of the open bill is made out to. Accepted by "Kaydet" or
// "&Fatura Kes" with the party saved on the bill.
class TFFBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TFFBilgi(TFDM& fdm, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const; // FUNVANI, FADRESI1, ... by column name
    QComboBox* accountByCode() const { return byCode_; }
    QComboBox* accountByTitle() const { return byTitle_; }
    bool memberPage() const;
    int pickedAccount() const { return picked_; }

    // "Kaydet" and "&Fatura Kes": the party saved with the bill, the window accepted.
    bool confirm();
    // "&Vazgeç": what was typed since the last save is dropped.
    void reject() override;

private:
    void showBill();
    void fieldEdited(const QString& field, const QString& text);
    void pickByCode(int index);
    void pickByTitle(int index);
    void readAccount(bool second);
    void updateAccount(bool second);
    void afterCopy(bool ok);

    TFDM& fdm_;
    QList<InvoiceAccount> accounts_;
    int picked_ = 0;
    bool filling_ = false;
    bool typed_ = false; // the bill holds typed values not saved yet
    QStackedWidget* pages_;
    QComboBox* byCode_;
    QComboBox* byTitle_;
    QList<QPair<QString, QLineEdit*>> edits_;
};

} // namespace pos
