// Order entry: the quantity pad, products added by click or barcode, the line commands and
// the extra requests of a line.
#include "pos/OrderEntry.h"

#include "pos/ExtraRequests.h"

#include "auth/Rights.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/PosSettings.h"
#include "pos/ProductMenu.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pos {

namespace {

// Every refusal in this file is shown through this one ShowBigMessage call, in red.
void entryRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

// Uses a 1e-9 tolerance, so 2.0000000001 counts as whole and 2.5 does not.
bool entryIsWhole(double value) {
    return std::fabs(value - std::round(value)) < 1e-9;
}

// Reads the named field of the set's current record.
int entryInt(const TDDSet& set, const char* field) {
    return set.value(QString::fromLatin1(field)).toInt();
}

double entryNumber(const TDDSet& set, const char* field) {
    return set.value(QString::fromLatin1(field)).toDouble();
}

// Returns the product's name by its id; it is used in the confirmation and price texts.
QString entryProductName(int productId) {
    return SqlLookup(QStringLiteral("SELECT ADI FROM STOK WHERE STOKID=?"), {productId});
}

} // namespace

OrderEntry::OrderEntry(TFDM& fdm, QObject* parent) : QObject(parent), fdm_(fdm) {}

// ---- the quantity pad ----

bool OrderEntry::ParseDecimal(const QString& text, double* value) {
    // An empty pad is no quantity.
    return !text.trimmed().isEmpty() && ParseAmount(text, value);
}

// A lone "-" means minus one. An empty or unparsable pad means one, so "" gives 1, "3" gives 3 and
// "abc" gives 1.
double OrderEntry::PadQuantity(const QString& text) {
    if (text.trimmed() == QLatin1String("-"))
        return -1;
    double value = 0;
    return ParseDecimal(text, &value) ? value : 1;
}

// The right granted by the minus key lasts only while the pad still holds a '-'; clearing or
// retyping the pad drops it.
void OrderEntry::setPadText(const QString& text) {
    if (!text.contains('-'))
        minusGranted_ = false;
    // An unchanged text emits nothing, which keeps the pad field's echo from looping.
    if (pad_ == text)
        return;
    pad_ = text;
    emit padTextChanged(pad_);
}

void OrderEntry::pressDigit(const QString& digit) {
    setPadText(pad_ + digit);
}

QString OrderEntry::FractionKeyCaption() {
    return FractionKeyText();
}

void OrderEntry::pressFraction() {
    setPadText(pad_ + FractionKeyCaption());
}

// Without the right, the pad is left unchanged and false is returned.
bool OrderEntry::pressMinus() {
    if (!HasPosRight(QStringLiteral("EKSI URUN GIRISI")))
        return false;
    setPadText(pad_ + '-');
    minusGranted_ = true;
    return true;
}

// The QuantityRefusal text is checked first. A negative quantity then passes only if the minus key
// set minusGranted_ or the right is checked now.
bool OrderEntry::quantityAccepted(double quantity) {
    const QString refusal = QuantityRefusal(quantity);
    if (!refusal.isEmpty()) {
        entryRefuse(refusal);
        return false;
    }
    // A minus typed into the field rather than by its key still needs the key's right.
    return quantity > 0 || minusGranted_ || HasPosRight(QStringLiteral("EKSI URUN GIRISI"));
}

// The fixed-amount keys replace the pad rather than append to it.
void OrderEntry::pressOneAndHalf() {
    setPadText(OneAndHalfKeyText());
}

void OrderEntry::pressHalf() {
    setPadText(HalfKeyText());
}

void OrderEntry::pressQuarter() {
    setPadText(QuarterKeyText());
}

void OrderEntry::clearPad() {
    setPadText(QString());
}

// A lone "1" is dropped before the letter is added, so "1" + "A" gives "A" and "AB" + "C" gives
// "ABC". The result is the prefix that MenuPage searches for.
QString OrderEntry::addSearchLetter(const QString& letter) {
    setPadText((pad_ == QLatin1String("1") ? QString() : pad_) + letter);
    return pad_;
}

// ---- the bill ----

QString OrderEntry::CounterSaleBillName() {
    // The name is at most ten characters: the first five of the waiter code followed by the first
    // five of the host user name.
    return LoginContext::current().WaiterCode.left(5) + HostInfo::current().userName.left(5);
}

