/*
 * Exercises FillTemplateLines and FillTemplate. They fill bracketed placeholders in template lines
 * from the current row of a master record set, and repeat braced detail lines once for each row of
 * a detail set, adding totals and group blocks. The fixture fixes the program date at 13.12.2026
 * and the clock at 14.12.2026 09:05, sets the user code, and inserts two bills and three products.
 * master() and lines() open the record sets the cases read. Results come back in TemplateResult as
 * the filled lines, two header lines, an error text and a stopped flag, while questions and
 * warnings go through the test Responder.
 */
#include "printing/TextTemplate.h"

#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "platform/RawPrint.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>

namespace pos::test {
namespace {

// The escape character that command tags such as <027069> turn into.
const QString kEsc = QString(QChar(27));

// Builds n blanks, for the padding that keeps filled values at their template widths.
QString Sp(int n) {
    return QString(n, u' ');
}

class TextTemplateTest : public DbTest {
protected:
    void AfterStart() override {
        // The program date and the clock date differ by a day, so BUGUN and GTARIH can be told
        // apart in the expected output.
        SetProgramDate(QDate(2026, 12, 13));
        Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 14), QTime(9, 5))));
        LoginContext::current().UserCode = "KASA1";
        // Bill 7's customer name holds brackets, so a case can show them blanked instead of read
        // as a placeholder.
        sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, TOPLAM, MUSTERIADI, KISI, "
            "YAZCOUNT) VALUES (7, '01', 'M12', 1234.5, 'ALİ [VIP] KEBAPÇI', 2, 0)");
        sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, TOPLAM, KISI, YAZCOUNT) "
            "VALUES (8, '01', 'B3', 401, 4, 0)");
        sql("INSERT INTO STOK (STOKID, KODU, ADI, GRUP) VALUES (1, 'K1', 'Çorba', 'YIYECEK'), "
            "(2, 'K2', 'Kebap', 'YIYECEK'), (3, 'K3', 'Ayran', 'ICECEK')");
        // Bill 8's lines add up to 91 + 250 + 60 = 401, its TOPLAM.
        sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, TUTAR, YAZ) VALUES "
            "(8, 1, 2, 45.5, 91, 0), (8, 2, 1, 250, 250, 0), (8, 3, 3, 20, 60, 0)");
    }
    // Removes the fixed clock so it does not outlive this test.
    void BeforeStop() override { Clock::install(nullptr); }
    std::unique_ptr<TDDSet> master(int counter) {
        // With the columns in this order, placeholder ".1" reads MASANO, the column at index 1.
        auto set = OpenQuery("SELECT FISCOUNTER, MASANO, TOPLAM, MUSTERIADI, KISI, YAZCOUNT "
                             "FROM ADISYON WHERE FISCOUNTER = ?",
                             {counter});
        // EXPECT instead of ASSERT because the helper returns a value; a failing query still hands
        // its null set to the caller.
        EXPECT_TRUE(set && set->recordCount() == 1);
        return set;
    }
    std::unique_ptr<TDDSet> lines(const QString& where) {
        // The where text is appended to the SQL as it stands. Ordering by group, then stock id,
        // gives Ayran (ICECEK) before Çorba and Kebap.
        auto set = OpenQuery("SELECT STOK.GRUP AS GRP, STOK.ADI AS URUNADI, ADSSATIR.ADET, "
                             "ADSSATIR.BIRIMFIYAT, ADSSATIR.TUTAR FROM ADSSATIR, STOK "
                             "WHERE ADSSATIR.STOKID = STOK.STOKID AND " +
                             where + " ORDER BY STOK.GRUP, STOK.STOKID");
        EXPECT_TRUE(set);
        return set;
    }
};

