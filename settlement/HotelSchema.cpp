/*
 * Declares to a catalogue the tables and views this program needs from the hotel front office and
 * the account ledger, all on the main database. The front-office part covers stays (RES), in-house
 * records (CIN), stay persons, guests, agencies, folio routes and folio postings. RES and CIN
 * share one block of stay columns, which the folio code copies from RES into CIN by name. The
 * account part adds the account card, its movements, a payment plan and three views, two of them
 * stacked, that show each movement from both of its accounts. Each table entry gives its name, its
 * columns, a one-column list naming its numbering column, an empty list and column groups such as
 * ODANO with DURUM.
 */
#include "settlement/HotelSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

namespace {
using T = ColumnType;

// Stay columns that the reservation and the in-house record share.
std::vector<ColumnDef> hotelStayColumns() {
    // Built anew on each call, so RES and CIN each get their own copy. MID also appears in REZKISI
    // and MISAFIR.
    return {
        Col("ODANO", T::Text, 10),    Col("MADI1", T::Text, 60),     Col("CCTYPE", T::Text, 20),
        Col("RGUEST", T::Integer),    Col("KONAKLAMA", T::Text, 10), Col("PAN", T::Text, 5),
        Col("GRUP", T::Text, 30),     Col("EK1", T::Text, 30),       Col("EK2", T::Text, 30),
        Col("ODANOTU", T::Text, 255), Col("CITARIHI", T::Date),      Col("COUTTARIHI", T::Date),
        Col("COSAATI", T::DateTime),  Col("HLIMITI", T::Float),      Col("MUYRUK1", T::Text, 30),
        Col("TKNO", T::Integer),      Col("ODA", T::Integer),        Col("KISI", T::Integer),
        Col("MID", T::Integer)};
}

// The table's own columns come first (KNO leading) and the shared stay columns are appended after
// them.
std::vector<ColumnDef> hotelWithStay(std::vector<ColumnDef> first) {
    // The range-for keeps the returned temporary alive for the whole loop, so moving its elements
    // out is allowed.
    for (ColumnDef& column : hotelStayColumns())
        first.push_back(std::move(column));
    return first;
}

// RES has an identity KNO, so the stay number comes from the database; the ODANO with DURUM group
// matches the room-and-status lookup that reuses an in-house stay. ACENTAID holds the id of an
// ACENTA row, while CIN keeps the agency code as text. CIN's KNO is a plain integer, not an
// identity, because its value is copied from RES, and its ODANO group serves the lookups of a
// folio by room.
void registerHotelFrontOffice(Catalogue& c) {
    // RES numbers the stays; the in-house record CIN carries the same KNO (the folio number).
    c.addTable(DatabaseRole::Main,
               {"RES",
                hotelWithStay({Col("KNO", T::Identity), Col("DURUM", T::Text, 1),
                               Col("QSAATI", T::DateTime), Col("ACENTAID", T::Integer),
                               Col("AUTHCODE", T::Text, 20), Col("REZYAPANID", T::Integer),
                               Col("KTARIHI", T::DateTime), Col("ODATIPI", T::Text, 10)}),
                {"KNO"},
                {},
                {{"ODANO", "DURUM"}}});
    // ACENTA of CIN is the agency code as text; RES refers to the agency by ACENTAID.
    c.addTable(DatabaseRole::Main,
               {"CIN",
                hotelWithStay({Col("KNO", T::Integer, 0, true), Col("ACENTA", T::Text, 20)}),
                {"KNO"},
                {},
                {{"ODANO"}}});
    // Persons of a stay, ordered by SIRA within KNO; the folio code writes SIRA 1 with KLIMITI 0.
    // MKARTNO is grouped on its own for lookups by card number.
    c.addTable(DatabaseRole::Main,
               {"REZKISI",
                {Col("REZKISIID", T::Identity), Col("KNO", T::Integer), Col("SIRA", T::Integer),
                 Col("MID", T::Integer), Col("MKARTNO", T::Text, 30), Col("KLIMITI", T::Float)},
                {"REZKISIID"},
                {},
                {{"KNO", "SIRA"}, {"MKARTNO"}}});
    // Guest cards numbered by an identity MID; the groups are KARTNO, and SOYAD followed by AD.
    c.addTable(DatabaseRole::Main, {"MISAFIR",
                                    {Col("MID", T::Identity),      Col("AD", T::Text, 30),
                                     Col("SOYAD", T::Text, 30),    Col("ADI", T::Text, 60),
                                     Col("DOGUMTARIHI", T::Date),  Col("UNVANI", T::Text, 50),
                                     Col("UYRUK", T::Text, 30),    Col("KARTTURU", T::Text, 20),
                                     Col("KARTNO", T::Text, 30),   Col("INDORAN", T::Float),
                                     Col("REZYAPAN", T::SmallInt), Col("FITNESSUYE", T::SmallInt),
                                     Col("INDID", T::Integer),     Col("DIGERUYELIKBITIS", T::Date),
                                     Col("UYELIKBITIS", T::Date),  Col("FUNVAN", T::Text, 100),
                                     Col("FADRES1", T::Text, 100), Col("FADRES2", T::Text, 100),
                                     Col("ADRES1", T::Text, 100),  Col("ADRES2", T::Text, 100),
                                     Col("VDNO", T::Text, 20),     Col("VATNO", T::Text, 20),
                                     Col("VD", T::Text, 50)},
                                    {"MID"},
                                    {},
                                    {{"KARTNO"}, {"SOYAD", "AD"}}});
    // KODU is 20 characters wide, the same as CIN.ACENTA, which holds this code; the KODU group
    // serves the search for the agency by code.
    c.addTable(DatabaseRole::Main,
               {"ACENTA",
                {Col("ACENTAID", T::Identity), Col("KODU", T::Text, 20), Col("ADI", T::Text, 60)},
                {"ACENTAID"},
                {},
                {{"KODU"}}});
    // DEPT and GGRUP are comma lists written with a comma before and after every code.
    c.addTable(DatabaseRole::Main,
               {"FOLYOROUTE",
                {Col("FOLYOROUTEID", T::Identity), Col("KNO", T::Integer), Col("TKNO", T::Integer),
                 Col("HEDEFKNO", T::Integer), Col("KISINO", T::Text, 1), Col("DEPT", T::Text, 255),
                 Col("GGRUP", T::Text, 255), Col("BASLA", T::Date), Col("BITIR", T::Date)},
                {"FOLYOROUTEID"},
                {},
                {{"KNO"}, {"TKNO"}}});
    // Folio postings: FOLYONO and ADISYON are each grouped with TARIH, and CARIID stands alone.
    // The amount columns are floats, as in the account tables.
    c.addTable(DatabaseRole::Main, {"FOLYOISL",
                                    {Col("FOLYOISLID", T::Identity), Col("GELIRGRUBU", T::Text, 5),
                                     Col("FOLYONO", T::Integer),     Col("ILKKNO", T::Integer),
                                     Col("DEPT", T::Text, 10),       Col("BORC", T::Float),
                                     Col("DOVIZTUTAR", T::Float),    Col("DOVIZKODU", T::Text, 5),
                                     Col("INDTUTAR", T::Float),      Col("IADE", T::Text, 1),
                                     Col("TARIH", T::Date),          Col("ADISYON", T::Integer),
                                     Col("KISINO", T::Text, 1),      Col("SAAT", T::Text, 8),
                                     Col("YIYECEK", T::Float),       Col("ICECEK", T::Float),
                                     Col("YETKILI", T::Text, 10),    Col("ENO", T::Text, 20),
                                     Col("NOTE", T::Text, 60),       Col("CARIID", T::Integer),
                                     Col("FATID", T::Integer),       Col("TTARIH", T::Date),
                                     Col("TSAAT", T::Text, 8),       Col("TBILGI", T::Text, 20)},
                                    {"FOLYOISLID"},
                                    {},
                                    {{"FOLYONO", "TARIH"}, {"ADISYON", "TARIH"}, {"CARIID"}}});
}

// CARI, CARIISL and PLAN, then the views. The views are added after the tables they read, and
// CARIISLEM after QQZX_CARIISLEM.
void registerAccounts(Catalogue& c) {
    // CARIID is numbered by the program (the cash desk creates its account with a counter).
    c.addTable(DatabaseRole::Main, {"CARI",
                                    {Col("CARIID", T::Integer, 0, true),
                                     Col("KODU", T::Text, 25),
                                     Col("UNVANI", T::Text, 50),
                                     Col("ADISOYADI", T::Text, 50),
                                     Col("TIP", T::Text, 10),
                                     Col("DOVIZ", T::Text, 5),
                                     Col("HESAPID", T::Integer),
                                     Col("CGRUBU", T::Text, 20),
                                     Col("KARTTURU", T::Text, 20),
                                     Col("KARTNO", T::Text, 30),
                                     Col("KLIMITI", T::Float),
                                     Col("ASIMORAN", T::Float),
                                     Col("INDORAN", T::Float),
                                     Col("STDIND", T::Float),
                                     Col("EMAIL", T::Text, 100),
                                     Col("CEPTEL", T::Text, 30),
                                     Col("NOTLAR", T::Memo),
                                     Col("DTARIHI", T::Date),
                                     Col("EVLILIKT", T::Date),
                                     Col("MESLEK", T::Text, 50),
                                     Col("ADRES1", T::Text, 100),
                                     Col("ADRES2", T::Text, 100),
                                     Col("SEHIR", T::Text, 30),
                                     Col("VD", T::Text, 50),
                                     Col("VDNO", T::Text, 20),
                                     Col("TEL1", T::Text, 30),
                                     Col("TEL2", T::Text, 30),
                                     Col("GSM", T::Text, 30),
                                     Col("EK1", T::Text, 50),
                                     Col("EK2", T::Text, 50),
                                     Col("EK3", T::Text, 50),
                                     Col("EK4", T::Text, 50),
                                     Col("EK5", T::Text, 50),
                                     Col("EKTUTAR1", T::Float),
                                     Col("EKTUTAR2", T::Float)},
                                    {"CARIID"},
                                    {},
                                    {{"KARTNO"}, {"KODU"}, {"TIP"}}});
    // Each movement has an account (CIDARIID) and a counter-account (CARIID2) with debit and
    // credit in two pairs, BORC/ALACAK and DBORC/DALACAK. The CARIID with TARIH and CARIID2 with
    // TARIH groups cover the two sides that the doubled view reads.
    c.addTable(DatabaseRole::Main, {"CARIISL",
                                    {Col("CARIISLID", T::Identity), Col("CARIID", T::Integer),
                                     Col("CARIID2", T::Integer),    Col("TARIH", T::DateTime),
                                     Col("VADE", T::DateTime),      Col("ACIKLAMA", T::Text, 50),
                                     Col("EVRAKNO", T::Text, 20),   Col("ISLTUR", T::Text, 10),
                                     Col("ISLEMNO", T::Integer),    Col("BORC", T::Float),
                                     Col("ALACAK", T::Float),       Col("DBORC", T::Float),
                                     Col("DALACAK", T::Float),      Col("DOVIZ", T::Text, 5),
                                     Col("KTARIH", T::DateTime),    Col("KYAPAN", T::Text, 15),
                                     Col("SKODU", T::Text, 10),     Col("SUBEID", T::Integer),
                                     Col("OZELKOD", T::Text, 15),   Col("GKODU", T::Text, 10),
                                     Col("TAMAMLANDI", T::Integer), Col("MUHFC", T::Integer),
                                     Col("CIHESAPID", T::Integer),  Col("CIHESAPID2", T::Integer),
                                     Col("KDVTUTAR", T::Float),     Col("KDVHESAPID", T::Integer),
                                     Col("STP1TUTAR", T::Float),    Col("STP1HESAPID", T::Integer),
                                     Col("STP2TUTAR", T::Float),    Col("STP2HESAPID", T::Integer),
                                     Col("GDR1TUTAR", T::Float),    Col("GDR1HESAPID", T::Integer),
                                     Col("GDR2TUTAR", T::Float),    Col("GDR2HESAPID", T::Integer),
                                     Col("GDR3TUTAR", T::Float),    Col("GDR3HESAPID", T::Integer),
                                     Col("FATCOUNTER", T::Integer), Col("BORDROID", T::Integer),
                                     Col("KAPANAN", T::Float),      Col("ODEMEID", T::Integer),
                                     Col("BANKAID", T::Integer),    Col("KASAID", T::Integer),
                                     Col("DURUM", T::Integer),      Col("ADISYONID", T::Integer),
                                     Col("DEPT", T::Text, 10),      Col("GERCEKLESTI", T::Integer),
                                     Col("AKTARILDI", T::Integer),  Col("GGRUBU", T::Text, 5)},
                                    {"CARIISLID"},
                                    {},
                                    {{"CARIID", "TARIH"}, {"CARIID2", "TARIH"}, {"ADISYONID"}}});
    // Payment plan rows grouped by due date (VADE) and by account.
    c.addTable(DatabaseRole::Main, {"PLAN",
                                    {Col("PLANID", T::Identity),     Col("VADE", T::DateTime),
                                     Col("KKODU", T::Text, 25),      Col("BORC", T::Float),
                                     Col("ALACAK", T::Float),        Col("DBORC", T::Float),
                                     Col("DALACAK", T::Float),       Col("ACIKLAMA", T::Text, 100),
                                     Col("ACIKLAMA2", T::Text, 100), Col("ACIKLAMA3", T::Text, 100),
                                     Col("TARIH", T::DateTime),      Col("EK1", T::Text, 50),
                                     Col("EK2", T::Text, 50),        Col("EK3", T::Text, 50),
                                     Col("GRUP", T::Text, 20),       Col("ENO", T::Text, 15),
                                     Col("CARIID", T::Integer),      Col("CEKID", T::Integer),
                                     Col("CEKSENETID", T::Integer),  Col("SKODU", T::Text, 10),
                                     Col("ODENDI", T::SmallInt)},
                                    {"PLANID"},
                                    {},
                                    {{"VADE"}, {"CARIID"}}});

    // The accounting application's name for the accounts.
    c.addView(DatabaseRole::Main, {"QZX_CARI", "SELECT * FROM CARI"});
    // Every movement once for its account and once, debit and credit exchanged, for its
    // counter-account, so that one account's balance is a sum over CARIID alone.
    const QString columns =
        "I.TARIH AS TARIH, I.VADE AS VADE, I.ACIKLAMA AS ACIKLAMA, I.EVRAKNO AS EVRAKNO, "
        "I.ISLTUR AS ISLTUR, I.ISLEMNO AS ISLEMNO, %1, I.DOVIZ AS DOVIZ, I.KTARIH AS KTARIH, "
        "I.KYAPAN AS KYAPAN, I.SKODU AS SKODU, I.SUBEID AS SUBEID, I.DEPT AS DEPT, "
        "I.ADISYONID AS ADISYONID, I.GERCEKLESTI AS GERCEKLESTI, I.DURUM AS DURUM, "
        "I.TAMAMLANDI AS TAMAMLANDI, I.MUHFC AS MUHFC, I.OZELKOD AS OZELKOD, "
        "I.GGRUBU AS GGRUBU";
    // QString::arg fills %1, the only marker in the template, so both branches list the same
    // columns in the same order, as UNION ALL needs. This branch keeps the amounts as stored.
    const QString asStored = QString(columns).arg(
        "I.BORC AS BORC, I.ALACAK AS ALACAK, I.DBORC AS DBORC, I.DALACAK AS DALACAK");
    // The counter-account's branch swaps debit and credit in both pairs.
    const QString exchanged = QString(columns).arg(
        "I.ALACAK AS BORC, I.BORC AS ALACAK, I.DALACAK AS DBORC, I.DBORC AS DALACAK");
    // The second branch swaps CARIID with CARIID2 and the two titles and is marked 'KARSI'; its
    // columns take their names from the first branch. For example, a movement with CARIID 5,
    // CARIID2 9 and BORC 100 gives one row for 5 with BORC 100 and one row for 9 with ALACAK 100,
    // so summing BORC minus ALACAK per CARIID gives 100 and -100. A movement without a
    // counter-account yields a second row whose CARIID is NULL.
    c.addView(DatabaseRole::Main,
              {"QQZX_CARIISLEM",
               "SELECT I.CARIISLID AS CARIISLID, I.CARIID AS CARIID, I.CARIID2 AS CARIID2, "
               "C.UNVANI AS CARIUNVANI, K.UNVANI AS KARSIUNVANI, 'HESAP' AS KAYNAK, " +
                   asStored +
                   " FROM CARIISL I LEFT JOIN CARI C ON C.CARIID=I.CARIID"
                   " LEFT JOIN CARI K ON K.CARIID=I.CARIID2"
                   " UNION ALL "
                   "SELECT I.CARIISLID, I.CARIID2, I.CARIID, K.UNVANI, C.UNVANI, 'KARSI', " +
                   exchanged +
                   " FROM CARIISL I LEFT JOIN CARI C ON C.CARIID=I.CARIID"
                   " LEFT JOIN CARI K ON K.CARIID=I.CARIID2"});
    // A narrower projection over the doubled view. It keeps KAYNAK so a reader can tell a
    // movement's own side ('HESAP') from its counter side ('KARSI').
    c.addView(DatabaseRole::Main,
              {"CARIISLEM",
               "SELECT CARIISLID, CARIID, CARIID2, CARIUNVANI, TARIH, VADE, BORC, ALACAK, DBORC, "
               "DALACAK, DOVIZ, ISLTUR, ISLEMNO, EVRAKNO, ACIKLAMA, SUBEID, SKODU, DEPT, "
               "ADISYONID, KAYNAK FROM QQZX_CARIISLEM"});
}

} // namespace

// Registers the front-office tables first and the account tables second; the views read only
// account tables.
void RegisterHotelSchema(Catalogue& catalogue) {
    registerHotelFrontOffice(catalogue);
    registerAccounts(catalogue);
}

} // namespace pos
