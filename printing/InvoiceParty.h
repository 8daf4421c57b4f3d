#pragma once

#include <QList>
#include <QString>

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

// The invoice party of the open bill. The copies are each saved with the bill (false, told,
// when the bill or the account could not be read or saved); typed values and picks stay in the
// bill's working copy until it is saved.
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

// The width of a party column (FUNVANI, FADRESI1, ...).
int fieldWidth(const QString& field);
// A typed value as the invoice has it: in capitals, with the Turkish dotted and dotless I.
QString typedText(const QString& text);
// Writes a typed value into the party column, in capitals and cut to its width.
bool setTyped(TFDM& fdm, const QString& field, const QString& text);
// The account picked by code (MUSTERIID; 0 picks nothing), or the code of the one picked by
// title (MUSTERIKODU).
bool pickAccount(TFDM& fdm, int accountId);
bool pickAccountCode(TFDM& fdm, const QString& code);
} // namespace InvoiceParty

} // namespace pos
