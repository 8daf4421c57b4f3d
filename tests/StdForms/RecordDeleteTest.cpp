/*
 * Tests deleting the selected rows of a dataset. A yes/no question comes first. A foreign-key
 * refusal is reported with the referring table's name taken from the server's error. Declining
 * deletes nothing. A failure of any kind leaves the list reread from the database. The fixture
 * builds STDANA with codes A, B and C, and STDALT with one row referring to B.
 */
#include "StdForms/RecordDelete.h"
#include "tests/StdForms/StdFormsTestSupport.h"

namespace pos::test {
namespace {

TEST(RecordDeleteTextTest, TheQuestionAndTheRelatedTable) {
    EXPECT_EQ(DeleteQuestion(3), "3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? ");
    // The referring table is the one named after the last "on table", in upper case. An error with
    // no such clause gives an empty name.
    EXPECT_EQ(ReferringTableInError(
                  "ERROR:  update or delete on table \"stdana\" violates foreign key constraint "
                  "\"stdalt_anakodu_fkey\" on table \"stdalt\"\nDETAIL:  Key (kodu)=(B) is still "
                  "referenced from table \"stdalt\".\n(23503) QPSQL: Unable to create query"),
              "STDALT");
    EXPECT_EQ(ReferringTableInError("update or delete on table \"a\" violates foreign key "
                                    "constraint \"fk\" on table \"b\""),
              "B");
    EXPECT_TRUE(ReferringTableInError("duplicate key value violates unique constraint").isEmpty());
}

// Two tables joined by a foreign key (the catalogue keeps none, so the fixture writes its DDL).
class RecordDeleteTest : public StdFormsTest {
protected:
    // Only B has a referrer, so deleting B breaks the foreign key while A and C could go.
    void AfterTableMade() override {
        sql("CREATE TABLE STDANA (KODU VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(20))");
        sql("CREATE TABLE STDALT (ALTID INTEGER NOT NULL PRIMARY KEY, "
            "ANAKODU VARCHAR(10) REFERENCES STDANA (KODU))");
        for (const char* code : {"A", "B", "C"})
            sql("INSERT INTO STDANA (KODU,ADI) VALUES (?,?)",
                {QString::fromLatin1(code), QStringLiteral("Ad ") + code});
        sql("INSERT INTO STDALT (ALTID,ANAKODU) VALUES (1,'B')");
        set_.setConnection(&db());
        set_.eTableName = "STDANA";
        set_.eOrder = "KODU";
        ASSERT_TRUE(set_.open());
    }
    QStringList codes() {
        QStringList list;
        for (const QVariantList& row : sql("SELECT KODU FROM STDANA ORDER BY KODU").rows)
            list << row.value(0).toString();
        return list;
    }
    TDDSet set_;
};

TEST_P(RecordDeleteTest, ARowOthersReferToKeepsEverySelectedRow) {
    Responder().expectMessage(MessageKind::YesNo, "2 Adet Seçili Kayıt Silinecektir", true);
    Responder().expectMessage(MessageKind::Error,
                              "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                              "İlişkili tablo: STDALT");
    // Rows 0 and 1 are A and B. B's refusal keeps A as well, so no selected row is deleted.
    EXPECT_EQ(DeleteSelectedRecords(set_, {0, 1}), DeleteOutcome::Failed);
    EXPECT_EQ(codes(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(set_.recordCount(), 3);
    EXPECT_EQ(count("STDALT"), 1);
}

TEST_P(RecordDeleteTest, SelectedRowsGoAfterTheQuestion) {
    Responder().expectMessage(MessageKind::YesNo, "2 Adet", false);
    EXPECT_EQ(DeleteSelectedRecords(set_, {0, 2}), DeleteOutcome::Declined);
    EXPECT_EQ(codes().size(), 3);
    Responder().expectMessage(MessageKind::YesNo, "2 Adet", true);
    // Indices given out of order, as {2, 0}, still delete C and A.
    EXPECT_EQ(DeleteSelectedRecords(set_, {2, 0}), DeleteOutcome::Deleted);
    EXPECT_EQ(codes(), QStringList{"B"});
    EXPECT_EQ(set_.recordCount(), 1);
    // One selected row: the current one.
    sql("DELETE FROM STDALT");
    Responder().expectMessage(MessageKind::YesNo, "1 Adet", true);
    // An empty selection means the current row, and after the previous deletion only B is left.
    EXPECT_EQ(DeleteSelectedRecords(set_, {}), DeleteOutcome::Deleted);
    EXPECT_TRUE(codes().isEmpty());
}

TEST_P(RecordDeleteTest, ARowAnotherTerminalDeletedFirstIsTold) {
    // The other terminal deletes A while this one still lists it.
    sql("DELETE FROM STDANA WHERE KODU='A'");
    Responder().expectMessage(MessageKind::YesNo, "2 Adet", true);
    Responder().expectMessage(MessageKind::Error, "");
    EXPECT_EQ(DeleteSelectedRecords(set_, {0, 2}), DeleteOutcome::Failed);
    // C still exists because the deletion stopped at the missing A, and the list is read again
    // down to the two rows left.
    EXPECT_EQ(codes(), (QStringList{"B", "C"})) << "C stays with the refused A";
    EXPECT_EQ(set_.recordCount(), 2) << "the list shows what the database holds";
}

POS_DB_TEST_SUITE(RecordDeleteTest);

} // namespace
} // namespace pos::test