// An open bill with that name is reused. Otherwise a new header is filled and posted. A failed
// post is cancelled so the header does not stay in edit.
bool OrderEntry::EnsureCounterSaleBill() {
    const QString name = CounterSaleBillName();
    if (fdm_.OpenBill(name, 0))
        return true;
    if (!fdm_.NewBill())
        return false; // told
    TDDSet& h = fdm_.tAdisyon;
    h.setValue(QStringLiteral("DEPKODU"), LoginContext::current().DepartmentCode);
    h.setValue(QStringLiteral("MASANO"), name);
    h.setValue(QStringLiteral("KISI"), 1);
    h.setValue(QStringLiteral("GARSONKODU"), LoginContext::current().WaiterCode);
    if (!h.post()) {
        entryRefuse(h.lastError());
        h.cancel();
        return false;
    }
    return true;
}

// result starts as Refused, so every false path except table service without a bill reports a
// refusal. The department is checked before any bill is opened or created.
bool OrderEntry::prepareBill(EntryResult* result) {
    *result = EntryResult::Refused;
    if (LoginContext::current().DepartmentCode.trimmed().isEmpty()) {
        entryRefuse(QStringLiteral("Önce Departman Seçiniz."));
        return false;
    }
    if (!fdm_.hasBill()) {
        if (PosState::current().TableServiceMode) {
            *result = EntryResult::NeedWorkPage;
            return false;
        }
        if (!EnsureCounterSaleBill())
            return false;
    }
    return fdm_.CheckBillOpen(); // told, view closed
}

// A failed post is cancelled so that the pending edit does not linger on the line set.
bool OrderEntry::postLine() {
    TDDSet& line = fdm_.tAdsSatir;
    if (line.post())
        return true;
    entryRefuse(line.lastError());
    line.cancel();
    return false;
}

// The bill's department must equal the login department, ignoring case and surrounding spaces, so
// "bar " and "BAR" match. The pad is cleared before the post, so it is empty even when the post
// fails.
bool OrderEntry::addNewLine(int productId, double quantity, const QString& barcode) {
    const QString billDepartment = fdm_.tAdisyon.value(QStringLiteral("DEPKODU")).toString();
    if (LoginContext::current().DepartmentCode.trimmed().compare(billDepartment.trimmed(),
                                                                 Qt::CaseInsensitive) != 0) {
        entryRefuse(QStringLiteral("Yanlış Departman !!!"));
        return false;
    }
    if (!fdm_.NewLine(productId))
        return false; // told by the price rule
    TDDSet& line = fdm_.tAdsSatir;
    line.setValue(QStringLiteral("H"), person());
    if (!line.setValue(QStringLiteral("ADET"), quantity)) {
        line.cancel(); // the quantity rule told
        return false;
    }
    line.setValue(QStringLiteral("INDORAN"), 0);
    if (!barcode.isEmpty())
        line.setValue(QStringLiteral("BARKOD"), barcode);
    clearPad();
    return postLine();
}

// The extras callback runs when the product needs a note, or when extras are shown and the product
// has an OZELLIK row. Nothing happens if no callback is set.
void OrderEntry::offerExtras(int productId, bool) {
    bool open = ProductNeedsNote(productId);
    if (!open && ProductExtrasShown())
        open = QueryExists(QStringLiteral("SELECT OZELLIKID FROM OZELLIK WHERE STOKID=?"),
                           {productId});
    if (open && openExtraRequests)
        openExtraRequests();
}

