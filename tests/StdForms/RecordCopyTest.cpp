/*
 * Tests record copying. A copy starts an insert carrying the current values, except for identity,
 * generated and named lookup columns, which stay NULL. The copy is then saved as a row of its own.
 * A second case shows the first column of FORMDETAY being left out of the copy.
 */
#include "StdForms/RecordCopy.h"
#include "tests/StdForms/StdFormsTestSupport.h"

namespace pos::test {
namespace {

class RecordCopyTest : public StdFormsTest {};

TEST_P(RecordCopyTest, KeysAndGeneratedFieldsStayEmptyInTheCopy) {
    addDeneme("A1", "Birinci", 12.5);
    auto set = openDeneme();
    ASSERT_EQ(set->recordCount(), 1);
    // ADI stands for a lookup column of the screen here.
    ASSERT_TRUE(CopyCurrentRecord(*set, {"adi"}));
    EXPECT_EQ(set->state(), TDDSet::State::Insert);
    EXPECT_EQ(set->value("KODU").toString(), "A1");
    EXPECT_EQ(set->value("EKKODU").toString(), "EA1");
    EXPECT_DOUBLE_EQ(set->value("FIYAT").toDouble(), 12.5);
    EXPECT_EQ(set->value("TARIH").toDate(), QDate(2026, 12, 14));
    EXPECT_TRUE(set->value("NO").isNull()) << "identity";
    EXPECT_TRUE(set->value("ID").isNull());
    EXPECT_TRUE(set->value("OTOIDNO").isNull());
    EXPECT_TRUE(set->value("ADI").isNull()) << "lookup";
    set->setValue("KODU", "A2");
    ASSERT_TRUE(set->post()) << set->lastError().toStdString();
    const StatementResult rows = sql("SELECT KODU,NO,ID,OTOIDNO,FIYAT FROM STDDENEME ORDER BY NO");
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.value(1, 0).toString(), "A2");
    // Rows are ordered by NO, so the copy's NO is higher than the original's.
    EXPECT_GT(rows.value(1, 1).toInt(), rows.value(0, 1).toInt()) << "its own identity";
    EXPECT_TRUE(rows.value(1, 2).isNull());
    EXPECT_TRUE(rows.value(1, 3).isNull());
    EXPECT_DOUBLE_EQ(rows.value(1, 4).toDouble(), 12.5);
}

TEST_P(RecordCopyTest, AFirstFieldNamedAfterAKeyIsNotCopied) {
    sql("INSERT INTO FORMDETAY (FORMDETAYID,FORMADI,ALANADI,UST) VALUES (41,'FDeneme','KODU',8)");
    TDDSet set(&db());
    set.eTableName = "FORMDETAY";
    ASSERT_TRUE(set.open());
    for (int i = 0; i < set.fieldCount(); ++i)
        EXPECT_EQ(IsCopiedField(set, i, {}), i != 0) << set.fieldNames()[i].toStdString();
    ASSERT_TRUE(CopyCurrentRecord(set));
    EXPECT_NE(set.value("FORMDETAYID").toInt(), 41) << "the new record's own number";
    EXPECT_EQ(set.value("ALANADI").toString(), "KODU");
    ASSERT_TRUE(set.post());
    EXPECT_EQ(count("FORMDETAY"), 2);
}

POS_DB_TEST_SUITE(RecordCopyTest);

} // namespace
} // namespace pos::test
