/*
 * Tests the clipboard import in two layers. SplitClipboardRows cuts tab-separated text into rows
 * within cell limits. RecordsFromRows names each cell from a header line or from the given column
 * order. ImportClipboardRecords asks for the import code, checks the add right, asks whether the
 * first line is a header, writes the records, and puts every row back when any line fails.
 */
#include "StdForms/ClipboardImport.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/SettingsCatalogue.h"
#include "tests/StdForms/StdFormsTestSupport.h"

namespace pos::test {
namespace {

TEST(ClipboardImportRowsTest, LinesAndCellsKeepTheirLimits) {
    // A 130-character cell, so the test can show it comes back cut to 100 characters.
    const QString longCell(130, QLatin1Char('x'));
    QStringList header, line;
    // 120 cells per line: with a header flag the first line is cut to 50 cells and data lines to
    // 100; without the flag the first line is data and keeps 100.
    for (int i = 0; i < 120; ++i) {
        header << QStringLiteral("F%1").arg(i);
        line << QString::number(i);
    }
    const QString text =
        header.join('\t') + "\r\n" + line.join('\t') + "\n\n" + "a\t" + longCell + "\r\n";
    const QList<QStringList> withHeader = SplitClipboardRows(text, true);
    // The "\n\n" between the second and third lines leaves one blank line, so three rows remain:
    // header, numbers, and "a" with the long cell.
    ASSERT_EQ(withHeader.size(), 3) << "the empty line is left out";
    EXPECT_EQ(withHeader[0].size(), 50);
    EXPECT_EQ(withHeader[1].size(), 100);
    EXPECT_EQ(withHeader[2], (QStringList{"a", QString(100, QLatin1Char('x'))}));
    EXPECT_EQ(SplitClipboardRows(text, false)[0].size(), 100);

    // The second header name is empty, so the "x" under it is dropped; the short row {"A2"} gives
    // only the fields it has cells for.
    const QList<ImportedRecord> named =
        RecordsFromRows({{"KODU", "", "ADI"}, {"A1", "x", "Bir"}, {"A2"}}, true, {});
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named[0], (ImportedRecord{{"KODU", "A1"}, {"ADI", "Bir"}}));
    EXPECT_EQ(named[1], (ImportedRecord{{"KODU", "A2"}}));
    // Without a header the cells take the given names in order, and the third cell "fazla" finds
    // no name and is dropped.
    const QList<ImportedRecord> ordered =
        RecordsFromRows({{"A1", "Bir", "fazla"}}, false, {"KODU", "ADI"});
    EXPECT_EQ(ordered, (QList<ImportedRecord>{{{"KODU", "A1"}, {"ADI", "Bir"}}}));
}

class ClipboardImportTest : public StdFormsTest {};

TEST_P(ClipboardImportTest, RowsWithAHeaderLineBecomeRecords) {
    auto set = openDeneme();
    const QString text = "ADI\tKODU\tFIYAT\nÇay\tC1\t4.5\nKahve\tK1\t12\n";
    // The import code is a setting, stored hashed, with the built-in default.
    Responder().expectText("excelden bilgi aktarma şifresi", QStringLiteral("111"));
    Responder().expectMessage(MessageKind::Error, "Şifre Hatalı");
    EXPECT_FALSE(ImportClipboardRecords(*set, text, {}, true));
    EXPECT_TRUE(IsPasswordHash(ReadSetting(setting::Sistem_ExceldenBilgiAktarmaSifresi)));

    // This answer is accepted and the header is confirmed, so the header names pick the fields
    // whatever their column order; the return value is the number of records written.
    Responder().expectText("", QStringLiteral("357"));
    Responder().expectMessage(MessageKind::Confirm, "İlk satırda kolon başlıkları var mı?", true);
    EXPECT_EQ(ImportClipboardRecords(*set, text, {}, true), 2);
    const StatementResult rows = sql("SELECT KODU,ADI,FIYAT FROM STDDENEME ORDER BY KODU");
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "C1");
    EXPECT_EQ(rows.value(0, 1).toString(), "Çay");
    EXPECT_DOUBLE_EQ(rows.value(0, 2).toDouble(), 4.5);
    EXPECT_EQ(rows.value(1, 1).toString(), "Kahve");
}

TEST_P(ClipboardImportTest, ImportNeedsTheAddRightAndKeepsNothingOfAFailure) {
    auto set = openDeneme();
    // The last argument is false, so the set has no add right: the call shows the info message and
    // writes nothing.
    Responder().expectMessage(MessageKind::Info, "Kayıt Ekleme Yetkiniz Yok");
    EXPECT_FALSE(ImportClipboardRecords(*set, "A1\tBir\n", {"KODU", "ADI"}, false));
    EXPECT_EQ(count("STDDENEME"), 0);

    // Without a header line the cells go to the visible columns in order.
    Responder().expectText("", QStringLiteral("357"));
    Responder().expectMessage(MessageKind::Confirm, "İlk satırda", false);
    EXPECT_EQ(ImportClipboardRecords(*set, "A1\tBir\nA2\tİki\n", {"KODU", "ADI"}, true), 2);
    EXPECT_EQ(count("STDDENEME"), 2);

    // The second line's third cell has no field to go to: the first line goes back too.
    Responder().expectText("", QStringLiteral("357"));
    Responder().expectMessage(MessageKind::Confirm, "İlk satırda", false);
    // The error names the field YOKALAN; the C1 row is undone too, the table keeps its two earlier
    // rows, and the set is back in Browse showing them.
    Responder().expectMessage(MessageKind::Error, "YOKALAN");
    EXPECT_FALSE(
        ImportClipboardRecords(*set, "C1\tÇay\nC2\tSu\tx\n", {"KODU", "ADI", "YOKALAN"}, true));
    EXPECT_EQ(count("STDDENEME"), 2);
    EXPECT_EQ(set->recordCount(), 2) << "the list shows what was kept";
    EXPECT_EQ(set->state(), TDDSet::State::Browse);
}

TEST_P(ClipboardImportTest, NumbersComeWithEitherDecimalMark) {
    auto set = openDeneme();
    Responder().expectText("", QStringLiteral("357"));
    Responder().expectMessage(MessageKind::Confirm, "İlk satırda", true);
    // "4,5" has a decimal comma, "1.234,50" has a thousands point and a decimal comma and gives
    // 1234.5, and C's empty price still counts as a record: three in all.
    EXPECT_EQ(ImportClipboardRecords(*set, "KODU\tFIYAT\nA\t4,5\nB\t1.234,50\nC\t\n", {}, true), 3);
    const StatementResult rows = sql("SELECT KODU,FIYAT FROM STDDENEME ORDER BY KODU");
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows.value(0, 1).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(rows.value(1, 1).toDouble(), 1234.5);

    Responder().expectText("", QStringLiteral("357"));
    Responder().expectMessage(MessageKind::Confirm, "İlk satırda", true);
    // D's valid price does not keep D: the whole import fails on E's "on iki", so the count stays
    // at 3.
    Responder().expectMessage(MessageKind::Error, "FIYAT Alanına Sayı Girilmelidir: on iki");
    EXPECT_FALSE(ImportClipboardRecords(*set, "KODU\tFIYAT\nD\t2\nE\ton iki\n", {}, true));
    EXPECT_EQ(count("STDDENEME"), 3);
}

POS_DB_TEST_SUITE(ClipboardImportTest);

} // namespace
} // namespace pos::test