TEST_P(TextTemplateTest, SimpleLinesFillFromTheMasterRow) {
    // A placeholder's width is its whole bracketed span: "[TOPLAM   ]" is 11 characters, and so is
    // its output.
    const auto bill = master(7);
    // Traced prefixes: "$" gives two decimals right-aligned, ">" right-aligns with no decimals,
    // "~1" gives one decimal, "%" gives the amount in words cut to width, ":" centres, "." takes a
    // column by index, and "*M" or "/M" scale, turning KISI 2 into 2.000.000 and 1234.5 into 0.
    // Unknown names print UNDEFINED, and a line with a lone "[" stays as it is.
    const struct {
        const char* line;
        QString expected;
    } cases[] = {
        {"[TOPLAM   ]", "1.235      "}, // a float without a count: no decimals
        {"[$TOPLAM  ]", "   1.234,50"},
        {"[>TOPLAM  ]", "      1.235"},
        {"[~1TOPLAM ]", "    1.234,5"},
        {"[~TOPLAM  ]", "   1.234,50"},
        {"[%TOPLAM  ]", AmountToWordsTL(1234.5).left(11)},
        {"[MUSTERIADI ]", "ALİ  VIP  KEB"}, // cut, and its brackets blanked
        {"[:MASANO ]", "   M12    "},
        {"[BUGUN     ]", "13.12.2026  "},
        {"[BUGUN+7   ]", "20.12.2026  "},
        {"[GTARIH    ]", "14.12.2026  "},
        {"[BUSAAT]", "09:05   "},
        {"[PYETKILI]", "KASA1     "},
        {"[NOSUCH ]", "UNDEFINED"},
        {"[.1  ]", "M12   "},
        {"[>KISI*M   ]", "   2.000.000"},
        {"[>TOPLAM/M ]", Sp(11) + "0"},
        {"Masa:[MASANO]-[>KISI]!", "Masa:M12     -" + Sp(6) + "2!"},
        {"no placeholder [ here", "no placeholder [ here"},
    };
    for (const auto& c : cases) {
        // Each line is filled on its own, with no detail set.
        const TemplateResult r = FillTemplateLines({c.line}, bill.get(), nullptr);
        EXPECT_TRUE(r.ok()) << c.line;
        EXPECT_EQ(r.lines, QStringList{c.expected}) << c.line;
    }
}

TEST_P(TextTemplateTest, CommandTagsBecomeBytesAndKeepTheColumns) {
    // A tag's text is replaced by as many blanks as it had characters, so later columns stay put:
    // "<027069>" is 8 characters and becomes ESC, "E" and 8 blanks.
    const auto bill = master(7);
    // The single warning every faulty tag produces, also returned as the result's error.
    const QString tagError = "Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı";
    // Codes are three decimal digits each. "<027112000025250>" yields five bytes, then 17 blanks,
    // one for each character of the tag. In "<0270>X" the code 027 is complete and goes out, while
    // the lone "0" ends the tag with the warning.
    const struct {
        const char* line;
        QString expected;
        bool bad;
    } cases[] = {
        {"<027069>TOPLAM", kEsc + "E" + Sp(8) + "TOPLAM", false},
        {"<027015>", kEsc + QChar(15) + Sp(8), false},
        {"AB<027>[$TOPLAM  ]", "AB" + kEsc + Sp(5) + "   1.234,50", false},
        {"x > y < z", "x > y < z", false}, // ">" before "<" is no tag
        {"<027112000025250>", kEsc + "p" + QChar(0) + QChar(25) + PrinterCommandChar(250) + Sp(17),
         false},
        // A fault ends the tag: the bytes before it still go, its text never does.
        {"<02A069>X", Sp(8) + "X", true},
        {"<0270>X", kEsc + Sp(6) + "X", true},
        {"<>X", Sp(2) + "X", true},
    };
    for (const auto& c : cases) {
        // The warning is expected only for faulty tags, so a warning on a good line would be one
        // the Responder did not expect.
        if (c.bad)
            Responder().expectMessage(MessageKind::Warning, tagError);
        const TemplateResult r = FillTemplateLines({c.line}, bill.get(), nullptr);
        EXPECT_EQ(r.lines, QStringList{c.expected}) << c.line;
        EXPECT_EQ(r.error, c.bad ? tagError : QString()) << c.line;
    }
}