// Steps: bill ready, pad quantity accepted, then either grow an equal line or add a new one, then
// offer extras and recompute the totals.
EntryResult OrderEntry::AddProduct(int productId) {
    EntryResult result = EntryResult::Refused;
    if (productId <= 0 || !prepareBill(&result))
        return result;
    const double q = PadQuantity(pad_);
    if (!quantityAccepted(q))
        return EntryResult::Refused;
    TDDSet& lines = fdm_.tAdsSatir;
    int equal = -1;
    // Only a positive whole quantity joins an equal new line; a cancellation ("-") and a
    // fraction always get their own line.
    if (q > 0 && entryIsWhole(q) && lines.isActive()) {
        const int cStock = lines.fieldIndex(QStringLiteral("STOKID"));
        const int cPerson = lines.fieldIndex(QStringLiteral("H"));
        const int cPrinted = lines.fieldIndex(QStringLiteral("YAZ"));
        const int cSent = lines.fieldIndex(QStringLiteral("SIP"));
        const int cNote = lines.fieldIndex(QStringLiteral("ACIKLAMA"));
        const int cQuantity = lines.fieldIndex(QStringLiteral("ADET"));
        const int cWaste = lines.fieldIndex(QStringLiteral("ZAYII"));
        // The first row matches if it has the same product, the same person (when person tabs are
        // shown), is neither printed nor sent, has no note, is not a waste line, and holds a whole
        // quantity of zero or more. For example, pad "2" on a matching line of 3 gives 5.
        for (int row = 0; row < lines.recordCount() && equal < 0; ++row) {
            const double quantity = lines.valueAt(row, cQuantity).toDouble();
            if (lines.valueAt(row, cStock).toInt() == productId &&
                (!personTabs_ || lines.valueAt(row, cPerson).toInt() == person_) &&
                lines.valueAt(row, cPrinted).toInt() == 0 &&
                lines.valueAt(row, cSent).toInt() == 0 &&
                lines.valueAt(row, cNote).toString().isEmpty() &&
                lines.valueAt(row, cWaste).toInt() == 0 && quantity >= 0 && entryIsWhole(quantity))
                equal = row;
        }
    }
    if (equal >= 0) {
        // Makes the matched row current before its ADET is edited.
        if (!lines.setRecNo(equal))
            return EntryResult::Refused;
        if (!lines.setValue(QStringLiteral("ADET"), entryNumber(lines, "ADET") + q)) {
            lines.cancel(); // the quantity rule told
            return EntryResult::Refused;
        }
        if (!postLine())
            return EntryResult::Refused;
        result = EntryResult::Increased;
    } else {
        if (!addNewLine(productId, q, {}))
            return EntryResult::Refused;
        result = EntryResult::Added;
    }
    // Extras are offered on an increase as well as on a new line.
    offerExtras(productId, result == EntryResult::Increased);
    fdm_.RecomputeBillTotals();
    return result;
}

// ---- line commands ----

bool OrderEntry::hasCurrentLine() const {
    const TDDSet& lines = fdm_.tAdsSatir;
    return fdm_.hasBill() && lines.isActive() && !lines.isEmpty() && lines.recNo() >= 0;
}

bool OrderEntry::currentLineHasProduct() const {
    return hasCurrentLine() && entryInt(fdm_.tAdsSatir, "STOKID") > 0;
}

// A line counts as locked once its order is sent (SIP) or the bill has been printed (YAZ).
bool OrderEntry::currentLineLocked() const {
    return entryInt(fdm_.tAdsSatir, "SIP") != 0 || entryInt(fdm_.tAdsSatir, "YAZ") != 0;
}

// An unlocked line simply gains one. A locked line cannot change, so after confirmation a new line
// is made with the same product, person and unit price and a quantity of 1. Any answer other than
// 1 stops it.
bool OrderEntry::Increase() {
    if (!hasCurrentLine() || !fdm_.CheckBillOpen())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    if (!currentLineLocked()) {
        if (!line.setValue(QStringLiteral("ADET"), entryNumber(line, "ADET") + 1)) {
            line.cancel(); // the quantity rule told
            return false;
        }
        if (!postLine())
            return false;
        fdm_.RecomputeBillTotals();
        return true;
    }
    const int product = entryInt(line, "STOKID");
    const double price = entryNumber(line, "BIRIMFIYAT");
    const int person = entryInt(line, "H");
    if (ShowBigMessage(QStringLiteral("Siparişi Gönderilmiş Yada Adisyonu Yazılmış Satır "
                                      "Değiştirilemez,\r") +
                           entryProductName(product) + QStringLiteral(" Yeni Eklensin mi ?"),
                       true, 20, QStringLiteral("black")) != 1)
        return false;
    if (!fdm_.NewLine(product))
        return false;
    line.setValue(QStringLiteral("H"), person);
    line.setValue(QStringLiteral("ADET"), 1);
    if (!line.setValue(QStringLiteral("BIRIMFIYAT"), price)) {
        line.cancel();
        return false;
    }
    if (!postLine())
        return false;
    fdm_.RecomputeBillTotals();
    return true;
}

