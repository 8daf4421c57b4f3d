/*
 * Finds who pays a restaurant bill (an in-house hotel guest by room or guest card, or a current
 * account by card) and writes that payer onto the open bill. LookUpPayer turns a query into
 * PayerDetails through payerGuest or payerAccount, which apply the refusals, limits and remaining
 * credit. FindPayer first undoes the price changes the previous payer caused, clears the payer
 * fields, looks up, then sets the bill fields, the non-payable total, discount definitions,
 * all-inclusive zero prices, totals and the payment split. PayerPriceEffects records what
 * FindPayer changed so that UndoPayerEffects can restore it on the same bill. CheckGuestLimit, the
 * searches, detail lines, balances and SetBillPayer serve the payment screens, all on TFSDM's
 * database unless another one is passed.
 */
#include "settlement/PayerLookup.h"

#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "settlement/DiscountDefinitions.h"
#include "settlement/HotelFolios.h"
#include "settlement/SettlementSettings.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace pos {

namespace {

// A reservation counts when in house, or arriving today with its check-in under way.
const QString kPayerInHouse =
    QStringLiteral("(RES.DURUM='I' OR (RES.DURUM='R' AND RES.QSAATI IS NOT NULL AND "
                   "RES.CITARIHI=?))");
// An amount over the limit by 0.001 or less still counts as within, so rounding in double money
// values does not raise a warning or a refusal.
constexpr double kPayerTolerance = 0.001;

// The single database held by the TFSDM instance, used wherever no database is passed in.
TZelvoriDB& payerDb() {
    return TFSDM::instance()->DB;
}

// Only error and notFound are filled; notFound marks a room or card that matched nothing, as
// opposed to a database error, and DescribePayer words its message by it.
PayerResult payerFailure(const QString& error, bool notFound = false) {
    PayerResult r;
    r.error = error;
    r.notFound = notFound;
    return r;
}

// The guest folio's debit as the remaining credit and the limit see it.
bool payerFolioDebit(TZelvoriDB& db, int folio, const QString& person, int exceptBill,
                     double* debit, QString* error) {
    // COALESCE makes a folio with no rows give 0 instead of null.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE FOLYONO=?");
    QVariantList params{folio};
    if (exceptBill != 0) {
        // A re-close replaces the bill's earlier rows: they do not count twice.
        sql += QStringLiteral(" AND COALESCE(ADISYON,0)<>?");
        params << exceptBill;
    }
    // With person limits on, only the given person's rows count; otherwise every row except those
    // booked on "A".
    if (PersonLimitsOn()) {
        sql += QStringLiteral(" AND KISINO=?");
        params << person;
    } else {
        sql += QStringLiteral(" AND KISINO<>'A'");
    }
    const StatementResult r = db.exec(sql, params);
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    *debit = r.value().toDouble();
    return true;
}

// The spending limit and the higher limit above which a charge is refused.
struct PayerGuestLimits {
    double limit = 0, hardLimit = 0;
};

bool payerGuestLimits(TZelvoriDB& db, int folio, const QString& person, PayerGuestLimits* out,
                      QString* error) {
    StatementResult r;
    // The person is bound twice: once compared with SIRA as text, once with 'A', so "A" takes the
    // lowest SIRA row.
    if (PersonLimitsOn()) {
        // The whole room ("A") has no person limit of its own: the first person's stands.
        r = db.exec(db.dialect().limit(
                        QStringLiteral("SELECT KLIMITI FROM REZKISI WHERE KNO=? AND "
                                       "(CAST(SIRA AS varchar(10))=? OR ?='A') ORDER BY SIRA"),
                        1),
                    {folio, person, person});
    } else {
        r = db.exec(QStringLiteral("SELECT HLIMITI FROM RES WHERE KNO=?"), {folio});
    }
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    // A stay or person with no row gets a limit of 0.
    out->limit = r.hasRows() ? r.value().toDouble() : 0;
    // The hard limit is the limit raised by GuestLimitExcessPercent percent.
    out->hardLimit = out->limit * (1 + GuestLimitExcessPercent() / 100);
    return true;
}

// A column the result lacks gives an empty string rather than a failure; only the first row is
// read.
QString payerText(const StatementResult& r, const char* column) {
    const int i = r.columnIndex(QString::fromLatin1(column));
    return i < 0 ? QString() : r.value(0, i).toString().trimmed();
}

// As payerText, but the raw value; a missing column gives a null QVariant, which converts to 0 or
// an invalid date.
QVariant payerValue(const StatementResult& r, const char* column) {
    const int i = r.columnIndex(QString::fromLatin1(column));
    return i < 0 ? QVariant() : r.value(0, i);
}

// The in-house guest of a folio, with the refusals.
PayerResult payerGuest(TZelvoriDB& db, int folio, QString person) {
    // The date is bound before the folio because kPayerInHouse's placeholder comes first in the
    // statement.
    const QVariant today = SqlDialect::bindDate(ProgramDate());
    const StatementResult res = db.exec(
        QStringLiteral("SELECT RES.KNO,RES.ODANO,RES.MADI1,RES.CCTYPE,RES.RGUEST,RES.KONAKLAMA,"
                       "RES.PAN,RES.GRUP,RES.EK2,RES.CITARIHI,RES.COUTTARIHI,RES.COSAATI,"
                       "RES.HLIMITI,RES.MUYRUK1,RES.TKNO,RES.AUTHCODE,RES.MID,ACENTA.KODU AS "
                       "ACENTA FROM RES LEFT JOIN ACENTA ON RES.ACENTAID=ACENTA.ACENTAID WHERE ") +
            kPayerInHouse + QStringLiteral(" AND RES.KNO=?"),
        {today, folio});
    if (!res.ok)
        return payerFailure(res.error);
    // Only this case is notFound; the refusals below are not.
    if (!res.hasRows())
        return payerFailure(QStringLiteral("Oda Bulunamadı."), true);

    // The person: the one asked for, else the room's first; "A" (the whole room) stays.
    bool numeric = false;
    // A non-numeric person such as "A" can never match a SIRA in the loop below.
    const int wanted = person.toInt(&numeric);
    StatementResult persons =
        db.exec(QStringLiteral("SELECT SIRA FROM REZKISI WHERE KNO=? ORDER BY SIRA"), {folio});
    if (!persons.ok)
        return payerFailure(persons.error);
    bool found = false;
    for (const QVariantList& row : persons.rows)
        found = found || (numeric && row.value(0).toInt() == wanted);
    // An unknown person falls back to the room's lowest SIRA, or "1" when there is none or it is
    // not positive. Example: person "3" on a room with persons 1 and 2 becomes "1".
    if (person != QLatin1String("A") && !found)
        person = persons.hasRows() && persons.value().toInt() > 0 ? persons.value().toString()
                                                                  : QStringLiteral("1");

    const QString stayKind = payerText(res, "KONAKLAMA");
    const QString room = payerText(res, "ODANO");
    // The refusals are tried in this order and the first that applies is returned: FCOMP, H/USE,
    // locked folio, cash folio.
    if (stayKind.compare(QLatin1String("FCOMP"), Qt::CaseInsensitive) == 0 &&
        !ComplimentaryRoomsTakeBills())
        return payerFailure(
            QStringLiteral("Çalışma Parametrelerinize Göre FCOMP Odaya Adisyon Kesemezsiniz"));
    if (stayKind.compare(QLatin1String("H/USE"), Qt::CaseInsensitive) == 0 &&
        !HouseUseRoomsTakeBills())
        return payerFailure(
            QStringLiteral("Çalışma Parametrelerinize Göre HUSE Odaya Adisyon Kesemezsiniz"));
    if (payerText(res, "AUTHCODE").compare(QLatin1String("LOCKED"), Qt::CaseInsensitive) == 0)
        return payerFailure(QStringLiteral("Kilitlenmiş Folyoya İşlem Girilemez"));
    const bool cash = room.compare(CashFolioRoom(), Qt::CaseInsensitive) == 0;
    if (cash && !CashFolioTakesBills())
        return payerFailure(QStringLiteral("Peşin Hesaba Adisyon Kesilemez"));

    PayerResult r;
    PayerDetails& p = r.payer;
    // A guest is always billed as a sale.
    p.billKind = QStringLiteral("SATIS");
    p.folio = folio;
    p.person = person;
    p.customerCode = QString::number(folio);
    p.room = room;
    p.roomName = payerText(res, "MADI1");
    p.ccType = payerText(res, "CCTYPE");
    p.board = payerText(res, "PAN");
    p.agency = payerText(res, "ACENTA");
    p.stayKind = stayKind;
    p.nationality = payerText(res, "MUYRUK1");
    p.source = payerText(res, "EK2");
    p.group = payerText(res, "GRUP");
    p.repeatCount = payerValue(res, "RGUEST").toInt();
    p.groupFolio = payerValue(res, "TKNO").toInt();
    p.checkIn = SqlDialect::toDate(payerValue(res, "CITARIHI"));
    p.checkOut = SqlDialect::toDate(payerValue(res, "COUTTARIHI"));
    // The check-out time stays empty unless COSAATI converts to a valid date-time.
    const QDateTime checkOutAt = SqlDialect::toDateTime(payerValue(res, "COSAATI"));
    if (checkOutAt.isValid())
        p.checkOutTime = checkOutAt.toString(QStringLiteral("HH:mm"));
    p.cashFolio = cash;
    // Without a holder (MID 0 or missing) the name stays empty, and a MISAFIR row that is not
    // found is not an error either.
    const int holder = payerValue(res, "MID").toInt();
    if (holder > 0) {
        const StatementResult name =
            db.exec(QStringLiteral("SELECT AD,SOYAD FROM MISAFIR WHERE MID=?"), {holder});
        if (!name.ok)
            return payerFailure(name.error);
        if (name.hasRows())
            p.holderName = (name.value(0, 0).toString().trimmed() + ' ' +
                            name.value(0, 1).toString().trimmed())
                               .trimmed();
    }
    p.customerName = p.holderName;
    PayerGuestLimits limits;
    double debit = 0;
    QString error;
    // exceptBill 0: every bill row on the folio counts here; the first failing query's error is
    // returned.
    if (!payerGuestLimits(db, folio, person, &limits, &error) ||
        !payerFolioDebit(db, folio, person, 0, &debit, &error))
        return payerFailure(error);
    p.limit = limits.limit;
    p.hardLimit = limits.hardLimit;
    // Example: limit 1000, debit 250 gives 750; a debit above the limit gives a negative credit.
    p.remainingCredit = p.limit - debit;
    r.ok = true;
    return r;
}

// A current account.
PayerResult payerAccount(TZelvoriDB& db, int accountId) {
    const StatementResult a = db.exec(
        QStringLiteral("SELECT CARIID,UNVANI,KARTNO,KARTTURU,KLIMITI,ASIMORAN,STDIND FROM CARI "
                       "WHERE CARIID=?"),
        {accountId});
    if (!a.ok)
        return payerFailure(a.error);
    if (!a.hasRows())
        return payerFailure(QStringLiteral("Personel bulunamadı."), true);
    PayerResult r;
    PayerDetails& p = r.payer;
    // Only these four kinds are kept; any other, empty included, becomes SATIS.
    const QString kind = payerText(a, "KARTTURU").toUpper();
    static const QStringList kinds{QStringLiteral("PERSONEL"), QStringLiteral("ODENMEZ"),
                                   QStringLiteral("ZAYII"), QStringLiteral("IKRAM")};
    p.billKind = kinds.contains(kind) ? kind : QStringLiteral("SATIS");
    // An account always bills person "1".
    p.person = QStringLiteral("1");
    p.accountId = accountId;
    p.customerCode = QString::number(accountId);
    p.customerName = payerText(a, "UNVANI");
    p.accountCard = payerText(a, "KARTNO");
    p.discountRate = payerValue(a, "STDIND").toDouble();
    p.limit = payerValue(a, "KLIMITI").toDouble();
    // Example: KLIMITI 500 and ASIMORAN 20 give (0.2 + 1) × 500 = 600.
    p.hardLimit = (payerValue(a, "ASIMORAN").toDouble() / 100 + 1) * p.limit;
    // When the balance cannot be read the remaining credit stays unset, which BalanceText shows as
    // "okunamadı".
    if (const std::optional<double> balance = AccountBalance(accountId))
        p.remainingCredit = p.limit - *balance;
    r.ok = true;
    return r;
}

// Builds a starts-with LIKE pattern: '!', '%' and '_' are prefixed with '!', the ESCAPE character
// SearchPayers declares, then '%' is appended. Example: " 50%" gives "50!%%".
QString payerLikePrefix(const QString& text) {
    QString escaped;
    for (const QChar c : text.trimmed()) {
        if (c == '!' || c == '%' || c == '_')
            escaped += '!';
        escaped += c;
    }
    return escaped + '%';
}

} // namespace