TEST_P(TextTemplateTest, DetailLinesRepeatPerRecordWithTotals) {
    // Within braces, "#" is the record number and "&03*04" multiplies the line's third and fourth
    // placeholders, so for Ayran ADET 3 × BIRIMFIYAT 20 gives 60. "&&" works on running totals
    // instead: "&&01-02" gives 3 - 60 = -57, then (3 + 2) - (60 + 91) = -146, then 6 - 401 = -395.
    const struct {
        const char* name;
        // A line of ">" characters marks the next line as SQL whose rows replace the detail set.
        // "é" splits one detail line into two printed lines. Digits after the closing brace choose
        // the grouping column.
        QStringList templ;
        const char* where; // detail rows; null: the template's own SQL
        // After the rows come a rule of "=" and an " Adet :" line with the row count and the sums
        // of "$" columns. With groups, each group also gets its header, dotted and underscored
        // rules and its own subtotal, for example YIYECEK 91 + 250 = 341.
        QStringList expected;
    } cases[] = {
        {"no records",
         {"AD   TUTAR", "-----", "{[URUNADI][$TUTAR ]}"},
         "1 = 0",
         {"AD   TUTAR", "-----", " " + QString(16, u'=') + "=", " Adet :    0   0,00"}},
        {"record number and computed column",
         {"{[>#][URUNADI][|0ADET][|2BIRIMFIYAT][>&03*04  ]}"},
         "FISCOUNTER = 8",
         {" " + Sp(3) + "1Ayran    " + Sp(7) + "3" + Sp(9) + "20,00" + Sp(9) + "60",
          " " + Sp(3) + "2Çorba    " + Sp(7) + "2" + Sp(9) + "45,50" + Sp(9) + "91",
          " " + Sp(3) + "3Kebap    " + Sp(7) + "1" + Sp(8) + "250,00" + Sp(8) + "250",
          " " + QString(44, u'=') + "=", " Adet :    3" + Sp(35)}},
        {"BUGUN in the template's SQL is the program date",
         {">>>>>>>>>>>>>>>",
          "SELECT MASANO AS URUNADI, TOPLAM AS TUTAR FROM ADISYON "
          "WHERE TARIH = BUGUN",
          "{[URUNADI][$TUTAR ]}"},
         nullptr,
         {" B3       " + Sp(3) + "401,00", " " + QString(16, u'=') + "=", " Adet :    1 401,00"}},
        {"difference of running totals",
         {"{[|0ADET][|0TUTAR][>&&01-02]}"},
         "FISCOUNTER = 8",
         {" " + Sp(7) + "3" + Sp(7) + "60" + Sp(7) + "-57",
          " " + Sp(7) + "2" + Sp(7) + "91" + Sp(6) + "-146",
          " " + Sp(7) + "1" + Sp(6) + "250" + Sp(6) + "-395", " " + QString(25, u'=') + "=",
          " Adet :    3" + Sp(16)}},
        {"split at é",
         {"{[URUNADI]é[|0ADET]}"},
         "FISCOUNTER = 8 AND STOK.STOKID = 2",
         {" Kebap    ", Sp(7) + "1", " " + QString(7, u'=') + "=", " Adet :    1"}},
        {"a split line totals part by part",
         {"{[URUNADI]é[$TUTAR ]}"},
         "FISCOUNTER = 8 AND STOK.STOKID = 2",
         {" Kebap    ", Sp(3) + "250,00", " " + QString(7, u'=') + "=", " Adet :    1",
          Sp(3) + "250,00"}},
        {"group by the column number after the brace",
         {"{[GRP   ][$TUTAR  ]}01 ignored"},
         "FISCOUNTER = 8",
         {" Grup : ICECEK", QString(16, u'.'), " ICECEK  " + Sp(5) + "60,00", QString(16, u'_'),
          " Adet :    1  60,00", "", " Grup : YIYECEK", QString(16, u'.'),
          " YIYECEK " + Sp(5) + "91,00", " YIYECEK " + Sp(4) + "250,00", QString(16, u'_'),
          " Adet :    2 341,00", "", " " + QString(16, u'=') + "=", " Adet :    3 401,00"}},
        {"the template's own SQL replaces the detail",
         {">>>>>>>>>>>>>>>",
          "SELECT ADI AS URUNADI, 5.5 AS TUTAR FROM STOK WHERE STOKID < 3 ORDER BY STOKID",
          "{[URUNADI][$TUTAR ]}"},
         nullptr,
         {" Çorba" + Sp(9) + "5,50", " Kebap" + Sp(9) + "5,50", " " + QString(16, u'=') + "=",
          " Adet :    2  11,00"}},
    };
    // Only bill 8 gets the program date, so the BUGUN query finds just table B3 with 401.
    sql("UPDATE ADISYON SET TARIH = " + SqlProgramDateLiteral() + " WHERE FISCOUNTER = 8");
    const auto bill = master(8);
    for (const auto& c : cases) {
        // A null where leaves the detail set null, and the template's own SQL supplies the rows.
        const auto detail = c.where ? lines(c.where) : nullptr;
        const TemplateResult r = FillTemplateLines(c.templ, bill.get(), detail.get());
        EXPECT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.lines, c.expected) << c.name;
    }
}