// Locked lines are refused, and a zero line returns false.
bool OrderEntry::Decrease() {
    if (!hasCurrentLine() || !fdm_.CheckBillOpen())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    if (currentLineLocked()) {
        entryRefuse(QStringLiteral("Siparişi Verilmiş Silinemez, -  Giriniz "));
        return false;
    }
    const double quantity = entryNumber(line, "ADET");
    if (quantity == 0)
        return false;
    // One less, never past zero: half a portion does not become a cancellation.
    const double next = quantity > 0 ? std::max(0.0, quantity - 1) : std::min(0.0, quantity + 1);
    if (!line.setValue(QStringLiteral("ADET"), next) || !postLine())
        return false;
    fdm_.RecomputeBillTotals();
    return true;
}

// A locked line goes to the SentLineCancel callback when one is set, and its result is returned.
// Without a callback, a locked line is refused. Unlocked lines are removed.
bool OrderEntry::Delete() {
    if (!hasCurrentLine() || !fdm_.CheckBillOpen())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    if (currentLineLocked()) {
        if (SentLineCancel())
            return SentLineCancel()();
        entryRefuse(QStringLiteral("Siparişi Verilmiş Satır Silinemez.\rBu satır için İade / "
                                   "İptal işlemi yapınız."));
        return false;
    }
    if (!line.remove()) {
        entryRefuse(line.lastError());
        return false;
    }
    fdm_.RecomputeBillTotals();
    return true;
}

// Function-local statics, shared by every OrderEntry. They stay empty until something assigns
// them.
std::function<void()>& OrderEntry::MarchCommand() {
    static std::function<void()> command;
    return command;
}

std::function<bool()>& OrderEntry::SentLineCancel() {
    static std::function<bool()> window;
    return window;
}

// When the march setting is on and the bill's MARS is not 1, this runs the march command instead
// of marking the line.
bool OrderEntry::TakeAwayOrMarch() {
    if (!fdm_.hasBill() || !fdm_.CheckBillOpen())
        return false;
    if (PosState::current().MarchCommandOn && entryInt(fdm_.tAdisyon, "MARS") != 1) {
        if (!MarchCommand()) {
            entryRefuse(QStringLiteral("Mars komutu bu sürümde henüz kullanılamıyor."));
            return false;
        }
        MarchCommand()();
        return true;
    }
    if (!currentLineHasProduct())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    // Otherwise "+ PAKET" (seven characters) is appended to the line's note. A note already within
    // seven characters of kNoteLength is refused.
    const QString note =
        line.value(QStringLiteral("ACIKLAMA")).toString() + QStringLiteral("+ PAKET");
    if (note.size() > kNoteLength) {
        entryRefuse(QStringLiteral("Açıklama %1 karakterden uzun olamaz.").arg(kNoteLength));
        return false;
    }
    return line.setValue(QStringLiteral("ACIKLAMA"), note) && postLine();
}

// Needs a product line, an open bill with a MASANO, and the price right. It can also be limited to
// products marked DEGISENFIYAT.
bool OrderEntry::ChangePrice() {
    if (!currentLineHasProduct() || !fdm_.CheckBillOpen())
        return false;
    if (fdm_.tAdisyon.value(QStringLiteral("MASANO")).toString().isEmpty())
        return false;
    if (!HasPosRight(QStringLiteral("FIYAT DEGISTIR")))
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    const int product = entryInt(line, "STOKID");
    if (OnlyVariablePriceProductsChange() &&
        CountRows(QStringLiteral("STOK"), QStringLiteral("WHERE STOKID=? AND OZELKOD1=?"),
                  {product, QStringLiteral("DEGISENFIYAT")}) <= 0) {
        entryRefuse(QStringLiteral("Ürünün Fiyatı Değiştirilemez!"));
        return false;
    }
    const std::optional<QString> typed = DialogService::instance().askText(
        QStringLiteral("Fiyat"), entryProductName(product) + QStringLiteral(" Birim Fiyatı"),
        FormatNumber(entryNumber(line, "BIRIMFIYAT"), 2), false);
    // A cancelled dialog returns no value and changes nothing.
    if (!typed)
        return false;
    double price = 0;
    // ParseDecimal also rejects an empty answer, so clearing the field counts as not a number.
    if (!ParseDecimal(*typed, &price)) {
        entryRefuse(QStringLiteral("Fiyat Sayı Olmalıdır: ") + *typed);
        return false;
    }
    // A typed price never goes below 0: returns and cancellations have their own lines.
    if (const QString refusal = UnitPriceRefusal(price, false); !refusal.isEmpty()) {
        entryRefuse(refusal);
        return false;
    }
    if (!line.setValue(QStringLiteral("BIRIMFIYAT"), price)) {
        line.cancel(); // the limit rule told
        return false;
    }
    if (!postLine())
        return false;
    fdm_.RecomputeBillTotals();
    return true;
}

