#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

class TFDM;
class TZelvoriDB;

// Who pays a bill charged to the hotel: an in-house guest (by room or guest card) or a current
// account (staff or member card). Every typed or read value is bound, never pasted into SQL.

// What the cashier gave: a card number wins over the room number. A typed card is cleaned by
// the screen first (CleanCardEntry); a number from a reader is taken as it is.
struct PayerQuery {
    QString room;
    QString card;
    QString person; // FKISINO wanted; empty: "1"
};

// The payer and the details the payment screen shows.
struct PayerDetails {
    QString billKind;     // TUR: "SATIS" for guests, else the account's card kind
    int folio = 0;        // MKNO (CIN.KNO), 0 for accounts
    QString person;       // FKISINO ("1".."9" or "A")
    int accountId = 0;    // MUSTERIID (CARI.CARIID), 0 for guests
    QString customerCode; // MUSTERIKODU: the folio or the account id
    QString customerName; // MUSTERIADI: reservation holder or account title
    QString room;         // MODANO
    QString roomName;     // MODAADI
    QString holderName;   // MISAFIR AD SOYAD of the reservation holder
    QString ccType, board, agency, stayKind, nationality, source /*EK2*/, group /*GRUP*/;
    int repeatCount = 0; // RGUEST
    int groupFolio = 0;  // TKNO
    QDate checkIn, checkOut;
    QString checkOutTime;                  // "HH:MM" of COSAATI
    QString accountCard;                   // CARI.KARTNO
    double discountRate = 0;               // STDIND of an account
    double limit = 0;                      // L
    double hardLimit = 0;                  // Lmax (guests) or the folio ceiling (accounts)
    std::optional<double> remainingCredit; // KALANKREDI; empty when the balance was unreadable
    bool cashFolio = false;                // the outlets' cash folio
};

struct PayerResult {
    bool ok = false;
    QString error;         // Turkish, for "İşlem Durduruldu." + line break + error
    bool notFound = false; // no such room, stay, card or account (not a refusal)
    PayerDetails payer;
};

// A current account found by card, offered in the account choice.
struct PayerAccount {
    int id = 0;
    QString title, kind, card;
};

// Picks among several accounts with the same card (the "Hesap Seç" window): the chosen index
// or -1.
using PayerAccountChooser = std::function<int(const std::vector<PayerAccount>&)>;

// Identifies the payer without touching a bill (guest card, then account card, then room).
// `chooseAccount` picks among several accounts with the same card; without it none is chosen
// ("Hesap Seçilmedi.").
PayerResult LookUpPayer(const PayerQuery& query, PayerAccountChooser chooseAccount = {});

// What the room query shows for a room or a card (a card wins): the guest part's lines, with
// the balance when "POS"/"KartGoster de Bakiye Goster " is on; else why nothing is shown.
struct PayerSummary {
    bool found = false;
    QStringList lines;
    QString message; // the wrong room or card number, or the error
};
PayerSummary DescribePayer(const QString& room, const QString& card,
                           PayerAccountChooser chooseAccount = {});

// What a payer lookup changed on the bill's prices beyond naming the payer: an account's
// standard discount (INDORAN) and the all-inclusive zero prices. The payment screen keeps it,
// so that choosing another payer or leaving without closing gives the bill its prices back.
struct PayerPriceEffects {
    int billId = 0;
    bool discountSet = false;
    double discountBefore = 0; // INDORAN before the lookup
    double discountSetTo = 0;  // and as the lookup left it
    struct ZeroedLine {
        int counter = 0; // COUNTER (0: the line was not stored yet)
        int row = -1;    // its row then
        int product = 0;
        double price = 0; // BIRIMFIYAT before it was zeroed
    };
    std::vector<ZeroedLine> zeroed;
    // The lines stored when the prices were zeroed: a zero-price line of a zeroed product that
    // is not among them is one of them merged since (the merge gives lines new numbers).
    QList<int> counters;
    bool empty() const { return !discountSet && zeroed.empty(); }
};
// Undoes what is still as the lookup left it (a discount or price changed since stays),
// recomputes the totals and forgets the effects. Nothing for another bill than the effects'.
void UndoPayerEffects(TFDM& fdm, PayerPriceEffects* effects);