TEST_P(TextTemplateTest, FlowingPlaceholdersPrintTheWholeValueOrLeaveTheirLineOut) {
    // "[=...]" flows: the value breaks at its line end and at blanks to fit the placeholder's
    // 15-character span, and each further piece is printed on its own line at the placeholder's
    // column. An empty value alone on its line drops that line.
    sql("UPDATE ADISYON SET MUSTERIADI = ?, ADISYONNO = '' WHERE FISCOUNTER = 8",
        {QStringLiteral("Nakit : 10,00\nVerilen : 20,00 ve para üstü")});
    // Only Kebap gets a note, so only its split part is followed by the three note pieces.
    sql("UPDATE ADSSATIR SET BARKOD = 'az pişmiş, soğansız olsun' WHERE STOKID = 2");
    const auto bill = OpenQuery("SELECT MUSTERIADI, ADISYONNO, KISI FROM ADISYON WHERE "
                                "FISCOUNTER = 8");
    const auto detail = OpenQuery("SELECT STOK.ADI AS URUNADI, ADSSATIR.ADET, ADSSATIR.BARKOD "
                                  "FROM ADSSATIR, STOK WHERE ADSSATIR.STOKID = STOK.STOKID "
                                  "ORDER BY STOK.STOKID");
    ASSERT_TRUE(bill && detail);
    const struct {
        const char* name;
        QStringList templ;
        QStringList expected;
    } cases[] = {
        {"line ends and blanks break a value, the pieces at its columns",
         {"A", ">[=MUSTERIADI  ]<", "B"},
         {"A", ">Nakit : 10,00  <", " Verilen : 20,00 ", " ve para üstü    ", "B"}},
        {"an empty value and nothing else: the line is left out",
         {"A", "  [=ADISYONNO]  ", "B"},
         {"A", "B"}},
        {"an empty value beside other text: the line stays",
         {"[>KISI][=ADISYONNO]"},
         {"      4" + Sp(12)}},
        {"a split part with its whole note, or none",
         {"{[URUNADI]é  [=BARKOD  ]}"},
         {" Çorba    ", " Kebap    ", "  az pişmiş, ", "  soğansız   ", "  olsun      ",
          " Ayran    ", " " + QString(10, u'=') + "=", " Adet :    3"}},
    };
    for (const auto& c : cases) {
        const TemplateResult r = FillTemplateLines(c.templ, bill.get(), detail.get());
        EXPECT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.lines, c.expected) << c.name;
    }
    // The order slips count the pieces (2 + 1 + 3), not the lines.
    TemplateOptions slip;
    // Names the column whose values the closing " Adet :" line sums instead of counting rows.
    slip.countedQuantity = "ADET";
    EXPECT_EQ(FillTemplateLines({"{[URUNADI]}"}, bill.get(), detail.get(), slip).lines.last(),
              " Adet :    6");
}