// Checks run in order: not in table service, a product line, not already waste, not locked,
// confirmed, then the right.
bool OrderEntry::Waste() {
    if (PosState::current().TableServiceMode) {
        entryRefuse(QStringLiteral("Zayi Tuşu Sadece Peşin Satışta Kullanılır."));
        return false;
    }
    if (!currentLineHasProduct() || !fdm_.CheckBillOpen())
        return false;
    TDDSet& line = fdm_.tAdsSatir;
    if (entryInt(line, "ZAYII") != 0)
        return false; // already the waste line
    if (currentLineLocked()) {
        entryRefuse(QStringLiteral("Siparişi Verilmiş Satır Silinemez.\rBu satır için İade / "
                                   "İptal işlemi yapınız."));
        return false;
    }
    if (!Confirm(QStringLiteral("Ürün Zayii Olacak. Emin misiniz?")) ||
        !HasPosRight(QStringLiteral("LUMA ZAYII")))
        return false;
    const int product = entryInt(line, "STOKID");
    const double quantity = entryNumber(line, "ADET");
    const int person = entryInt(line, "H");
    // The sale line no longer charges; the waste line keeps the quantity at no price.
    if (!line.setValue(QStringLiteral("ADET"), 0) || !postLine())
        return false;
    if (!fdm_.NewLine(product))
        return false;
    line.setValue(QStringLiteral("H"), person);
    line.setValue(QStringLiteral("ADET"), quantity);
    line.setValue(QStringLiteral("BIRIMFIYAT"), 0);
    line.setValue(QStringLiteral("HHOUR"), 0);
    line.setValue(QStringLiteral("ZAYII"), 1);
    if (!postLine())
        return false;
    fdm_.RecomputeBillTotals();
    return true;
}

// Happy hour can be switched on only while the bill has no lines. Otherwise the message tells
// whether it is already on, and false is returned.
bool OrderEntry::HappyHour() {
    if (!HasPosRight(QStringLiteral("HAPPY HOUR")))
        return false;
    if (fdm_.hasBill() && !fdm_.CheckBillOpen())
        return false;
    PosState& state = PosState::current();
    const bool noLines = !fdm_.hasBill() || !fdm_.tAdsSatir.isActive() || fdm_.tAdsSatir.isEmpty();
    if (noLines) {
        state.HappyHourForced = true;
        ShowBigMessage(QStringLiteral("Bu Adisyon için Happy Hour Uygulaması Başlatıldı....."),
                       false, 20, QStringLiteral("maroon"));
        return true;
    }
    if (state.HappyHourForced)
        ShowBigMessage(QStringLiteral("Happy Hour Uygulamasi Bu Adisyon İçin Devrede..."), false,
                       20, QStringLiteral("blue"));
    else
        ShowBigMessage(
            QStringLiteral("Happy Hour Uygulamasını Adisyon Boş İken Başlatabilirsiniz..."), false,
            20, QStringLiteral("black"));
    return false;
}

// After this, currentLineLocked() is true for the line, so Increase, Decrease, Delete and Waste
// treat it as sent.
bool OrderEntry::MarkSent() {
    if (!hasCurrentLine() || !fdm_.CheckBillOpen())
        return false;
    return fdm_.tAdsSatir.setValue(QStringLiteral("SIP"), 1) && postLine();
}

// ---- barcodes ----

