// Tables and views of the core: settings, counters, audit log, currencies, branches, users,
// access tracking, the framework tables, and the setup database's translation tables.
#include "core/schema/Catalogue.h"

namespace pos {

namespace {
using T = ColumnType;

// Adds the Main-role tables and the LOGLISTESI view to the catalogue. Each table is given as its
// name, its columns, the columns named third, then two lists of column groups. The third list
// names the identity or code column of each table and is empty only for PTARIH.
void registerMain(Catalogue& c) {
    // Stores text values under a program name, a section and a key name. The fifth list holds two
    // column groups over the same text columns, one led by SECTIONSTR and one by PROGNAME.
    c.addTable(DatabaseRole::Main,
               {"CONFIG",
                {Col("CONFIGID", T::Identity), Col("PROGNAME", T::Text, 50),
                 Col("SECTIONSTR", T::Text, 200), Col("KEYNAME", T::Text, 200),
                 Col("VALUESTR", T::Text, 200)},
                {"CONFIGID"},
                {},
                {{"SECTIONSTR", "KEYNAME", "VALUESTR"}, {"PROGNAME", "SECTIONSTR", "KEYNAME"}}});
    // One date column with nothing in the third list. The day-end code reads MIN(TARIH) from it,
    // so when several rows exist the earliest one counts.
    c.addTable(DatabaseRole::Main, {"PTARIH", {Col("TARIH", T::Date)}, {}, {}, {}});
    // Holds one SIRANO number per TABLENAME, with TABLENAME in the third list. The setup database
    // gets its own copy at registerSetup, and seedSetup writes the LANGSENT row there.
    c.addTable(DatabaseRole::Main,
               {"SAYACLAR",
                {Col("TABLENAME", T::Text, 50, true), Col("SIRANO", T::Integer)},
                {"TABLENAME"},
                {},
                {}});
    // USER and TABLE are reserved words in SQL, which is why the view below brackets them. TARIH
    // alone forms the column group in the fifth list.
    c.addTable(
        DatabaseRole::Main,
        {"LOG",
         {Col("LOGID", T::Identity), Col("TARIH", T::Date), Col("SAAT", T::Text, 20),
          Col("USER", T::Text, 50), Col("ISLEM", T::Text, 50), Col("TABLE", T::Text, 50),
          Col("KAYITNO", T::Text, 50), Col("DEGISIKLIK", T::Text, 255), Col("ICERIK1", T::Memo)},
         {"LOGID"},
         {},
         {{"TARIH"}}});
    // Stored as written. It renames USER to KULLANICI and TABLE to TABLOADI, and reads every other
    // LOG column under its own name except DEGISIKLIK's position, which moves to the end.
    c.addView(DatabaseRole::Main,
              {"LOGLISTESI", " SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS "
                             "TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] "});
    // Keyed by a five-character KODU, with a separate ten-character TCMBKODU.
    c.addTable(DatabaseRole::Main, {"DOVIZ",
                                    {Col("KODU", T::Text, 5, true), Col("ADI", T::Text, 25),
                                     Col("TCMBKODU", T::Text, 10)},
                                    {"KODU"},
                                    {},
                                    {}});
    // SUBEID is generated by the column type. USER.SUBEID and ERISIM.SUBEID are plain integers,
    // and no link to this table is declared here.
    c.addTable(DatabaseRole::Main, {"SUBELER",
                                    {Col("SUBEID", T::Identity), Col("SUBEKODU", T::Text, 10),
                                     Col("SUBEADI", T::Text, 50)},
                                    {"SUBEID"},
                                    {},
                                    {}});
    // The third list names the 20-character KODU, not USERID, which is a plain integer column
    // beside it. GONDEREN and ALAN in MESAJ have the same 20-character width.
    c.addTable(DatabaseRole::Main,
               {"USER",
                {Col("KODU", T::Text, 20, true), Col("ADI", T::Text, 50),
                 Col("GOREVI", T::Text, 50), Col("DEPT", T::Text, 50), Col("SIFRESI", T::Text, 200),
                 Col("YETKISI", T::SmallInt), Col("DIL", T::Text, 3), Col("GRUBU", T::Text, 20),
                 Col("SKODU", T::Text, 255), Col("SUBEID", T::Integer), Col("YGRUBU", T::SmallInt),
                 Col("DEPOID", T::Integer), Col("USERID", T::Integer)},
                {"KODU"},
                {},
                {}});
    // TARIH and SAAT are both DateTime columns, and STATU holds one character.
    c.addTable(DatabaseRole::Main,
               {"ERISIM",
                {Col("ERISIMID", T::Identity), Col("USERID", T::Integer), Col("SUBEID", T::Integer),
                 Col("TARIH", T::DateTime), Col("SAAT", T::DateTime), Col("STATU", T::Text, 1)},
                {"ERISIMID"},
                {},
                {}});
    // The table and its code column share the name OTEL.
    c.addTable(
        DatabaseRole::Main,
        {"OTEL",
         {Col("OTEL", T::Text, 20, true), Col("ODASAYI", T::Integer), Col("KISISAYI", T::Integer),
          Col("UNVAN", T::Text, 100), Col("ADRES", T::Text, 100), Col("VD", T::Text, 30),
          Col("VDNO", T::Text, 15), Col("YETKILI", T::Text, 30), Col("TEL", T::Text, 20),
          Col("FAX", T::Text, 20), Col("CEP", T::Text, 20), Col("OTELADI", T::Text, 20)},
         {"OTEL"},
         {},
         {}});
    // One row per FORMADI with the form's layout, script and detail-table settings. RDBDDIZAYN,
    // DBDDIZAYN, FSCRIPT and SCRIPTEVENTS are memo columns, so their length is not limited here.
    c.addTable(DatabaseRole::Main,
               {"FORMLAR",
                {Col("FORMADI", T::Text, 50, true), Col("CAPTION", T::Text, 50),
                 Col("WSTATE", T::SmallInt),        Col("MAXKAYIT", T::Integer),
                 Col("LBASLIK", T::Text, 50),       Col("KBASLIK", T::Text, 50),
                 Col("DBASLIK", T::Text, 50),       Col("LGIRIS", T::SmallInt),
                 Col("DGIRIS", T::SmallInt),        Col("TARIHALANI", T::Text, 15),
                 Col("TABALAN", T::Text, 15),       Col("TABGENISLIK", T::Integer),
                 Col("TABSQL", T::Text, 100),       Col("TABS", T::Text, 150),
                 Col("ETABLENAME", T::Text, 50),    Col("ECOLUMNS", T::Text, 100),
                 Col("EORDER", T::Text, 15),        Col("EFILTER", T::Text, 150),
                 Col("ZORUNLUALAN", T::Text, 100),  Col("ETIKETLER", T::Text, 255),
                 Col("RDBDDIZAYN", T::Memo),        Col("DBDDIZAYN", T::Memo),
                 Col("WIDTH", T::Integer),          Col("HEIGHT", T::Integer),
                 Col("ETIKETPASIF", T::SmallInt),   Col("FSCRIPT", T::Memo),
                 Col("SCRIPTEVENTS", T::Memo),      Col("CLASSNAME", T::Text, 50),
                 Col("TASARIMAKTIF", T::Integer),   Col("KAYITSAYFASIAKTIF", T::Integer),
                 Col("KAYITAKTIF", T::Integer),     Col("DETAYTABLO", T::Text, 30),
                 Col("DETAYKEY", T::Text, 30),      Col("MASTERKEY", T::Text, 30)},
                {"FORMADI"},
                {},
                {}});
    // FORMDETAYID is an Integer flagged true rather than an Identity, so its values must be
    // supplied on insert. FORMADI matches the 50-character FORMLAR.FORMADI and is the column group
    // of the fifth list.
    c.addTable(DatabaseRole::Main, {"FORMDETAY",
                                    {Col("FORMDETAYID", T::Integer, 0, true),
                                     Col("FORMADI", T::Text, 50, true),
                                     Col("SAHIBI", T::Text, 50),
                                     Col("TABLOADI", T::Text, 50),
                                     Col("ALANADI", T::Text, 50),
                                     Col("ALANTIPI", T::Text, 25),
                                     Col("ALANUZUNLUK", T::Integer),
                                     Col("ALANETIKETI", T::Text, 100),
                                     Col("ETIKETUZAKLIGI", T::Integer),
                                     Col("UST", T::Integer),
                                     Col("SOL", T::Integer),
                                     Col("YUKSEKLIK", T::Integer),
                                     Col("GENISLIK", T::Integer),
                                     Col("GORUNUR", T::SmallInt),
                                     Col("SIRALAMA", T::Integer),
                                     Col("LTABLOSQL", T::Text, 255),
                                     Col("LLISTEALANI", T::Text, 50),
                                     Col("LKEYALANI", T::Text, 50),
                                     Col("SECIMLISTESI", T::Text, 255),
                                     Col("OBJEADI", T::Text, 100),
                                     Col("CLASSNAME", T::Text, 100),
                                     Col("PARENT", T::Text, 100),
                                     Col("LVERIKAYNAGI", T::Text, 100),
                                     Col("CAPTION", T::Text, 100)},
                                    {"FORMDETAYID"},
                                    {},
                                    {{"FORMADI"}}});
    // USTMENU is a plain integer. Nothing here ties it to MENUID.
    c.addTable(DatabaseRole::Main, {"TDMENU",
                                    {Col("MENUID", T::Identity), Col("FORMADI", T::Text, 50),
                                     Col("CAPTION", T::Text, 200), Col("USTMENU", T::Integer),
                                     Col("TUR", T::Text, 15), Col("KOMUT", T::Text, 200)},
                                    {"MENUID"},
                                    {},
                                    {}});
    // DEFAULTSTR and CONNSTR are both 250 characters wide.
    c.addTable(DatabaseRole::Main,
               {"TDCONNSTR",
                {Col("TDCONNSTRID", T::Identity), Col("DEFAULTSTR", T::Text, 250),
                 Col("CONNSTR", T::Text, 250), Col("ADI", T::Text, 50), Col("DBNAME", T::Text, 50)},
                {"TDCONNSTRID"},
                {},
                {}});
}

// The Setup role's tables. SAYACLAR is declared again with the same columns, so each role's
// database has its own copy.
void registerSetup(Catalogue& c) {
    c.addTable(DatabaseRole::Setup,
               {"SAYACLAR",
                {Col("TABLENAME", T::Text, 50, true), Col("SIRANO", T::Integer)},
                {"TABLENAME"},
                {},
                {}});
    // Keyed by a three-character code. seedSetup fills eight rows when the table is empty.
    c.addTable(DatabaseRole::Setup,
               {"LANGCODE",
                {Col("LANGCODE", T::Text, 3, true), Col("LANGNAME", T::Text, 20)},
                {"LANGCODE"},
                {},
                {}});
    // LANGSENTID is an Integer flagged true, not an Identity, so inserts must supply it. seedSetup
    // starts the SAYACLAR row for LANGSENT ten above the highest LANGSENTID. The group FORMNAME,
    // COMPNAME, LANGSENT sits in the fourth list, which the Main tables leave empty.
    c.addTable(DatabaseRole::Setup,
               {"LANGSENT",
                {Col("LANGSENTID", T::Integer, 0, true), Col("FORMNAME", T::Text, 50),
                 Col("COMPNAME", T::Text, 50), Col("LANGSENT", T::Text, 255)},
                {"LANGSENTID"},
                {{"FORMNAME", "COMPNAME", "LANGSENT"}},
                {}});
    // Refers to LANGSENT by LANGSENTID and to LANGCODE by a three-character code of the same
    // width. Its group LANGSENTID, LANGCODE, CTYPE is also in the fourth list.
    c.addTable(DatabaseRole::Setup, {"LANGSENTD",
                                     {Col("LANGSENTDID", T::Identity),
                                      Col("LANGSENTID", T::Integer), Col("LANGCODE", T::Text, 3),
                                      Col("TRANSLATION", T::Text, 500), Col("CTYPE", T::Integer)},
                                     {"LANGSENTDID"},
                                     {{"LANGSENTID", "LANGCODE", "CTYPE"}},
                                     {}});
}
} // namespace

void RegisterMessageTables(Catalogue& catalogue); // MessageTables.cpp

// Registers the Main tables, then MESAJ (also in the Main role), then the Setup tables. Adding
// them to the catalogue is the whole effect.
void RegisterCoreSchema(Catalogue& catalogue) {
    registerMain(catalogue);
    RegisterMessageTables(catalogue);
    registerSetup(catalogue);
}

} // namespace pos