// A card is tried first and the room only when no card was given. The person defaults to "1" and
// keeps only its first character: "12" becomes "1".
PayerResult LookUpPayer(const PayerQuery& query, PayerAccountChooser chooseAccount) {
    TZelvoriDB& db = payerDb();
    const QString card = query.card.trimmed();
    const QString room = query.room.trimmed();
    const QString person =
        query.person.trimmed().isEmpty() ? QStringLiteral("1") : query.person.trimmed().left(1);
    if (!card.isEmpty()) {
        // A guest card wins over an account card with the same number.
        const StatementResult guest =
            db.exec(db.dialect().limit(
                        QStringLiteral("SELECT REZKISI.KNO,REZKISI.SIRA FROM REZKISI,RES "
                                       "WHERE ") +
                            kPayerInHouse +
                            QStringLiteral(" AND RES.KNO=REZKISI.KNO AND "
                                           "REZKISI.MKARTNO=? ORDER BY RES.KNO,REZKISI.SIRA"),
                        1),
                    {SqlDialect::bindDate(ProgramDate()), card});
        // The limit of one row with this ordering takes the lowest folio, then its lowest person,
        // when a card is on several guests.
        if (!guest.ok)
            return payerFailure(guest.error);
        if (guest.hasRows())
            return payerGuest(db, guest.value(0, 0).toInt(), guest.value(0, 1).toString());
        const StatementResult accounts = db.exec(
            QStringLiteral("SELECT CARIID,UNVANI,KARTTURU,KARTNO FROM CARI WHERE KARTNO=? ORDER "
                           "BY CARIID"),
            {card});
        if (!accounts.ok)
            return payerFailure(accounts.error);
        if (!accounts.hasRows())
            return payerFailure(QStringLiteral("Personel bulunamadı."), true);
        // One account is taken directly; several go to the chooser, and no chooser or an index
        // outside the list refuses with "Hesap Seçilmedi." (not notFound).
        int chosen = 0;
        if (accounts.rows.size() == 1) {
            chosen = accounts.value(0, 0).toInt();
        } else {
            std::vector<PayerAccount> offered;
            for (const QVariantList& row : accounts.rows)
                offered.push_back({row.value(0).toInt(), row.value(1).toString(),
                                   row.value(2).toString(), row.value(3).toString()});
            const int index = chooseAccount ? chooseAccount(offered) : -1;
            if (index < 0 || index >= int(offered.size()))
                return payerFailure(QStringLiteral("Hesap Seçilmedi."));
            chosen = offered[size_t(index)].id;
        }
        return payerAccount(db, chosen);
    }
    if (!room.isEmpty()) {
        QString error;
        const int folio = FolioOfRoom(db, room, &error);
        // A non-empty error is a lookup failure; a folio of 0 or less means no in-house stay for
        // that room and is reported as notFound.
        if (!error.isEmpty())
            return payerFailure(error);
        if (folio <= 0)
            return payerFailure(
                room + QStringLiteral(" nolu oda Konaklayanlar listesinde bulunamadı."), true);
        return payerGuest(db, folio, person);
    }
    return payerFailure(QStringLiteral("Lütfen Oda veya Kart Numarasını Giriniz."));
}