TEST_P(TextTemplateTest, DetailOptionsBlankPrintedLinesBoldAndCount) {
    // Çorba's line is marked printed; it is the line that billAtTable leaves blank.
    sql("UPDATE ADSSATIR SET YAZ = 1 WHERE STOKID = 1");
    sql("UPDATE ADISYON SET YAZCOUNT = 2 WHERE FISCOUNTER = 8");
    const auto bill = master(8);
    // Sorted by stock id descending: Ayran, Kebap, Çorba. FONT is 1 only for Kebap.
    const auto detail = OpenQuery(
        "SELECT STOK.ADI AS URUNADI, ADSSATIR.TUTAR, ADSSATIR.YAZ, CASE WHEN STOK.STOKID = 2 "
        "THEN 1 ELSE 0 END AS FONT FROM ADSSATIR, STOK WHERE ADSSATIR.STOKID = STOK.STOKID "
        "ORDER BY STOK.STOKID DESC");
    ASSERT_TRUE(detail);
    const QString ayran = " Ayran    " + Sp(4) + "60,00";
    const QString corba = " Çorba    " + Sp(4) + "91,00";
    const QString kebap = " Kebap    " + Sp(3) + "250,00";
    // With boldByFont, the Kebap line is wrapped in ESC G and ESC H.
    const QString bold = kEsc + "G" + kebap + kEsc + "H";
    // Every case ends with the same totals: a blanked line still counts, giving 3 rows and 401.
    const QStringList totals{" " + QString(16, u'=') + "=", " Adet :    3 401,00"};
    // Starts each case from a bill template named ADISYON.RPF and lets the case's lambda change
    // the rest.
    const auto with = [](auto change) {
        TemplateOptions o;
        o.templateName = "ADISYON.RPF";
        change(o);
        return o;
    };
    const struct {
        const char* name;
        TemplateOptions options;
        QStringList expected;
    } cases[] = {
        {"plain", with([](TemplateOptions&) {}), QStringList{"H1", "H2", ayran, kebap, corba}},
        {"bill at table leaves printed lines blank",
         with([](TemplateOptions& o) { o.billAtTable = true; }),
         QStringList{"H1", "H2", ayran, kebap, ""}},
        {"order slips print every line", with([](TemplateOptions& o) {
             o.billAtTable = true;
             // Under this template name, billAtTable no longer blanks the printed Çorba line.
             o.templateName = "SIPARIS.RPF";
         }),
         QStringList{"H1", "H2", ayran, kebap, corba}},
        {"bold by the Font field", with([](TemplateOptions& o) { o.boldByFont = true; }),
         QStringList{"H1", "H2", ayran, bold, corba}},
        {"lists get the filter and the count", with([](TemplateOptions& o) {
             o.templateName = "SATIS.LST";
             // A list template puts the filter text and a blank line before its own lines.
             o.filterText = "Masa = B3";
             o.listedCount = true;
         }),
         QStringList{"Masa = B3", "", "H1", "H2", ayran, kebap, corba}},
    };
    for (const auto& c : cases) {
        const QStringList templ{"H1", "H2", "{[URUNADI][$TUTAR ]}"};
        const TemplateResult r = FillTemplateLines(templ, bill.get(), detail.get(), c.options);
        QStringList expected = c.expected + totals;
        // listedCount adds a rule and the " Listelenen" count after the totals.
        if (c.options.listedCount)
            expected << " _______________"
                     << " Listelenen    3";
        EXPECT_EQ(r.lines, expected) << c.name;
        // header1 and header2 are the two template lines just above the detail line.
        EXPECT_EQ(r.header1, "H1") << c.name;
        EXPECT_EQ(r.header2, "H2") << c.name;
    }
}

