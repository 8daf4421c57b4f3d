#pragma once

#include "printing/InvoiceParty.h"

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

// "Fatura Bilgisi": who the invoice of the open bill is made out to. Accepted by "Kaydet" or
// "&Fatura Kes" with the party saved on the bill.
class TFFBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TFFBilgi(TFDM& fdm, QWidget* parent = nullptr);

    // The window on the open bill; true when the party was saved ("Kaydet", "&Fatura Kes").
    static bool ask(TFDM& fdm);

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