// A reference to a function-local static set to ApplyDiscountDefinitions; callers may replace it,
// and FindPayer calls whatever it holds.
PayerDiscountFunction& PayerDiscountDefinitions() {
    static PayerDiscountFunction apply = ApplyDiscountDefinitions;
    return apply;
}

// The board must be "AI" (case-insensitive) and the opening time valid. Milliseconds are dropped,
// so the end second is included: with an end of 22:00:00, an opening at 22:00:00.500 qualifies.
// When start is after end no time qualifies.
bool AllInclusiveZeroPrice(const QString& board, const QTime& opened) {
    if (board.trimmed().compare(QLatin1String("AI"), Qt::CaseInsensitive) != 0 || !opened.isValid())
        return false;
    const QTime start = AllInclusiveZeroPriceStart();
    const QTime end = AllInclusiveZeroPriceEnd();
    const QTime t(opened.hour(), opened.minute(), opened.second());
    return t >= start && t <= end;
}

namespace {

// Writes one field of the bill header by name.
void payerSet(TFDM& fdm, const char* field, const QVariant& value) {
    fdm.tAdisyon.setValue(QString::fromLatin1(field), value);
}

struct PayerProductFlags {
    bool allInclusive = false;
    bool nonPayable = false;
};

// AI and ODENMEZ of the products on the bill's lines (saved or not).
QHash<int, PayerProductFlags> payerProductFlags(TFDM& fdm, QString* error) {
    QHash<int, PayerProductFlags> flags;
    QSet<int> ids;
    const int product = fdm.tAdsSatir.fieldIndex(QStringLiteral("STOKID"));
    for (int row = 0; row < fdm.tAdsSatir.recordCount(); ++row) {
        const int id = fdm.tAdsSatir.valueAt(row, product).toInt();
        if (id > 0)
            ids.insert(id);
    }
    if (ids.isEmpty())
        return flags;
    QStringList marks;
    QVariantList params;
    for (int id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    const StatementResult r = payerDb().exec(
        QStringLiteral("SELECT STOKID,COALESCE(AI,0),COALESCE(ODENMEZ,0) FROM STOK WHERE STOKID "
                       "IN (") +
            marks.join(',') + ')',
        params);
    if (!r.ok) {
        *error = r.error;
        return flags;
    }
    for (const QVariantList& row : r.rows)
        flags.insert(row.value(0).toInt(), {row.value(1).toInt() != 0, row.value(2).toInt() != 0});
    return flags;
}

// A blank value becomes the fixed text returned here, so the discount context never carries an
// empty agency, source or group.
QString payerDiscountValue(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("ZZZZZZZZZZ") : text.trimmed();
}

} // namespace

// The effects are copied and cleared first, so they are undone at most once. Nothing changes when
// they are empty, there is no bill, or they were recorded on another bill.
void UndoPayerEffects(TFDM& fdm, PayerPriceEffects* effects) {
    const PayerPriceEffects undo = *effects;
    *effects = {};
    if (undo.empty() || !fdm.hasBill() || undo.billId != fdm.billId())
        return;
    TDDSet& bill = fdm.tAdisyon;
    // The discount rate goes back only if it still holds what the payer set; a rate changed by
    // hand since then is kept.
    if (undo.discountSet &&
        std::abs(bill.value(QStringLiteral("INDORAN")).toDouble() - undo.discountSetTo) < 1e-9)
        bill.setValue(QStringLiteral("INDORAN"), undo.discountBefore);
    TDDSet& lines = fdm.tAdsSatir;
    const int counter = lines.fieldIndex(QStringLiteral("COUNTER"));
    const int product = lines.fieldIndex(QStringLiteral("STOKID"));
    const int price = lines.fieldIndex(QStringLiteral("BIRIMFIYAT"));
    // Printed lines too, as they were zeroed.
    PosState& state = PosState::current();
    // The flag's earlier value is saved and put back after the loop, so a caller already in a
    // complimentary step keeps it on.
    const bool before = state.ComplimentaryInProgress;
    state.ComplimentaryInProgress = true;
    const int current = lines.recNo();
    // Only lines now at price 0 are candidates; a line repriced by hand since the zeroing is left
    // as it is.
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (lines.valueAt(row, price).toDouble() != 0)
            continue;
        const int number = lines.valueAt(row, counter).toInt();
        const int id = lines.valueAt(row, product).toInt();
        // A saved line matches a zeroed record by counter, an unsaved line (counter 0) by row
        // among unsaved records. A saved line with no counter match can still match by product
        // when its counter did not exist at zeroing: a line zeroed unsaved and later saved as
        // counter 57 gets its price back.
        const auto zeroed = std::find_if(
            undo.zeroed.begin(), undo.zeroed.end(), [&](const PayerPriceEffects::ZeroedLine& z) {
                if (number > 0 && z.counter == number)
                    return true;
                if (number == 0)
                    return z.counter == 0 && z.row == row;
                return z.product == id && !undo.counters.contains(number);
            });
        if (zeroed == undo.zeroed.end())
            continue;
        lines.setRecNo(row);
        // A row that fails to take its price or to post has its edit cancelled and the loop goes
        // on with the next row.
        if (!lines.setValue(QStringLiteral("BIRIMFIYAT"), zeroed->price) || !lines.post())
            lines.cancel();
    }
    state.ComplimentaryInProgress = before;
    // The current record is put back before the totals are recomputed.
    lines.setRecNo(current);
    fdm.RecomputeBillTotals();
}