// The lookup of the payment screen on the open bill: fills MKNO, FKISINO, MUSTERIID,
// MUSTERIKODU, MUSTERIADI, MODANO, MODAADI, TUR (and INDORAN for accounts), KALANKREDI and
// ODENMEZTOPLAM, applies the discount definitions and the all-inclusive zero price, recomputes
// the totals and puts the whole net on cash (cash folio) or on the folio (OACIK). Changes stay
// in the bill's working copy. On failure the payer fields stay cleared. With `effects`, the
// previous lookup's price effects are undone first and this lookup's are kept there.
PayerResult FindPayer(TFDM& fdm, const PayerQuery& query, PayerAccountChooser chooseAccount = {},
                      PayerPriceEffects* effects = nullptr);

// The person up-down: the new person number for a step of +1 or -1 (kept within 1..9 and the
// room's person count). The caller then runs FindPayer with it.
QString StepPerson(const QString& room, const QString& current, int step);

// The payer's attributes handed to the discount definitions.
struct PayerDiscountContext {
    QString billKind;
    int folio = 0;
    int accountId = 0;
    QString agency, source, guestGroup, reservationGroup; // "ZZZZZZZZZZ" when empty
    int visits = 0;
    QDate billDate;
    QDateTime opened;
    QString department;
};
// The one entry point of the discount definitions applied after a lookup (when "Adisyon"/
// "Bitemoo Bsotlmzzani Kullan" is "1"): ApplyDiscountDefinitions unless a test replaces it.
// False with the error stops the lookup.
using PayerDiscountFunction =
    std::function<bool(TFDM& fdm, const PayerDiscountContext& context, QString* error)>;
PayerDiscountFunction& PayerDiscountDefinitions();

// All-inclusive: true when the board is "AI" and the opening time lies in the AI window
// ("Adisyon"/"AI Sifir Fiyat Bas. Zamani (15:00:00)" .. "AI Sifir Fiyat Bitis Zamani (23:59:00)").
bool AllInclusiveZeroPrice(const QString& board, const QTime& opened);

// The close's check that the folio's stay is still in house (or arriving today); false with
// "Seçilen Oda Bulunamadı veya CheckOut Olmuş." or the database error.
bool GuestInHouse(TZelvoriDB& db, int folio, QString* error);

// The guest limit at closing, run inside the close's unit of work: it shows nothing.
struct GuestLimitCheck {
    enum class Outcome { NotChecked, Within, Warned, Refused };
    Outcome outcome = Outcome::NotChecked;
    double limit = 0, hardLimit = 0, load = 0; // L, Lmax and S
    QString message; // the warning (excess + " Hesap Limiti Aşıldı ") or the refusal
};
// In hotel mode with "Adisyon"/"Misafir Limit Kontrolu Devrede" on, a total of 0 or more and a
// room other than the cash folio: S = the folio's debit (without this bill's earlier rows) +
// total. Warned when L < S <= Lmax, refused when S > Lmax (a thousandth tolerance).
GuestLimitCheck CheckGuestLimit(TZelvoriDB& db, int billId, int folio, const QString& person,
                                const QString& room, double total);

// The search of "Oda - Hesap Sor": guests by room, or by the name of any person staying (first
// or last name first) or the room's name; accounts by title. The typed text is a prefix, its
// wildcards escaped, Turkish letters folded the same way on every engine (TRFOLD).
enum class PayerSearchPage { Guest, Room, Account };
struct PayerCandidate {
    QString room, person, name, agency, card, kind;
    int folio = 0, accountId = 0;
    QDate checkIn, checkOut;
};
std::vector<PayerCandidate> SearchPayers(PayerSearchPage page, const QString& text);

// What "Oda - Hesap Sor" hands over: room and person for a guest, the card for an account.
struct PayerChoice {
    PayerSearchPage page = PayerSearchPage::Guest;
    PayerCandidate candidate;
};
// Outside the payment screens: the choice's folio (MKNO) or account (MUSTERIID) written into the
// open bill, which is saved; false with the reason.
bool SetBillPayer(TFDM& fdm, const PayerChoice& choice, QString* error);

// The guest part's lines ("Pansiyon : AI", "CIn / Cout : ..."), as the payment screen and the
// room query show them.
QStringList PayerDetailLines(const PayerDetails& payer);

// The balance the room query shows: the folio's debit or the account's balance. On the given
// connection (inside its unit of work, in a savepoint of its own), else the main one. Nullopt
// when it could not be read: never shown as 0.
std::optional<double> FolioBalance(int folio, TZelvoriDB* db = nullptr);
std::optional<double> AccountBalance(int accountId, TZelvoriDB* db = nullptr);
// "12.345,00", or what a balance that could not be read shows.
QString BalanceText(const std::optional<double>& balance);

} // namespace pos
