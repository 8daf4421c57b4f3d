/*
 * Checks that every table and view the payment code touches exists, and that rows written with the
 * payment code's column lists read back through its queries. Each step has a write, made of one or
 * more semicolon-separated statements sharing one parameter list, and a read whose first value is
 * compared with an expected text or number. The steps build on each other: the reservation feeds
 * CIN, CIN feeds REZKISI and FOLYOISL, and the CARI rows feed the account views. Their order
 * therefore matters, and an early failure can make later steps fail too.
 */
#include "core/SqlDialect.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class HotelSchemaTest : public DbTest {};

TEST_P(HotelSchemaTest, EveryTableAndViewExistsAndRowsWrittenAsThePaymentsWriteThemReadBack) {
    for (const char* name :
         {"CIN", "RES", "REZKISI", "MISAFIR", "ACENTA", "FOLYOROUTE", "FOLYOISL", "CARI", "CARIISL",
          "PLAN", "QZX_CARI", "QQZX_CARIISLEM", "CARIISLEM"}) {
        // This goes through db().exec, so a missing table or view shows up as r.ok being false,
        // and its error text is printed next to the name.
        const StatementResult r = db().exec(QString("SELECT COUNT(*) FROM [%1]").arg(name));
        EXPECT_TRUE(r.ok) << name << ": " << r.error.toStdString();
    }
    // A fixed day keeps the dates and the check-out stamp independent of the clock; the values are
    // bound through SqlDialect's helpers.
    const QDate day(2026, 3, 14);
    const QVariant date = SqlDialect::bindDate(day);
    const QVariant stamp = SqlDialect::bindDateTime(QDateTime(day, QTime(20, 15)));
    // Each step writes rows as the payment code writes them and reads them back as it reads
    // them; later steps use the rows of earlier ones.
    const struct {
        const char* what;
        // One or more statements split on semicolons. An empty string writes nothing, so that step
        // only reads rows left by earlier steps.
        QString write;
        // Parameters for all write statements, in order. Each statement takes as many as it has
        // question marks: in the routing step the INSERT takes the first two dates and the UPDATE
        // takes the third.
        QVariantList writeParams;
        QString read;
        QVariantList readParams;
        // A string is compared exactly; any other type is compared as a number within 0.001. For
        // example, the CIN step expects 3 from ODA 1 plus KISI 2, and the CARIISLEM balance of 120
        // is the 200 load less the 80 charge.
        QVariant expected;
    } steps[] = {
        {"agency and in-house reservation found by the guest lookup",
         "INSERT INTO ACENTA (KODU,ADI) VALUES ('TUI','TUI Travel');"
         "INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID,CITARIHI,COUTTARIHI,HLIMITI,PAN,KONAKLAMA,"
         "AUTHCODE,MID) SELECT 'I','204','ADA YILMAZ',ACENTAID,?,?,500,'AI','STD','',7 FROM ACENTA "
         "WHERE KODU='TUI'",
         {date, SqlDialect::bindDate(day.addDays(4))},
         "SELECT ACENTA.KODU FROM RES,ACENTA WHERE RES.ACENTAID=ACENTA.ACENTAID AND "
         "(RES.DURUM='I' OR (RES.DURUM='R' AND RES.QSAATI IS NOT NULL AND RES.CITARIHI=?)) AND "
         "RES.ODANO=?",
         {date, "204"},
         "TUI"},
        {"in-house record with the reservation's folio number",
         "INSERT INTO CIN (KNO,ODANO,MADI1,ACENTA,CCTYPE,RGUEST,KONAKLAMA,PAN,CITARIHI,COUTTARIHI,"
         "COSAATI,HLIMITI,MUYRUK1,TKNO,ODA,KISI) SELECT KNO,ODANO,MADI1,'TUI','GOLD',2,KONAKLAMA,"
         "PAN,CITARIHI,COUTTARIHI,?,HLIMITI,'TR',0,1,2 FROM RES WHERE ODANO='204'",
         {stamp},
         "SELECT SUM(ODA)+SUM(KISI) FROM CIN WHERE ODANO=?",
         {"204"},
         3},
        {"guest card of the second person",
         "INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO,KLIMITI) SELECT KNO,2,7,'C-42',150 FROM CIN "
         "WHERE ODANO='204'",
         {},
         "SELECT SIRA FROM REZKISI,RES WHERE RES.DURUM='I' AND RES.KNO=REZKISI.KNO AND MKARTNO =?",
         {"C-42"},
         2},
        {"guest card holder's name",
         "INSERT INTO MISAFIR (AD,SOYAD,ADI,KARTNO,INDORAN,REZYAPAN,FITNESSUYE) VALUES "
         "('Ada','Yılmaz','Ada Yılmaz','M-1',10,1,0)",
         {},
         "SELECT SOYAD FROM MISAFIR WHERE KARTNO=?",
         {"M-1"},
         "Yılmaz"},
        {"room charge rows of one bill, summed for the remaining credit",
         "INSERT INTO FOLYOISL (GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,DOVIZKODU,INDTUTAR,"
         "IADE,TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,YETKILI,ENO,NOTE) SELECT '01',KNO,KNO,"
         "'01',120.5,120.5,'TL',0,'',?,1000012,'2','20:15:00',0,0,'RESTORAN','17','' FROM CIN "
         "WHERE ODANO='204'",
         {date},
         "SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=(SELECT KNO FROM CIN WHERE ODANO=?) AND "
         "KISINO<>'A'",
         {"204"},
         120.5},
        {"routing instruction and the routed row",
         "INSERT INTO FOLYOROUTE (KNO,TKNO,HEDEFKNO,KISINO,DEPT,GGRUP,BASLA,BITIR) SELECT "
         "KNO,0,99,'A',',01,',NULL,?,? FROM CIN WHERE ODANO='204';"
         "UPDATE FOLYOISL SET FOLYONO=99,TTARIH=?,TSAAT='20:16:00',TBILGI='Routing' WHERE "
         "ADISYON=1000012 AND COALESCE(FOLYOISL.FATID,0)=0",
         {date, SqlDialect::bindDate(day.addDays(30)), date},
         "SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO=99 AND TBILGI='Routing'",
         {},
         1},
        {"member card account seen by card number",
         "INSERT INTO CARI (CARIID,KODU,UNVANI,ADISOYADI,TIP,CGRUBU,KARTTURU,KARTNO,KLIMITI,"
         "ASIMORAN,INDORAN,STDIND) VALUES (5,'5','Can Demir','Can Demir','CARI','ALICI','SATIS',"
         "'K-5',1000,10,5,0);"
         "INSERT INTO CARI (CARIID,KODU,UNVANI,TIP) VALUES (6,'KASA','TL KASA','KASA')",
         {},
         "SELECT KLIMITI FROM QZX_CARI WHERE KARTNO=?",
         {"K-5"},
         1000},
        {"card charge and card load give the account's balance",
         "INSERT INTO CARIISL (ISLEMNO,CARIID,CARIID2,ACIKLAMA,DEPT,ALACAK,DALACAK,BORC,DBORC,"
         "TARIH,ADISYONID,KYAPAN,EVRAKNO,GERCEKLESTI,SUBEID,DURUM,ISLTUR) VALUES (17,5,-3,"
         "'RESTORAN','01',0,0,80,80,?,1000012,'K1','17',1,1,0,'ADISYON');"
         "INSERT INTO CARIISL (TARIH,VADE,CARIID,CARIID2,SUBEID,ISLEMNO,ISLTUR,BORC,ALACAK,DBORC,"
         "DALACAK,DOVIZ,KTARIH,KYAPAN,GERCEKLESTI,DURUM,DEPT) VALUES (?,?,5,6,1,3,'KASA',0,200,0,"
         "0,'YTL',?,'K1',1,1,'01')",
         {stamp, stamp, stamp, stamp},
         "SELECT SUM(ALACAK)-SUM(BORC) FROM CARIISLEM WHERE CARIID=?",
         {5},
         120},
        {"the cash account's receipts name the paying account",
         "",
         {},
         "SELECT CARIUNVANI FROM QQZX_CARIISLEM WHERE CARIID2=? AND ALACAK>0",
         {6},
         "Can Demir"},
        {"the cash account sees the load as its debit",
         "",
         {},
         "SELECT SUM(BORC) FROM CARIISLEM WHERE CARIID=?",
         {6},
         200},
        {"payment plan row",
         "INSERT INTO PLAN (VADE,KKODU,BORC,ALACAK,ACIKLAMA,CARIID,ODENDI) VALUES (?,'5',0,300,"
         "'taksit',5,0)",
         {stamp},
         "SELECT ALACAK FROM PLAN WHERE CARIID=? AND ODENDI=0",
         {5},
         300},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        int used = 0;
        // SkipEmptyParts drops the empty piece after a trailing semicolon and gives an empty write
        // no statements. This relies on no literal containing a semicolon.
        for (const QString& statement : step.write.split(';', Qt::SkipEmptyParts)) {
            // Counting '?' relies on no literal containing a question mark; the count says how
            // many parameters this statement consumes.
            const int count = int(statement.count('?'));
            // mid hands this statement its own slice of the shared list, starting after the
            // parameters used by the earlier statements.
            sql(statement, step.writeParams.mid(used, count));
            used += count;
        }
        const StatementResult r = sql(step.read, step.readParams);
        // An empty result fails the step here instead of comparing against an invalid value.
        ASSERT_TRUE(r.hasRows());
        // String literals in the table become QString variants and take the exact comparison,
        // while ints and doubles take the numeric one.
        if (step.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(r.value().toString(), step.expected.toString());
        else
            EXPECT_NEAR(r.value().toDouble(), step.expected.toDouble(), 0.001);
    }
}

// Instantiates the parameterised suite; the parameter values come from this macro.
POS_DB_TEST_SUITE(HotelSchemaTest);

} // namespace
} // namespace pos::test
