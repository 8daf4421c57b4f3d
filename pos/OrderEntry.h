#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace pos {

class TFDM;

// What a product click, a barcode or a line command came to.
enum class EntryResult {
    Added,        // a new line
    Increased,    // an equal new line got the quantity
    NeedWorkPage, // table service without a bill: the window shows its working page
    Refused,      // told to the user; nothing changed
};

enum class BarcodeResult {
    Empty,    // nothing typed: nothing done
    NoBill,   // table service without a bill: nothing done
    Added,    // the product's line was added
    Several,  // the code belongs to more than one product (told)
    NotFound, // no product has it (told)
    Defined,  // no product had it; it was defined for the current line's product
    Refused,  // told to the user
};

// Order entry on the bill of the data module: the quantity pad, the chosen person, products
// added by click or barcode, and the commands of the line buttons on the current line.
class OrderEntry : public QObject {
    Q_OBJECT
public:
    explicit OrderEntry(TFDM& fdm, QObject* parent = nullptr);

    TFDM& fdm() { return fdm_; }

    // The pad as a quantity: "0,50", "0.50" and "1,5" read alike whatever the machine's locale;
    // a lone "-" is -1; empty or not a number (the pad also holds search letters) is 1.
    static double PadQuantity(const QString& text);
    // A decimal typed with a comma or a full stop (the last one of several is the decimal
    // mark); false for anything else.
    static bool ParseDecimal(const QString& text, double* value);

    const QString& padText() const { return pad_; }
    void setPadText(const QString& text);
    // The keys of the pad.
    void pressDigit(const QString& digit); // "0".."9"
    void pressFraction();                  // the fraction key's caption
    bool pressMinus();                     // needs the right "EKSI URUN GIRISI"
    void pressOneAndHalf();
    void pressHalf();
    void pressQuarter();
    void clearPad();
    // A letter tab: a pad of "1" is emptied first; the pad is then the search text.
    QString addSearchLetter(const QString& letter);
    static QString FractionKeyCaption();

    // The per-person tabs: the chosen tab is the person of new lines.
    void setPersonTabsShown(bool shown) { personTabs_ = shown; }
    bool personTabsShown() const { return personTabs_; }
    void setPerson(int person) { person_ = person; }
    int person() const { return personTabs_ ? person_ : 0; }

    // Counter sale: the terminal's bill is named after the waiter and the operating-system user
    // (the first five characters of each).
    static QString CounterSaleBillName();
    // Opens the terminal's counter-sale bill, or starts it; false when refused (told).
    bool EnsureCounterSaleBill();

    // A product click: increases an equal new line or adds a line.
    EntryResult AddProduct(int productId);

    // Commands of the line buttons, on the current line of the lines dataset. False when
    // nothing changed (the reason told to the user).
    bool Increase();
    bool Decrease();
    bool Delete();
    bool TakeAwayOrMarch();
    bool ChangePrice();
    bool Waste();
    bool HappyHour();
    bool MarkSent();
    // The march command of the bill; sending orders installs it. Empty until then.
    static std::function<void()>& MarchCommand();
    // The cancel or waste window for "Sil" on a sent or printed line; the main window installs
    // it. Empty: such a line is only refused.
    static std::function<bool()>& SentLineCancel();

    // Barcode entry and definition.
    BarcodeResult AddBarcode(const QString& code);
    bool DefineBarcode(const QString& code);

    // Opens the extra-request window on the current line; the window installs it.
    std::function<void()> openExtraRequests;

    // The line note column's length; longer notes would not fit the column.
    static constexpr int kNoteLength = 100;

signals:
    void padTextChanged(const QString& text);

private:
    bool hasCurrentLine() const;
    bool currentLineHasProduct() const;
    bool currentLineLocked() const; // sent or printed
    bool prepareBill(EntryResult* result);
    bool addNewLine(int productId, double quantity, const QString& barcode);
    void offerExtras(int productId, bool increased);
    bool postLine();
    // The pad's quantity within the bill's limits, and a negative one with its right (told).
    bool quantityAccepted(double quantity);

    TFDM& fdm_;
    QString pad_;
    bool minusGranted_ = false; // the pad's minus came from its key, the right given
    bool personTabs_ = false;
    int person_ = 0;
};

} // namespace pos