PayerResult FindPayer(TFDM& fdm, const PayerQuery& query, PayerAccountChooser chooseAccount,
                      PayerPriceEffects* effects) {
    // Without a bill nothing is touched, the effects included.
    if (!fdm.hasBill())
        return payerFailure(QStringLiteral("Açık Adisyon Yok."));
    // Another payer: the prices the previous one got go first.
    if (effects) {
        UndoPayerEffects(fdm, effects);
        // The effects are tied to this bill, so an undo on another bill leaves it alone.
        effects->billId = fdm.billId();
    }
    // No payer until one is found.
    for (const char* field : {"TUR", "MUSTERIKODU", "MUSTERIADI", "MODANO", "MODAADI"})
        payerSet(fdm, field, QString());
    for (const char* field : {"MKNO", "MUSTERIID", "KALANKREDI", "ODENMEZTOPLAM"})
        payerSet(fdm, field, 0);

    // On failure the bill keeps the cleared fields: the previous payer's prices and fields are
    // already gone, while INDORAN and FKISINO keep their values.
    PayerResult r = LookUpPayer(query, std::move(chooseAccount));
    if (!r.ok)
        return r;
    const PayerDetails& p = r.payer;
    payerSet(fdm, "TUR", p.billKind);
    payerSet(fdm, "MKNO", p.folio);
    payerSet(fdm, "FKISINO", p.person);
    payerSet(fdm, "MUSTERIID", p.accountId);
    payerSet(fdm, "MUSTERIKODU", p.customerCode);
    payerSet(fdm, "MUSTERIADI", p.customerName.left(50));
    payerSet(fdm, "MODANO", p.room);
    payerSet(fdm, "MODAADI", p.roomName.left(50));
    // An unknown credit is written as a null double rather than 0.
    payerSet(fdm, "KALANKREDI",
             p.remainingCredit ? QVariant(*p.remainingCredit)
                               : QVariant(QMetaType(QMetaType::Double)));
    if (p.accountId > 0) {
        const double before = fdm.tAdisyon.value(QStringLiteral("INDORAN")).toDouble();
        payerSet(fdm, "INDORAN", p.discountRate); // the maximum rule may cut it (and says so)
        // discountSetTo is read back after the write, so the undo compares against the rate
        // actually stored, after any cut by the maximum rule.
        if (effects) {
            effects->discountSet = true;
            effects->discountBefore = before;
            effects->discountSetTo = fdm.tAdisyon.value(QStringLiteral("INDORAN")).toDouble();
        }
    }

    QString error;
    const QHash<int, PayerProductFlags> flags = payerProductFlags(fdm, &error);
    if (!error.isEmpty())
        return payerFailure(error);
    TDDSet& lines = fdm.tAdsSatir;
    const int product = lines.fieldIndex(QStringLiteral("STOKID"));
    const int quantity = lines.fieldIndex(QStringLiteral("ADET"));
    const int price = lines.fieldIndex(QStringLiteral("BIRIMFIYAT"));
    // For a SATIS bill ODENMEZTOPLAM stays at the 0 written above. Otherwise it sums quantity ×
    // unit price over lines whose product is flagged ODENMEZ: 2 × 15 and 1 × 10 give 40.
    if (p.billKind != QLatin1String("SATIS")) {
        double nonPayable = 0;
        for (int row = 0; row < lines.recordCount(); ++row) {
            if (flags.value(lines.valueAt(row, product).toInt()).nonPayable)
                nonPayable +=
                    lines.valueAt(row, quantity).toDouble() * lines.valueAt(row, price).toDouble();
        }
        payerSet(fdm, "ODENMEZTOPLAM", nonPayable);
    }

    // The discount definitions, then the all-inclusive zero price.
    const bool closed =
        IsClosedTableNumber(fdm.tAdisyon.value(QStringLiteral("MASANO")).toString());
    if (!closed && PayerDiscountsApplied()) {
        PayerDiscountContext context;
        context.billKind = p.billKind;
        context.folio = p.folio;
        context.accountId = p.accountId;
        if (p.folio > 0) {
            context.agency = payerDiscountValue(p.agency);
            context.source = payerDiscountValue(p.source);
            context.guestGroup = payerDiscountValue(p.ccType);
            context.reservationGroup = payerDiscountValue(p.group);
            context.visits = p.repeatCount;
        } else {
            const QString kind = p.billKind == QLatin1String("SATIS") ? QString() : p.billKind;
            context.agency = context.source = context.guestGroup = QStringLiteral("XXX");
            context.reservationGroup = kind == QLatin1String("IKRAM") ? kind
                                       : kind.isEmpty() || kind == QLatin1String("ODENMEZ")
                                           ? QStringLiteral("PERSONEL")
                                           : kind;
        }
        context.billDate = SqlDialect::toDate(fdm.tAdisyon.value(QStringLiteral("TARIH")));
        context.opened = SqlDialect::toDateTime(fdm.tAdisyon.value(QStringLiteral("ASAATI")));
        context.department = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString();
        // A failure of the discount definitions is returned at once, before the all-inclusive step
        // and before the totals are recomputed.
        if (!PayerDiscountDefinitions()(fdm, context, &error))
            return payerFailure(error);
    }
    const QDateTime opened = SqlDialect::toDateTime(fdm.tAdisyon.value(QStringLiteral("ASAATI")));
    if (!closed && p.folio > 0 && AllInclusiveZeroPrice(p.board, opened.time())) {
        // Printed lines too: the board includes them whatever was printed.
        PosState& state = PosState::current();
        const bool before = state.ComplimentaryInProgress;
        state.ComplimentaryInProgress = true;
        const int current = lines.recNo();
        const int counter = lines.fieldIndex(QStringLiteral("COUNTER"));
        // Every counter on the bill at zeroing time is recorded; the undo uses them to tell lines
        // saved later from lines already there.
        if (effects)
            for (int row = 0; row < lines.recordCount(); ++row)
                effects->counters << lines.valueAt(row, counter).toInt();
        // Only lines of all-inclusive products with a non-zero price are zeroed; each records its
        // counter, row, product and old price before the write.
        for (int row = 0; row < lines.recordCount(); ++row) {
            if (!flags.value(lines.valueAt(row, product).toInt()).allInclusive ||
                lines.valueAt(row, price).toDouble() == 0)
                continue;
            if (effects)
                effects->zeroed.push_back({lines.valueAt(row, counter).toInt(), row,
                                           lines.valueAt(row, product).toInt(),
                                           lines.valueAt(row, price).toDouble()});
            lines.setRecNo(row);
            // The first failure stops the loop with the line set's error; lines zeroed before it
            // stay zeroed and recorded in the effects.
            if (!lines.setValue(QStringLiteral("BIRIMFIYAT"), 0) || !lines.post()) {
                error = lines.lastError();
                lines.cancel();
                break;
            }
        }
        state.ComplimentaryInProgress = before;
        lines.setRecNo(current); // the line view keeps its row
        if (!error.isEmpty())
            return payerFailure(error);
    }

    // Totals, and the whole net on cash for the cash folio, else on the folio.
    fdm.RecomputeBillTotals();
    const double total = fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble();
    payerSet(fdm, "ONAKIT", p.cashFolio ? total : 0.0);
    payerSet(fdm, "OKK", 0.0);
    payerSet(fdm, "OACIK", p.cashFolio ? 0.0 : total);
    return r;
}