BarcodeResult OrderEntry::AddBarcode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return BarcodeResult::Empty;
    if (!fdm_.hasBill()) {
        if (PosState::current().TableServiceMode)
            return BarcodeResult::NoBill;
        if (LoginContext::current().DepartmentCode.trimmed().isEmpty()) {
            entryRefuse(QStringLiteral("Önce Departman Seçiniz."));
            return BarcodeResult::Refused;
        }
        if (!EnsureCounterSaleBill())
            return BarcodeResult::Refused;
    }
    if (!fdm_.CheckBillOpen())
        return BarcodeResult::Refused;
    // The setting chooses between looking the code up in the BARKOD table and in STOK's own BARKOD
    // column. Only products of type 'Mamul' are considered.
    const QString sql =
        BarcodeTableUsed()
            ? QStringLiteral("SELECT STOKID,SDEPART FROM STOK WHERE TURU='Mamul' AND STOKID IN "
                             "(SELECT STOKID FROM BARKOD WHERE BARKOD=?) ORDER BY STOKID")
            : QStringLiteral("SELECT STOKID,SDEPART FROM STOK WHERE TURU='Mamul' AND BARKOD=? "
                             "ORDER BY STOKID");
    auto rows = OpenQuery(sql, {code});
    if (!rows)
        return BarcodeResult::Refused;
    // With the department-list setting on, rows whose SDEPART list does not hold the login
    // department are skipped.
    const bool byDepartment = ProductsByDepartmentList();
    std::vector<int> found;
    for (int row = 0; row < rows->recordCount(); ++row)
        if (!byDepartment ||
            ProductMenu::DepartmentListHolds(rows->valueAt(row, 1).toString(),
                                             LoginContext::current().DepartmentCode))
            found.push_back(rows->valueAt(row, 0).toInt());
    // Several matches and no match are both refused. With definition on, an unknown code is
    // defined for the current line's product instead, and nothing is added.
    if (found.size() > 1) {
        entryRefuse(QStringLiteral("Bu barkod birden fazla ürün için  tanımlı.Kontrol ediniz.."));
        return BarcodeResult::Several;
    }
    if (found.empty()) {
        if (!BarcodeDefinitionOn()) {
            entryRefuse(QStringLiteral("Barkod Bu Departmanda Tanimli Değil..."));
            return BarcodeResult::NotFound;
        }
        return DefineBarcode(code) ? BarcodeResult::Defined : BarcodeResult::Refused;
    }
    // The pad quantity goes through the same acceptance check as a clicked product.
    const double quantity = PadQuantity(pad_);
    if (!quantityAccepted(quantity) || !addNewLine(found.front(), quantity, code))
        return BarcodeResult::Refused;
    offerExtras(found.front(), false);
    fdm_.RecomputeBillTotals();
    return BarcodeResult::Added;
}

// Needs a code and a current product line. The code may be at most 50 characters and must not
// already belong to another product.
bool OrderEntry::DefineBarcode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        entryRefuse(QStringLiteral("Önce Ürünün Barkodunu Yazınız"));
        return false;
    }
    if (!currentLineHasProduct()) {
        entryRefuse(QStringLiteral("Barkodun Tanımlanacağı Ürünü Seçiniz"));
        return false;
    }
    const int product = entryInt(fdm_.tAdsSatir, "STOKID");
    const QString name = entryProductName(product);
    const bool barcodeTable = BarcodeTableUsed();
    const QString failed = QStringLiteral("Barkod Tanımlanamadı!\r");
    if (code.size() > 50) {
        ShowInfo(failed + QStringLiteral("Barkod en fazla 50 karakter olabilir."));
        return false;
    }
    // A code that already names a product would make both unreachable by barcode.
    const QString owner = SqlLookup(
        barcodeTable ? QStringLiteral("SELECT STOK.ADI FROM STOK INNER JOIN BARKOD ON "
                                      "BARKOD.STOKID=STOK.STOKID WHERE BARKOD.BARKOD=? AND "
                                      "STOK.STOKID<>? ORDER BY STOK.STOKID")
                     : QStringLiteral("SELECT ADI FROM STOK WHERE BARKOD=? AND STOKID<>? ORDER "
                                      "BY STOKID"),
        {code, product});
    if (!owner.isEmpty()) {
        ShowInfo(failed + QStringLiteral("Bu barkod zaten ") + owner +
                 QStringLiteral(" ürününe tanımlı."));
        return false;
    }
    if (!Confirm(name + QStringLiteral(" nın Barkodu <") + code +
                 QStringLiteral("> Olarak Tanımlansın mı?")))
        return false;
    // In table mode a new BARKOD row is added, so a product can hold several codes. Otherwise the
    // product's single BARKOD column is overwritten.
    const StatementResult r =
        barcodeTable
            ? TFSDM::instance()->DB.exec(
                  QStringLiteral("INSERT INTO BARKOD (STOKID,BARKOD) VALUES (?,?)"),
                  {product, code})
            : TFSDM::instance()->DB.exec(QStringLiteral("UPDATE STOK SET BARKOD=? WHERE STOKID=?"),
                                         {code, product});
    if (!r.ok) {
        ShowInfo(failed + r.error);
        return false;
    }
    return true;
}

// ---- extra requests ----

} // namespace pos
