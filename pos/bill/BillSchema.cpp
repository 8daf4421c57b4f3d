// The bill tables (live, returns, advance payments, archive) and their union views, and the
// tables the line price, the rate lookup, discounts and the POS lookups read: products, groups,
// department prices, revenue groups, recipes, daily rates, happy hours, discount definitions,
// departments and waiters.
#include "pos/bill/BillSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

namespace {
using T = ColumnType;

// The columns of `from` named in `names`, in that order: the archive and return tables must
// have the very same types as the live ones, or the union views differ between engines.
std::vector<ColumnDef> pick(const std::vector<ColumnDef>& from, const QStringList& names) {
    // The outer loop runs over `names`, so the result follows the order of `names` and not of
    // `from`. A name with no match in `from` adds nothing.
    std::vector<ColumnDef> out;
    for (const QString& name : names) {
        for (const ColumnDef& column : from) {
            if (column.name == name)
                out.push_back(column);
        }
    }
    // The sizes agree only when each name matched exactly one column. Q_ASSERT is compiled out in
    // release builds, where an unmatched name just leaves the table one column shorter.
    Q_ASSERT(out.size() == size_t(names.size()));
    return out;
}

// Builds a view body that pairs the columns by position, so both sides get the same list. For
// example, columns {"A","B"} with "X" and "Y" give " SELECT A,B FROM X UNION ALL SELECT A,B FROM Y
// ". UNION ALL keeps every row without removing duplicates, so a bill present in both tables shows
// up twice.
QString unionAll(const QStringList& columns, const QString& live, const QString& archive) {
    const QString list = columns.join(',');
    return " SELECT " + list + " FROM " + live + " UNION ALL SELECT " + list + " FROM " + archive +
           ' ';
}

// The live header's columns in table order. FISARSIV copies these definitions, so a change here
// changes both tables. TUMADS selects only the names in allBills, which leaves out INDTUTAR,
// KALANKREDI, ODENMEZTOPLAM, MID, SUBEID, MARS, ACIKLAMA and SIPDAGITIMID, so a column added here
// reaches the view only if it is listed there too.
std::vector<ColumnDef> billHeaderColumns() {
    return {Col("FISCOUNTER", T::Integer, 0, true),
            Col("DEPKODU", T::Text, 15, true),
            Col("MASANO", T::Text, 10, true),
            Col("TARIH", T::Date),
            Col("ASAATI", T::DateTime),
            Col("KSAATI", T::DateTime),
            Col("FISNO", T::Integer),
            Col("ODERNO", T::Text, 50),
            Col("ADISYONNO", T::Text, 15),
            Col("GARSONKODU", T::Text, 15),
            Col("YETKILIKODU", T::Text, 15),
            Col("KASIYER", T::Text, 15),
            Col("TUR", T::Text, 10),
            Col("MUSTERIKODU", T::Text, 30),
            Col("MUSTERIADI", T::Text, 50),
            Col("MUSTERIBAKIYE", T::Float),
            Col("MUSTERIID", T::Integer),
            Col("INDORAN", T::Float),
            Col("INDTUTAR", T::Float),
            Col("INDTOPLAM", T::Float),
            Col("SERVISORAN", T::Float),
            Col("SERVISTUTAR", T::Float),
            Col("STOPLAM", T::Float),
            Col("TOPLAM", T::Float),
            Col("YTOPLAM", T::Float),
            Col("ITOPLAM", T::Float),
            Col("DTOPLAM", T::Float),
            Col("KDV", T::Float),
            Col("MATRAH", T::Float),
            Col("FUNVANI", T::Text, 50),
            Col("FADRESI1", T::Text, 50),
            Col("FADRESI2", T::Text, 50),
            Col("FVD", T::Text, 25),
            Col("FVDNO", T::Text, 25),
            Col("FYAZIYLA", T::Text, 80),
            Col("ONAKIT", T::Float),
            Col("OKK", T::Float),
            Col("OTICKET", T::Float),
            Col("OTICKET2", T::Float),
            Col("OTICKET3", T::Float),
            Col("OTICKET4", T::Float),
            Col("OACIK", T::Float),
            Col("KKTURU", T::Text, 50),
            Col("TICKETTURU", T::Text, 50),
            Col("DTURU", T::Text, 50),
            Col("DOVIZTOPLAM", T::Float),
            Col("DOVIZKURU", T::Float),
            Col("VPARA", T::Float),
            Col("PBAKIYE", T::Float),
            Col("KALANKREDI", T::Float),
            Col("ODENMEZTOPLAM", T::Float),
            Col("KISI", T::SmallInt),
            Col("MODANO", T::Text, 15),
            Col("MODAADI", T::Text, 50),
            Col("MKNO", T::Float),
            Col("MID", T::Integer),
            Col("FKISINO", T::Text, 50),
            Col("FISLI", T::SmallInt),
            Col("YAZCOUNT", T::SmallInt),
            Col("DIRTY", T::SmallInt),
            Col("SECINDID", T::Integer),
            Col("INDSEBEP", T::Text, 50),
            Col("SUBEID", T::Integer),
            Col("MARS", T::Integer),
            Col("ACIKLAMA", T::Text, 50),
            Col("SIPDAGITIMID", T::Integer)};
}

// The live line's columns. ADSIADE and FSSTRARV take their columns from this list by name, so
// their types follow any change made here. ADSIADE has no COUNTER, GONDERILDI, BEKLET or SERVIS.
// FSSTRARV has all of them except BEKLET.
std::vector<ColumnDef> billLineColumns() {
    return {Col("COUNTER", T::Identity), Col("FISCOUNTER", T::Integer, 0, true),
            Col("STOKID", T::Integer, 0, true), Col("ACIKLAMA", T::Text, 100),
            Col("ADET", T::Float), Col("BIRIMFIYAT", T::Float), Col("TUTAR", T::Float),
            Col("YAZ", T::SmallInt), Col("SIP", T::SmallInt), Col("GONDERILDI", T::SmallInt),
            // As long as the waiter code itself, or a longer code could not be saved.
            Col("GARSONKODU", T::Text, 15), Col("BARKOD", T::Text, 50), Col("H", T::SmallInt),
            Col("INDORAN", T::Float), Col("INDID", T::Text, 200), Col("GGRUP", T::Text, 5),
            Col("HHOUR", T::SmallInt), Col("ZAYII", T::SmallInt), Col("BEKLET", T::Integer),
            Col("SERVIS", T::Integer)};
}

// Builds the header and line definitions once and derives the return and archive tables from them.
// The views are added last because they select from ADISYON, FISARSIV, ADSSATIR and FSSTRARV,
// which are registered above them.
void registerBillTables(Catalogue& c) {
    const std::vector<ColumnDef> header = billHeaderColumns();
    const std::vector<ColumnDef> lines = billLineColumns();

    // One row per bill, identified by FISCOUNTER. DEPKODU and MASANO are grouped together, which
    // are the department and table a bill belongs to.
    c.addTable(DatabaseRole::Main,
               {"ADISYON", header, {"FISCOUNTER"}, {}, {{"DEPKODU", "MASANO"}}});
    // Each line has its own COUNTER and points to its bill through FISCOUNTER. Grouping FISCOUNTER
    // lets one bill's lines be read together.
    c.addTable(DatabaseRole::Main, {"ADSSATIR", lines, {"COUNTER"}, {}, {{"FISCOUNTER"}}});
    // Return lines have no key columns (the third member is empty), so two equal returns of one
    // bill are told apart only by their contents.
    c.addTable(DatabaseRole::Main,
               {"ADSIADE",
                pick(lines, {"FISCOUNTER", "STOKID", "ACIKLAMA", "ADET", "BIRIMFIYAT", "TUTAR",
                             "YAZ", "GARSONKODU", "BARKOD", "H", "SIP", "INDORAN", "INDID", "GGRUP",
                             "HHOUR", "ZAYII"}),
                {},
                {},
                {{"FISCOUNTER"}}});
    // Each advance payment has its own identity and carries the same payment-kind columns as the
    // header, from ONAKIT to OTICKET4. FISCOUNTER is not part of the key, so one bill can have
    // several payment rows.
    c.addTable(DatabaseRole::Main,
               {"ADSONODEME",
                {Col("ADSONODEMEID", T::Identity), Col("FISCOUNTER", T::Integer),
                 Col("ONAKIT", T::Float), Col("OKK", T::Float), Col("OTICKET", T::Float),
                 Col("OTICKET2", T::Float), Col("OTICKET3", T::Float), Col("OTICKET4", T::Float)},
                {"ADSONODEMEID"},
                {},
                {{"FISCOUNTER"}}});
    // What of a bill is being printed or already reached a printer, whichever terminal or
    // print station sends it: a new line per preparation place (COUNTER the line, YER the
    // place) or the bill itself on the station's bill printer (COUNTER 0, YER 0). TESLIM 0 is
    // a claim of SAHIP since ZAMAN (the database's clock); TESLIM 1 a delivery, which counts
    // only while the line still has the product, quantity, note, person, course and hold mark
    // it was printed with.
    c.addTable(DatabaseRole::Main,
               {"ADSYAZIM",
                {Col("FISCOUNTER", T::Integer, 0, true), Col("COUNTER", T::Integer, 0, true),
                 Col("YER", T::SmallInt, 0, true), Col("TESLIM", T::SmallInt, 0, true),
                 Col("SAHIP", T::Text, 80), Col("ZAMAN", T::DateTime), Col("STOKID", T::Integer),
                 Col("ADET", T::Float), Col("ACIKLAMA", T::Text, 100), Col("H", T::SmallInt),
                 Col("SERVIS", T::Integer), Col("BEKLET", T::Integer)},
                {"FISCOUNTER", "COUNTER", "YER"},
                {},
                {{"SAHIP"}}});

    // The archive header: the live header's columns in the same order, then the central
    // transfer's markers.
    std::vector<ColumnDef> archivedHeader = header;
    // Each marker is a plain Integer column added after the copied header. None of them is in
    // allBills, so TUMADS does not show them. The header's GONDERILDI here is separate from the
    // line column of the same name.
    for (const char* marker : {"AKTARILDI", "GONDERILDI", "MCOUNTER"})
        archivedHeader.push_back(Col(marker, T::Integer));
    // Besides the live table's DEPKODU with MASANO group, the archive also groups TARIH on its
    // own.
    c.addTable(
        DatabaseRole::Main,
        {"FISARSIV", archivedHeader, {"FISCOUNTER"}, {}, {{"DEPKODU", "MASANO"}, {"TARIH"}}});
    // Archived lines get a COUNTER of their own (the union view and the sales analysis read
    // one); H and SIP exist for the view but the archiving leaves them empty.
    c.addTable(DatabaseRole::Main,
               {"FSSTRARV",
                pick(lines, {"COUNTER", "FISCOUNTER", "STOKID", "ACIKLAMA", "ADET", "BIRIMFIYAT",
                             "TUTAR", "YAZ", "GARSONKODU", "BARKOD", "HHOUR", "INDORAN", "INDID",
                             "GGRUP", "ZAYII", "SERVIS", "GONDERILDI", "H", "SIP"}),
                {"COUNTER"},
                {},
                {{"FISCOUNTER"}}});

    // The bill columns that TUMADS shows. Every name must exist in both ADISYON and FISARSIV, and
    // since the positions pair up on both sides of UNION ALL, the one list serves both.
    const QStringList allBills = {
        "FISCOUNTER",  "DEPKODU",    "MASANO",        "TARIH",      "ASAATI",      "KSAATI",
        "FISNO",       "ODERNO",     "ADISYONNO",     "GARSONKODU", "YETKILIKODU", "TUR",
        "MUSTERIKODU", "MUSTERIADI", "MUSTERIBAKIYE", "INDORAN",    "INDTOPLAM",   "SERVISORAN",
        "SERVISTUTAR", "TOPLAM",     "FUNVANI",       "FADRESI1",   "FADRESI2",    "FVD",
        "FVDNO",       "KDV",        "MATRAH",        "ONAKIT",     "OKK",         "OTICKET",
        "OACIK",       "YTOPLAM",    "ITOPLAM",       "FYAZIYLA",   "KISI",        "MODANO",
        "MKNO",        "FISLI",      "STOPLAM",       "YAZCOUNT",   "KKTURU",      "TICKETTURU",
        "DIRTY",       "DTURU",      "DTOPLAM",       "FKISINO",    "OTICKET2",    "OTICKET3",
        "OTICKET4",    "VPARA",      "MUSTERIID",     "MODAADI",    "DOVIZTOPLAM", "DOVIZKURU",
        "KASIYER",     "SECINDID",   "INDSEBEP",      "PBAKIYE"};
    // The 17 line columns that TUMADSSATIR shows. GONDERILDI, BEKLET and SERVIS stay out, while H
    // and SIP are included, which is why FSSTRARV carries them even though archiving leaves them
    // empty.
    const QStringList allLines = {"COUNTER",    "FISCOUNTER", "STOKID",  "ACIKLAMA",   "ADET",
                                  "BIRIMFIYAT", "TUTAR",      "YAZ",     "GARSONKODU", "BARKOD",
                                  "H",          "SIP",        "INDORAN", "INDID",      "GGRUP",
                                  "HHOUR",      "ZAYII"};
    // Live and archived bills in one view. TUMADS neither sorts nor removes duplicates.
    c.addView(DatabaseRole::Main, {"TUMADS", unionAll(allBills, "ADISYON", "FISARSIV")});
    // Same pairing for lines. The COUNTER of an archived line comes from FSSTRARV's own identity,
    // so it need not equal the COUNTER the line had in ADSSATIR.
    c.addView(DatabaseRole::Main, {"TUMADSSATIR", unionAll(allLines, "ADSSATIR", "FSSTRARV")});
}

// Products, their groups, department prices, revenue groups and recipes.
void registerProductTables(Catalogue& c) {
    c.addTable(
        DatabaseRole::Main,
        {"STOKGRUP",
         {Col("KODU", T::Text, 10, true), Col("ADI", T::Text, 30), Col("TURU", T::Text, 10),
          Col("POSAKTIF", T::Integer), Col("MUHKODU", T::Text, 50), Col("OZELKOD1", T::Text, 50),
          Col("SAKLA", T::Integer), Col("MUHNHESAPID", T::Integer), Col("MUHSHESAPID", T::Integer),
          Col("MUHGHESAPID", T::Integer)},
         {"KODU"},
         {},
         {}});
    // STOKID is set by the program (the service card is -1), not generated.
    c.addTable(DatabaseRole::Main, {"STOK",
                                    {Col("STOKID", T::Integer, 0, true),
                                     Col("KODU", T::Text, 25),
                                     Col("EKKOD", T::Text, 15),
                                     Col("ADI", T::Text, 50),
                                     Col("GRUP", T::Text, 10),
                                     Col("TURU", T::Text, 10),
                                     Col("SFIYAT1", T::Float),
                                     Col("SFIYAT2", T::Float),
                                     Col("SFIYAT3", T::Float),
                                     Col("SFIYAT4", T::Float),
                                     Col("SFIYAT5", T::Float),
                                     Col("SFIYAT1KDV", T::SmallInt),
                                     Col("SFIYAT2KDV", T::SmallInt),
                                     Col("SFIYAT3KDV", T::SmallInt),
                                     Col("SFIYAT4KDV", T::SmallInt),
                                     Col("SFIYAT5KDV", T::SmallInt),
                                     Col("SDOVIZ", T::Text, 10),
                                     Col("SDEPART", T::Text, 50),
                                     Col("GGRUP", T::Text, 5),
                                     Col("SERVIS", T::SmallInt),
                                     Col("HYERI", T::Integer),
                                     Col("SIPYAZICI", T::Text, 50),
                                     Col("POSTURU", T::Text, 1),
                                     Col("ACKZORUNLU", T::SmallInt),
                                     Col("KONTURLU", T::SmallInt),
                                     Col("HLISTE", T::SmallInt),
                                     Col("INDGRUP", T::Integer),
                                     Col("AI", T::SmallInt),
                                     Col("UAI", T::SmallInt),
                                     Col("ODENMEZ", T::SmallInt),
                                     Col("GADET", T::Float),
                                     Col("KDV", T::Integer),
                                     Col("SATISKDV", T::Float),
                                     Col("ALISKDV", T::Float),
                                     Col("MALIYET", T::Float),
                                     Col("SONALISF", T::Float),
                                     Col("HEDEFCOST", T::Float),
                                     Col("OZELKOD1", T::Text, 30),
                                     Col("OZELKOD2", T::Text, 30),
                                     Col("OZELKOD3", T::Text, 30),
                                     Col("BARKOD", T::Text, 50),
                                     Col("BARKOD2", T::Text, 50),
                                     Col("BARKOD3", T::Text, 50),
                                     Col("BARKOD4", T::Text, 50),
                                     Col("BIRIM", T::Text, 15),
                                     Col("BIRIM2", T::Text, 15),
                                     Col("BIRIM3", T::Text, 15),
                                     Col("BIRIM4", T::Text, 15),
                                     Col("KATSAYI2", T::Float),
                                     Col("KATSAYI3", T::Float),
                                     Col("KATSAYI4", T::Float),
                                     Col("RECETEKATSAYISI", T::Float),
                                     Col("RECETEBIRIMI", T::Text, 15),
                                     Col("TARIFE", T::Memo),
                                     Col("RESIM", T::Blob),
                                     Col("EK2", T::Text, 50)},
                                    {"STOKID"},
                                    {},
                                    {{"KODU"}, {"GRUP"}}});
    // One department price per row, with its own identity. DEPART is five characters long, the
    // same length as DEPART.KODU, and STOKID with DEPART are grouped together for the price
    // lookup.
    c.addTable(DatabaseRole::Main,
               {"UFIYAT",
                {Col("UFIYATID", T::Identity), Col("DEPART", T::Text, 5), Col("STOKID", T::Integer),
                 Col("FIYAT", T::Float), Col("DOVIZK", T::Text, 5)},
                {"UFIYATID"},
                {},
                {{"STOKID", "DEPART"}}});
    // KODU is five characters long, the same length as GGRUP in STOK, ADSSATIR and the archive
    // lines that refer to it.
    c.addTable(DatabaseRole::Main,
               {"GELIRGRUP",
                {Col("KODU", T::Text, 5, true), Col("ADI", T::Text, 50), Col("KDV", T::Float)},
                {"KODU"},
                {},
                {}});
    // A recipe row links a product to an ingredient both by code (25 characters, like STOK.KODU)
    // and by id. URUNKODU and URUNID are grouped separately, so either one can find the product's
    // rows.
    c.addTable(DatabaseRole::Main,
               {"RECETE",
                {Col("RECETEID", T::Identity), Col("URUNKODU", T::Text, 25),
                 Col("STOKKODU", T::Text, 25), Col("URUNID", T::Integer), Col("STOKID", T::Integer),
                 Col("ORAN", T::Float), Col("FIRE", T::Float), Col("RECETEKATSAYISI", T::Float)},
                {"RECETEID"},
                {},
                {{"URUNKODU"}, {"URUNID"}}});
}

// Daily rates, happy hours, discount definitions, departments and waiters.
void registerLookupTables(Catalogue& c) {
    // One rate row per currency code and date, with four rate columns. BillRateColumn and
    // StandardRateColumn return one of these column names, such as "KUR3" or "KUR4". KODU with
    // TARIH are grouped for the lookup by currency and day.
    c.addTable(DatabaseRole::Main,
               {"DOVIZISL",
                {Col("DOVIZISLID", T::Identity), Col("TARIH", T::Date), Col("KODU", T::Text, 5),
                 Col("KUR1", T::Float), Col("KUR2", T::Float), Col("KUR3", T::Float),
                 Col("KUR4", T::Float)},
                {"DOVIZISLID"},
                {},
                {{"KODU", "TARIH"}}});
    // A happy-hour entry per product and department, holding either a price (HFIYAT) or a rate
    // (HORAN), a start and end time, and GUNLER with up to seven characters. It is grouped like
    // UFIYAT, by STOKID with DEPART.
    c.addTable(DatabaseRole::Main,
               {"HHOUR",
                {Col("HHOURID", T::Identity), Col("STOKID", T::Integer), Col("DEPART", T::Text, 5),
                 Col("HFIYAT", T::Float), Col("HORAN", T::Float), Col("HBASSAAT", T::DateTime),
                 Col("HBITSAAT", T::DateTime), Col("GUNLER", T::Text, 7)},
                {"HHOURID"},
                {},
                {{"STOKID", "DEPART"}}});
    // INDID is numbered by the dataset (bills and lines refer to it by number).
    c.addTable(DatabaseRole::Main,
               {"INDTANIM",
                {Col("INDID", T::Integer, 0, true), Col("INDADI", T::Text, 50),
                 Col("ACIKLAMA", T::Text, 100),     Col("BASTARIH", T::DateTime),
                 Col("SONTARIH", T::DateTime),      Col("SAAT1", T::DateTime),
                 Col("SAAT2", T::DateTime),         Col("INDORAN", T::Float),
                 Col("ONCELIGI", T::Integer),       Col("DEPART", T::Text, 255),
                 Col("URUNGRUBU", T::Text, 255),    Col("MISGRUBU", T::Text, 255),
                 Col("REZGRUBU", T::Text, 255),     Col("ACENTA", T::Text, 255),
                 Col("KAYNAK", T::Text, 255),       Col("GELISS", T::Integer),
                 Col("MINGELISS", T::Integer),      Col("POSIND", T::Integer),
                 Col("URUNGRUBU2", T::Text, 150),   Col("CARIGRUBU", T::Text, 100)},
                {"INDID"},
                {},
                {}});
    // KODU is five characters long, matching DEPART in UFIYAT and HHOUR.
    c.addTable(DatabaseRole::Main,
               {"DEPART",
                {Col("KODU", T::Text, 5, true), Col("ADI", T::Text, 50), Col("TUR", T::Text, 5),
                 Col("YI", T::SmallInt), Col("ISLEMTURU", T::Integer), Col("DEPOY", T::Text, 20),
                 Col("DEPOI", T::Text, 20),
                 // "KK": a card type, its code the card desk of card payments.
                 Col("GRUBU", T::Text, 10)},
                {"KODU"},
                {},
                {}});
    // Waiters are keyed by the identity ID, not by GKODU. GKODU is fifteen characters long, like
    // GARSONKODU on bills and lines. GKODU and GSIFRE are grouped separately, so a waiter can be
    // found by code or by password.
    c.addTable(DatabaseRole::Main,
               {"GARSON",
                {Col("GKODU", T::Text, 15, true), Col("GADI", T::Text, 25),
                 Col("GSIFRE", T::Text, 100), Col("DEPKODU", T::Text, 200), Col("ID", T::Identity),
                 Col("GYETKI", T::Text, 50), Col("GGRUPID", T::Integer)},
                {"ID"},
                {},
                {{"GKODU"}, {"GSIFRE"}}});
}
} // namespace

// Registers the bill tables first, then the products, then the lookups, all into the one
// catalogue.
void RegisterBillSchema(Catalogue& catalogue) {
    registerBillTables(catalogue);
    registerProductTables(catalogue);
    registerLookupTables(catalogue);
}

} // namespace pos