// Counts the persons of the lowest folio CIN has for the room, then steps the current person and
// clamps it to 1..9 and to that count when known. Example: current "2", step +1, two persons gives
// "2". A blank or non-numeric current starts from 0; a failed count leaves only the 1..9 clamp.
QString StepPerson(const QString& room, const QString& current, int step) {
    const StatementResult count = payerDb().exec(
        QStringLiteral("SELECT COUNT(*) FROM REZKISI WHERE KNO=(SELECT MIN(KNO) FROM CIN WHERE "
                       "ODANO=?)"),
        {room.trimmed()});
    int person = current.trimmed().toInt() + step;
    person = std::clamp(person, 1, 9);
    const int persons = count.ok ? count.value().toInt() : 0;
    if (persons > 0 && person > persons)
        person = persons;
    return QString::number(person);
}

// True when the folio meets the in-house condition for the program date; otherwise error holds the
// query's error or the not-found text.
bool GuestInHouse(TZelvoriDB& db, int folio, QString* error) {
    const StatementResult r = db.exec(QStringLiteral("SELECT COUNT(*) FROM RES WHERE ") +
                                          kPayerInHouse + QStringLiteral(" AND RES.KNO=?"),
                                      {SqlDialect::bindDate(ProgramDate()), folio});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.value().toInt() > 0)
        return true;
    *error = QStringLiteral("Seçilen Oda Bulunamadı veya CheckOut Olmuş.");
    return false;
}