// An unknown field in a detail line asks Yes/No once for the whole fill. Yes prints UNDEFINED for
// each of the three rows; No sets stopped and leaves no lines.
TEST_P(TextTemplateTest, AMissingDetailFieldAsksOnceAndNoStopsThePrint) {
    const auto bill = master(8);
    const auto detail = lines("FISCOUNTER = 8");
    const QString question = "YOKALAN isimli alan hatali ; Devam Edilsin mi ?";
    for (const bool goOn : {true, false}) {
        Responder().expectMessage(MessageKind::YesNo, question, goOn);
        const TemplateResult r = FillTemplateLines({"{[YOKALAN  ]}"}, bill.get(), detail.get());
        EXPECT_EQ(r.stopped, !goOn);
        const QStringList expected{" UNDEFINED  ", " UNDEFINED  ", " UNDEFINED  "};
        EXPECT_EQ(r.lines.mid(0, 3), goOn ? expected : QStringList());
    }
}

TEST_P(TextTemplateTest, ABillTemplateFileFillsHeaderLinesGroupsAndTotals) {
    // FillTemplate looks the name up in the Tsr directory under the program folder.
    QDir(program().folder()).mkpath("Tsr");
    QFile file(program().path("Tsr/TESTADS.RPF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "^GRP" in the detail line groups it by GRP, and "~1ADET" gives one-decimal quantity sums:
    // 3,0 for each group and 6,0 overall.
    file.write(QStringLiteral("<027069>MASA : [MASANO ]\r\n"
                              "GRUP      URUN        ADET      TUTAR\r\n"
                              "------------------------------------\r\n"
                              "{[^GRP    ][URUNADI  ][~1ADET][$TUTAR   ]}\r\n"
                              "TOPLAM :       [$TOPLAM    ]\r\n")
                   .toUtf8());
    file.close();
    const auto bill = master(8);
    const auto detail = lines("FISCOUNTER = 8");
    const TemplateResult r = FillTemplate("TESTADS.RPF", bill.get(), detail.get());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QStringList expected{
        kEsc + "E" + Sp(8) + "MASA : B3       ",
        "GRUP      URUN        ADET      TUTAR",
        "------------------------------------",
        " Grup : ICECEK",
        QString(38, u'.'),
        " ICECEK    Ayran" + Sp(11) + "3,0" + Sp(6) + "60,00",
        QString(38, u'_'),
        " Adet :    1" + Sp(10) + "     3,0      60,00",
        "",
        " Grup : YIYECEK",
        QString(38, u'.'),
        " YIYECEK   Çorba" + Sp(11) + "2,0" + Sp(6) + "91,00",
        " YIYECEK   Kebap" + Sp(11) + "1,0" + Sp(5) + "250,00",
        QString(38, u'_'),
        " Adet :    2" + Sp(10) + "     3,0     341,00",
        "",
        " " + QString(38, u'=') + "=",
        " Adet :    3" + Sp(10) + "     6,0     401,00",
        "TOPLAM :" + Sp(14) + "401,00",
    };
    EXPECT_EQ(r.lines, expected);
    // The header lines come from the two lines just above the detail line, not from the tagged
    // first line of the file.
    EXPECT_EQ(r.header1, "GRUP      URUN        ADET      TUTAR");
    EXPECT_EQ(r.header2, "------------------------------------");

    const TemplateResult missing = FillTemplate("YOK.RPF", bill.get(), detail.get());
    // A missing file is reported through error, with that text at its start.
    EXPECT_TRUE(missing.error.startsWith("Form Dosyasi Bulunamadi "))
        << missing.error.toStdString();
}

POS_DB_TEST_SUITE(TextTemplateTest);

} // namespace
} // namespace pos::test