// The check is returned unfilled when hotel mode or the limit check is off, the total is negative,
// or the room is the cash folio room.
GuestLimitCheck CheckGuestLimit(TZelvoriDB& db, int billId, int folio, const QString& person,
                                const QString& room, double total) {
    GuestLimitCheck check;
    if (!HotelMode() || !GuestLimitCheckOn() || total < 0 ||
        room.trimmed().compare(CashFolioRoom(), Qt::CaseInsensitive) == 0)
        return check;
    PayerGuestLimits limits;
    double debit = 0;
    QString error;
    // The stay is locked first: two closes charging the same folio are checked one after the
    // other, each against what the other posted (SQLite's write lock does that already).
    const StatementResult locked =
        db.dialect().isPostgres()
            ? db.exec(QStringLiteral("SELECT KNO FROM RES WHERE KNO=? FOR UPDATE"), {folio})
            : StatementResult{};
    if (!locked.ok) {
        check.outcome = GuestLimitCheck::Outcome::Refused;
        check.message = locked.error;
        return check;
    }
    // The bill id is passed as exceptBill, so a re-closed bill's earlier folio rows do not count
    // next to its new total.
    if (!payerGuestLimits(db, folio, person, &limits, &error) ||
        !payerFolioDebit(db, folio, person, billId, &debit, &error)) {
        check.outcome = GuestLimitCheck::Outcome::Refused;
        check.message = error;
        return check;
    }
    check.limit = limits.limit;
    check.hardLimit = limits.hardLimit;
    // Example: limit 1000, hard limit 1100, debit 900. A total of 150 gives a load of 1050, 50
    // over the limit: Warned. A total of 250 gives 1150, above 1100: Refused.
    check.load = debit + total;
    if (check.load - check.hardLimit > kPayerTolerance) {
        check.outcome = GuestLimitCheck::Outcome::Refused;
        check.message =
            QStringLiteral("Harcama Limitiniz Max Sınırını Aştı; İşlem Iptal Edildi...");
    } else if (check.load - check.limit > kPayerTolerance) {
        check.outcome = GuestLimitCheck::Outcome::Warned;
        check.message =
            FormatMoney(check.load - check.limit) + QStringLiteral(" Hesap Limiti Aşıldı ");
    } else {
        check.outcome = GuestLimitCheck::Outcome::Within;
    }
    return check;
}

// At most 200 candidates per page. Query errors are not reported: the rows of the result are read
// whatever its outcome.
std::vector<PayerCandidate> SearchPayers(PayerSearchPage page, const QString& text) {
    TZelvoriDB& db = payerDb();
    const SqlDialect& d = db.dialect();
    const QString pattern = payerLikePrefix(text);
    // Column and pattern both go through the dialect's trFold, so they are compared in the same
    // folded form; a null column counts as empty.
    const auto like = [&](const QString& column) {
        return d.trFold(QStringLiteral("COALESCE(") + column + QStringLiteral(",'')")) +
               QStringLiteral(" LIKE ") + d.trFold(QStringLiteral("?")) +
               QStringLiteral(" ESCAPE '!'");
    };
    std::vector<PayerCandidate> found;
    // Accounts are matched by name prefix and only those of TIP 'CARI' with a card kind.
    if (page == PayerSearchPage::Account) {
        const StatementResult r = db.exec(
            d.limit(QStringLiteral("SELECT CARIID,UNVANI,KARTNO,KARTTURU FROM CARI WHERE "
                                   "TIP='CARI' AND COALESCE(KARTTURU,'')<>'' AND ") +
                        like(QStringLiteral("UNVANI")) + QStringLiteral(" ORDER BY UNVANI,CARIID"),
                    200),
            {pattern});
        for (const QVariantList& row : r.rows) {
            PayerCandidate c;
            c.accountId = row.value(0).toInt();
            c.name = row.value(1).toString();
            c.card = row.value(2).toString();
            c.kind = row.value(3).toString();
            found.push_back(c);
        }
        return found;
    }
    // The CIN path reads the agency from CIN itself and has no in-house filter. The RES path joins
    // ACENTA and adds kPayerInHouse, whose date parameter is bound before the search patterns.
    const bool byGuestCards = GuestNamesFromGuestCards();
    // In-house stays from the guest records (CIN) or from the reservations (RES), one row per
    // person staying.
    const QString stay = byGuestCards ? QStringLiteral("CIN") : QStringLiteral("RES");
    QString sql = QStringLiteral("SELECT %1.ODANO,REZKISI.SIRA,%1.MADI1,MISAFIR.AD,MISAFIR.SOYAD,")
                      .arg(stay) +
                  (byGuestCards ? QStringLiteral("CIN.ACENTA") : QStringLiteral("ACENTA.KODU")) +
                  QStringLiteral(",%1.KNO,%1.CITARIHI,%1.COUTTARIHI FROM %1 LEFT JOIN REZKISI ON "
                                 "REZKISI.KNO=%1.KNO LEFT JOIN MISAFIR ON "
                                 "MISAFIR.MID=REZKISI.MID")
                      .arg(stay);
    QVariantList params;
    if (!byGuestCards) {
        sql += QStringLiteral(" LEFT JOIN ACENTA ON ACENTA.ACENTAID=RES.ACENTAID WHERE ") +
               kPayerInHouse + QStringLiteral(" AND ");
        params << SqlDialect::bindDate(ProgramDate());
    } else {
        sql += QStringLiteral(" WHERE ");
    }
    // The room page matches room numbers by prefix.
    if (page == PayerSearchPage::Room) {
        sql += like(stay + QStringLiteral(".ODANO"));
        params << pattern;
    } else {
        // Any person of the room by first or last name (either first), or the room's name as
        // the front office wrote it.
        const auto name = [](const char* first, const char* second) {
            return QStringLiteral("TRIM(COALESCE(MISAFIR.%1,'')||' '||COALESCE(MISAFIR.%2,''))")
                .arg(QLatin1String(first), QLatin1String(second));
        };
        sql += '(' + like(name("AD", "SOYAD")) + QStringLiteral(" OR ") +
               like(name("SOYAD", "AD")) + QStringLiteral(" OR ") +
               like(stay + QStringLiteral(".MADI1")) + ')';
        params << pattern << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY %1.ODANO,REZKISI.SIRA").arg(stay);
    const StatementResult r = db.exec(d.limit(sql, 200), params);
    for (const QVariantList& row : r.rows) {
        PayerCandidate c;
        c.room = row.value(0).toString();
        // A stay without a REZKISI row comes out as person "1", and a guest without a name shows
        // the room name.
        c.person = row.value(1).isNull() ? QStringLiteral("1") : row.value(1).toString();
        const QString guest =
            (row.value(3).toString().trimmed() + ' ' + row.value(4).toString().trimmed()).trimmed();
        c.name = guest.isEmpty() ? row.value(2).toString() : guest;
        c.agency = row.value(5).toString();
        c.folio = row.value(6).toInt();
        c.checkIn = SqlDialect::toDate(row.value(7));
        c.checkOut = SqlDialect::toDate(row.value(8));
        found.push_back(c);
    }
    return found;
}

// A guest gets the stay lines and an account its name and card. Both end with the remaining
// credit, "okunamadı" when unknown, and the kind, SATIS when blank.
QStringList PayerDetailLines(const PayerDetails& p) {
    const QString kind = p.billKind.isEmpty() ? QStringLiteral("SATIS") : p.billKind;
    QStringList lines;
    if (p.folio > 0) {
        const QString day = QStringLiteral("dd.MM.yyyy");
        lines << QStringLiteral("Oda : ") + p.room + QStringLiteral("   KNo : ") +
                     QString::number(p.folio) + QStringLiteral("   Kişi : ") + p.person
              << QStringLiteral("Misafir : ") + p.holderName
              << QStringLiteral("Oda Adı : ") + p.roomName << QStringLiteral("CCTYPE : ") + p.ccType
              << QStringLiteral("Pansiyon : ") + p.board << QStringLiteral("Acenta : ") + p.agency
              << QStringLiteral("Geliş Sayısı : ") + QString::number(p.repeatCount)
              << QStringLiteral("Konaklama : ") + p.stayKind
              << QStringLiteral("Çıkış Saati : ") + p.checkOutTime
              << QStringLiteral("CIn / Cout : ") + p.checkIn.toString(day) + QStringLiteral(" / ") +
                     p.checkOut.toString(day)
              << QStringLiteral("Uyruk : ") + p.nationality;
    } else {
        lines << QStringLiteral("Hesap : ") + p.customerName
              << QStringLiteral("Kart No : ") + p.accountCard;
    }
    lines << QStringLiteral("Kalan Kredi : ") + BalanceText(p.remainingCredit)
          << QStringLiteral("Tür : ") + kind;
    return lines;
}

namespace {

// execTolerant's failure is logged and returned as no value, so an unreadable balance is never
// shown as 0.
std::optional<double> payerBalance(TZelvoriDB& db, const QString& sql, int key) {
    const StatementResult r = db.execTolerant(sql, {key});
    if (!r.ok) {
        qWarning().noquote() << "balance:" << r.error;
        return std::nullopt;
    }
    return r.value().toDouble();
}

} // namespace

// Excludes the rows booked on "A" whether or not person limits are on, unlike payerFolioDebit.
std::optional<double> FolioBalance(int folio, TZelvoriDB* db) {
    return payerBalance(db ? *db : payerDb(),
                        QStringLiteral("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE "
                                       "KISINO<>'A' AND FOLYONO=?"),
                        folio);
}

// Debit minus credit over all of the account's movements.
std::optional<double> AccountBalance(int accountId, TZelvoriDB* db) {
    return payerBalance(db ? *db : payerDb(),
                        QStringLiteral("SELECT COALESCE(SUM(BORC),0)-COALESCE(SUM(ALACAK),0) FROM "
                                       "CARIISLEM WHERE CARIID=?"),
                        accountId);
}

QString BalanceText(const std::optional<double>& balance) {
    return balance ? FormatMoney(*balance) : QStringLiteral("okunamadı");
}

// A card wins: the room is dropped whenever a card is given. A notFound failure gets a message
// naming the field that was entered; other errors are passed on as they are.
PayerSummary DescribePayer(const QString& room, const QString& card,
                           PayerAccountChooser chooseAccount) {
    PayerQuery query;
    query.card = card.trimmed();
    query.room = query.card.isEmpty() ? room.trimmed() : QString();
    const PayerResult r = LookUpPayer(query, std::move(chooseAccount));
    PayerSummary summary;
    if (!r.ok) {
        summary.message = !r.notFound ? r.error
                          : query.card.isEmpty()
                              ? QStringLiteral("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz...")
                              : QStringLiteral("Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
        return summary;
    }
    summary.found = true;
    summary.lines = PayerDetailLines(r.payer);
    // The balance line uses the folio when there is one, else the account.
    if (CardBalanceShown())
        summary.lines << QStringLiteral("Bakiye : ") +
                             BalanceText(r.payer.folio > 0 ? FolioBalance(r.payer.folio)
                                                           : AccountBalance(r.payer.accountId));
    return summary;
}

// Only MKNO and MUSTERIID are written, the unused one set to 0, and the bill is saved. No lookup,
// limit check or price change takes place here.
bool SetBillPayer(TFDM& fdm, const PayerChoice& choice, QString* error) {
    if (!fdm.hasBill()) {
        *error = QStringLiteral("Açık Adisyon Yok; Önce Bir Adisyon Açınız.");
        return false;
    }
    const bool account = choice.page == PayerSearchPage::Account;
    fdm.tAdisyon.setValue(QStringLiteral("MKNO"), account ? 0 : choice.candidate.folio);
    fdm.tAdisyon.setValue(QStringLiteral("MUSTERIID"), account ? choice.candidate.accountId : 0);
    return fdm.SaveBill(error);
}

} // namespace pos
