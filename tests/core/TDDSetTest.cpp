/*
 * Exercises TDDSet as a table editor. It builds its SELECT from table, columns, filters, branch
 * filter, order and row limit, and gives new rows their key, branch and zero numbers. Posts and
 * deletes write audit rows to LOG, and a deleted row can be restored from its LOG row. Cached
 * updates, refused update kinds, the grid model and the beforePost hook are covered too. The audit
 * checks read LOG back with plain SQL, picking rows by the ISLEM operation code each kind of
 * change writes.
 */
#include "core/TDDSet.h"
#include "core/LogRestore.h"
#include "core/PasswordHash.h"
#include "core/SqlServices.h"
#include "core/TDDSetModel.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class TDDSetTest : public DbTest {
protected:
    void addBranches() {
        sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','Merkez'),('02','Sahil')");
    }
    // Counts LOG rows for one operation code, such as EKLE, YENILE or SIL as these tests use them.
    int logRows(const QString& operation) {
        return sql("SELECT COUNT(*) FROM [LOG] WHERE ISLEM=?", {operation}).value().toInt();
    }
};

TEST_P(TDDSetTest, BuildsItsSelectFromItsProperties) {
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','Merkez'),('02','Sahil'),"
        "('03','Liman'),('09','Depo')");
    // The branches each set of properties reads, in the order it reads them.
    const struct {
        const char* what;
        // Whitespace alone counts as no user filter.
        const char* userFilter;
        // A mask of TDDSet filter options; each one set drops one filter from the built SELECT.
        int options;
        // The row limit as text: empty or not a number means no limit, and "0" means no rows.
        const char* top;
        QStringList codes;
    } cases[] = {
        {"every part", "  ", 0, "1", {"03"}},
        {"no row limit", "  ", 0, "", {"03", "02"}},
        {"a row limit that is no number", "  ", 0, "x", {"03", "02"}},
        {"no rows", "  ", 0, "0", {}},
        {"without the branch filter", "  ", TDDSet::foNotUseSubeFilter, "", {"03", "02", "01"}},
        {"without the filter", "  ", TDDSet::foNotUseFilter, "", {"09", "03", "02"}},
        {"with a user filter", "SUBEADI LIKE 'S%'", 0, "", {"02"}},
        {"without the user filter",
         "SUBEADI LIKE 'S%'",
         TDDSet::foNotUseUserFilter,
         "",
         {"03", "02"}},
    };
    // With rows 01, 02, 03 and 09, the fixed filter drops 09 and the branch filter drops 01, so
    // SUBEKODU DESC gives 03, 02. A limit of 1 keeps only 03, and the user filter on names
    // starting with S keeps only 02.
    for (const auto& c : cases) {
        TDDSet set(&db());
        set.eTableName = "SUBELER";
        set.eColumns = "SUBEKODU,SUBEADI";
        set.eFilter = "SUBEKODU<>'09'";
        set.eFilterUser = c.userFilter;
        set.eFilterSube = "SUBEKODU<>'01'";
        set.eOrder = "SUBEKODU DESC";
        set.eTop = c.top;
        set.eFilterOptions = c.options;
        ASSERT_TRUE(set.open()) << c.what << ": " << set.lastError().toStdString();
        QStringList codes;
        for (int row = 0; row < set.recordCount(); ++row)
            codes << set.valueAt(row, set.fieldIndex("SUBEKODU")).toString();
        EXPECT_EQ(codes, c.codes) << c.what;
        // Only the named columns are read, whatever filter or limit applies.
        EXPECT_EQ(set.fieldNames(), (QStringList{"SUBEKODU", "SUBEADI"})) << c.what;
    }

    // Closing clears the built text, so the next open follows changed properties.
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEKODU";
    set.eTop = "1";
    ASSERT_TRUE(set.open()) << set.lastError().toStdString();
    EXPECT_EQ(set.recordCount(), 1);
    EXPECT_TRUE(set.fieldNames().contains("SUBEADI")) << "no columns named: all of them";
    set.close();
    set.eTop.clear();
    ASSERT_TRUE(set.open());
    // All four rows, since the limit was cleared before the reopen.
    EXPECT_EQ(set.recordCount(), 4);

    TDDSet query(&db());
    query.commandText = "select * from SUBELER where SUBEID > 0";
    // The table name is found after FROM whatever its case; text with no FROM gives an empty name.
    EXPECT_EQ(query.TableNameFind(), "SUBELER");
    query.commandText = "SELECT 1";
    EXPECT_EQ(query.TableNameFind(), "");
}

TEST_P(TDDSetTest, NewRowsGetNumbersBranchAndZeroesAndPostTheRow) {
    // The connection's branch, which goes into SUBEID of new rows in a table that has that column.
    db().eSUBEID = "2";
    TDDSet set(&db());
    set.eTableName = "FORMDETAY";
    set.eSubeZorunlu = true;
    ASSERT_TRUE(set.open());
    ASSERT_TRUE(set.append());
    set.setValue("FORMADI", "ADISYON");
    ASSERT_TRUE(set.post()) << set.lastError().toStdString();
    const StatementResult row =
        sql("SELECT FORMDETAYID, UST, SOL, ALANADI FROM FORMDETAY WHERE FORMADI='ADISYON'");
    ASSERT_TRUE(row.hasRows());
    // FORMDETAYID was never set, yet the posted row holds 1.
    EXPECT_EQ(row.value(0, 0).toInt(), 1);
    // NULL numbers became 0; texts stay NULL.
    EXPECT_EQ(row.value(0, 1).toInt(), 0);
    // Checked apart from the value, since a NULL would also read as 0 through toInt.
    EXPECT_FALSE(row.value(0, 1).isNull());
    EXPECT_TRUE(row.value(0, 3).isNull());

    // A table with a SUBEID column takes the connection's branch.
    TDDSet access(&db());
    access.eTableName = "ERISIM";
    access.eSubeZorunlu = true;
    ASSERT_TRUE(access.open());
    ASSERT_TRUE(access.append());
    access.setValue("STATU", "A");
    ASSERT_TRUE(access.post()) << access.lastError().toStdString();
    EXPECT_EQ(sql("SELECT SUBEID FROM ERISIM").value().toInt(), 2);
    // The identity key came back from the database.
    EXPECT_GT(access.field("ERISIMID").asInteger(), 0);
}

TEST_P(TDDSetTest, AuditRowsForChangesAndDeletesAndADeleteRestoredFromItsRow) {
    // This text is 16 characters long; LOG keeps only the first 15, as checked below.
    db().eUserCode = "ADMIN (testhost)";
    addBranches();
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEKODU";
    ASSERT_TRUE(set.open());
    // An edit that changes nothing writes nothing.
    ASSERT_TRUE(set.edit());
    set.setValue("SUBEADI", "Merkez");
    ASSERT_TRUE(set.post());
    EXPECT_EQ(logRows("YENILE"), 0);

    // A setValue after a post starts a new edit on the same row, so this post writes a real
    // change.
    set.setValue("SUBEADI", "Merkez Şube");
    ASSERT_TRUE(set.post());
    const StatementResult change =
        sql("SELECT [USER],[TABLE],KAYITNO,DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='YENILE'");
    ASSERT_EQ(change.rows.size(), 1);
    EXPECT_EQ(change.value(0, 0).toString(), "ADMIN (testhost"); // the first 15 characters
    EXPECT_EQ(change.value(0, 1).toString(), "SUBELER");
    // DEGISIKLIK lists each changed column as name:old->new followed by " / ", after the BP mark.
    EXPECT_EQ(change.value(0, 3).toString(), "BP : SUBEADI:Merkez->Merkez Şube / ");
    // ICERIK1 holds the column name padded to a fixed width, then the old value, a tab, the arrow
    // and the new value.
    EXPECT_TRUE(change.value(0, 4).toString().contains("SUBEADI     : Merkez\t--> Merkez Şube"));

    ASSERT_TRUE(set.locate("SUBEKODU", "02"));
    const int id = set.field("SUBEID").asInteger();
    ASSERT_TRUE(set.remove());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM SUBELER WHERE SUBEKODU='02'").value().toInt(), 0);
    const StatementResult deleted =
        sql("SELECT LOGID,KAYITNO,DEGISIKLIK FROM [LOG] WHERE ISLEM='SIL'");
    ASSERT_EQ(deleted.rows.size(), 1);
    // KAYITNO holds the deleted row's SUBEID as text, and DEGISIKLIK only the BD mark.
    EXPECT_EQ(deleted.value(0, 1).toString(), QString::number(id));
    EXPECT_EQ(deleted.value(0, 2).toString(), "BD");

    // The restore is expected to report its success with this info message.
    Responder().expectMessage(MessageKind::Info, "Silinen kayıt tabloya tekrar eklendi.");
    // The restore needs only the LOGID of the SIL row and rebuilds the row from the LOG text.
    ASSERT_TRUE(RestoreDeletedRecord(deleted.value(0, 0).toInt()));
    const StatementResult back = sql("SELECT SUBEKODU,SUBEADI FROM SUBELER WHERE SUBEKODU='02'");
    ASSERT_TRUE(back.hasRows());
    // SUBEADI comes back with the value it had before the delete.
    EXPECT_EQ(back.value(0, 1).toString(), "Sahil");
    // Only deletions can be restored.
    Responder().expectMessage(MessageKind::Info, "Sadece Silinen LOG");
    const int changeId = sql("SELECT LOGID FROM [LOG] WHERE ISLEM='YENILE'").value().toInt();
    // A YENILE row is refused with a message rather than applied.
    EXPECT_FALSE(RestoreDeletedRecord(changeId));
}

TEST_P(TDDSetTest, AUserPutBackFromTheLogMustChooseANewPassword) {
    db().eUserCode = "ADMIN";
    TDDSet users(&db());
    users.eTableName = "USER";
    ASSERT_TRUE(users.open());
    ASSERT_TRUE(users.append());
    users.setValue("KODU", "MEHMET");
    users.setValue("ADI", "Mehmet Kaya");
    // Stored as the output of HashPassword, so SIFRESI never holds the plain password.
    users.setValue("SIFRESI", HashPassword("eski"));
    ASSERT_TRUE(users.post()) << users.lastError().toStdString();
    // Deleting writes the SIL row whose LOGID is read next.
    ASSERT_TRUE(users.remove());
    const int deleted = sql("SELECT LOGID FROM [LOG] WHERE ISLEM='SIL'").value().toInt();
    // An older or forged deletion row that still carries a password and a card.
    sql("INSERT INTO [LOG] ([USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES "
        "('ADMIN','SIL','USER','9','BD',?)",
        {QStringLiteral("KODU        : AYSE\rADI         : Ayşe\rSIFRESI     : 1234\r"
                        "GSIFRE      : 5555\r")});
    // The hand-written row has the highest LOGID, so MAX picks it.
    const int forged = sql("SELECT MAX(LOGID) FROM [LOG]").value().toInt();

    // Both rows, the one the set wrote and the hand-written one, must restore the same way.
    for (const auto& [logId, code] : {std::pair{deleted, "MEHMET"}, std::pair{forged, "AYSE"}}) {
        SCOPED_TRACE(code);
        Responder().expectMessage(MessageKind::Info,
                                  "ilk girişinde yeni şifresini belirleyecektir");
        ASSERT_TRUE(RestoreDeletedRecord(logId));
        const StatementResult back =
            sql("SELECT ADI,SIFRESI FROM [USER] WHERE KODU=?", {QString::fromLatin1(code)});
        ASSERT_TRUE(back.hasRows());
        // ADI is rebuilt from the LOG text.
        EXPECT_FALSE(back.value(0, 0).toString().isEmpty());
        // Neither the old password nor none at all: the mark no password matches.
        EXPECT_EQ(back.value(0, 1).toString(), PasswordRenewalMark());
        EXPECT_FALSE(VerifyPassword(back.value(0, 1).toString(), QString()));
    }
}

TEST_P(TDDSetTest, NoAuditRowsWithoutAUserTextAndNeverThePassword) {
    TDDSet set(&db());
    set.eTableName = "USER";
    ASSERT_TRUE(set.open());
    ASSERT_TRUE(set.append());
    set.setValue("KODU", "AYSE");
    set.setValue("SIFRESI", "hash-value");
    ASSERT_TRUE(set.post()) << set.lastError().toStdString();
    // eUserCode has not been set yet, so this insert writes no EKLE row.
    EXPECT_EQ(logRows("EKLE"), 0);
    db().eUserCode = "ADMIN";
    ASSERT_TRUE(set.append());
    set.setValue("KODU", "MEHMET");
    set.setValue("SIFRESI", "secret-hash");
    ASSERT_TRUE(set.post());
    const StatementResult added = sql("SELECT ICERIK1 FROM [LOG] WHERE ISLEM='EKLE'");
    ASSERT_EQ(added.rows.size(), 1);
    EXPECT_TRUE(added.value().toString().contains("MEHMET"));
    // The SIFRESI value is left out of ICERIK1 while the other columns set stay in.
    EXPECT_FALSE(added.value().toString().contains("secret-hash"));
}

TEST_P(TDDSetTest, GroupPasswordsAndCardNumbersNeverReachTheAuditRows) {
    struct Case {
        const char* select;  // the data set, led by the column KAYITNO takes
        const char* table;   // as LOG names it
        const char* secret;  // the column that must stay out of LOG
        const char* keyName; // a column set beside it
        QVariant key;
    };
    const std::vector<Case> cases = {
        {"SELECT * FROM GARSONGRUP", "GARSONGRUP", "SIFRE", "GRUPADI", "Barmenler"},
        {"SELECT * FROM CARI", "CARI", "KARTNO", "CARIID", 41},
        {"SELECT * FROM MISAFIR", "MISAFIR", "KARTNO", "SOYAD", "Yılmaz"},
        {"SELECT * FROM REZKISI", "REZKISI", "MKARTNO", "KNO", 900},
        // A data set led by the card itself: the record key is left empty too.
        {"SELECT KARTNO,CARIID,UNVANI FROM CARI", "CARI", "KARTNO", "CARIID", 42},
    };
    db().eUserCode = "ADMIN (testhost)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        // LOG is emptied each round, so each case's three rows are counted on their own.
        sql("DELETE FROM [LOG]");
        // Two different values, so both the insert and the later change can be looked for in every
        // row.
        const QString first = QStringLiteral("4000111122223333");
        const QString second = QStringLiteral("5000999988887777");
        TDDSet set(&db());
        set.commandText = QString::fromLatin1(c.select);
        ASSERT_TRUE(set.open()) << set.lastError().toStdString();
        ASSERT_TRUE(set.append());
        set.setValue(QString::fromLatin1(c.keyName), c.key);
        set.setValue(QString::fromLatin1(c.secret), first);
        ASSERT_TRUE(set.post()) << set.lastError().toStdString();
        // Only the secret changes: still a change, written without it.
        ASSERT_TRUE(set.edit());
        set.setValue(QString::fromLatin1(c.secret), second);
        ASSERT_TRUE(set.post()) << set.lastError().toStdString();
        // The delete makes the third LOG row, after the EKLE and YENILE rows.
        ASSERT_TRUE(set.remove()) << set.lastError().toStdString();
        const StatementResult rows =
            sql("SELECT ISLEM,KAYITNO,DEGISIKLIK,ICERIK1 FROM [LOG] WHERE [TABLE]=? ORDER BY LOGID",
                {QString::fromLatin1(c.table)});
        ASSERT_EQ(rows.rows.size(), 3);
        for (int r = 0; r < rows.rows.size(); ++r) {
            // Columns 1 to 3 are KAYITNO, DEGISIKLIK and ICERIK1; column 0, the operation code, is
            // only shown on failure.
            for (int column = 1; column < 4; ++column) {
                const QString text = rows.value(r, column).toString();
                // The column name with a colon is looked for too, since DEGISIKLIK and ICERIK1
                // write "name:" ahead of a value.
                for (const QString& secret : {first, second, QString::fromLatin1(c.secret) + ':'})
                    EXPECT_FALSE(text.contains(secret))
                        << rows.value(r, 0).toString().toStdString() << ": " << text.toStdString();
            }
        }
        // The insert's ICERIK1 still holds the column set beside the secret, so the row is written
        // and not dropped; a key of 41 is looked for as "41".
        EXPECT_TRUE(rows.value(0, 3).toString().contains(c.key.toString()));
    }
}

TEST_P(TDDSetTest, CachedUpdatesApplyInOneCallAndAConflictKeepsTheCache) {
    addBranches();
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEKODU";
    // Posts collect in a cache and reach the database only through applyUpdates.
    set.cachedUpdates = true;
    ASSERT_TRUE(set.open());
    // The set opens on the first row in SUBEKODU order, 01, and setValue puts that row into edit.
    set.setValue("SUBEADI", "Birinci");
    ASSERT_TRUE(set.post());
    ASSERT_TRUE(set.append());
    set.setValue("SUBEKODU", "03");
    ASSERT_TRUE(set.post());
    ASSERT_TRUE(set.locate("SUBEKODU", "02"));
    ASSERT_TRUE(set.remove());
    // One change, one insert and one delete.
    EXPECT_EQ(set.pendingUpdates(), 3);
    // Nothing reached the database yet.
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU='01'"), "Merkez");
    ASSERT_TRUE(set.applyUpdates()) << set.lastError().toStdString();
    EXPECT_EQ(set.pendingUpdates(), 0);
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU='01'"), "Birinci");
    // 01 and 03 remain after 02 was deleted.
    EXPECT_EQ(CountRows("SUBELER", ""), 2);
    // The new row got its identity key once it was written.
    EXPECT_EQ(CountRows("SUBELER", "WHERE SUBEKODU='03' AND SUBEID IS NOT NULL"), 1);

    // Another terminal changes the row meanwhile: the apply fails, nothing is half written and
    // the cache keeps its changes.
    ASSERT_TRUE(set.locate("SUBEKODU", "01"));
    set.setValue("SUBEADI", "Bizim");
    ASSERT_TRUE(set.post());
    ASSERT_TRUE(set.locate("SUBEKODU", "03"));
    set.setValue("SUBEADI", "Üçüncü");
    ASSERT_TRUE(set.post());
    sql("UPDATE SUBELER SET SUBEADI='Onlarin' WHERE SUBEKODU='01'");
    EXPECT_FALSE(set.applyUpdates());
    EXPECT_TRUE(set.lastError().contains("başka bir terminalde"));
    // Both changes stay queued for a later apply.
    EXPECT_EQ(set.pendingUpdates(), 2);
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU='01'"), "Onlarin");
    // The change to 03 was not written either, so its name is still NULL, read here as '-'.
    EXPECT_EQ(SqlLookup("SELECT COALESCE(SUBEADI,'-') FROM SUBELER WHERE SUBEKODU='03'"), "-");
    // Drops the queued changes without writing them.
    set.cancelUpdates();
    EXPECT_EQ(set.pendingUpdates(), 0);
}

TEST_P(TDDSetTest, RefusedUpdateKindsAndTheGridModel) {
    addBranches();
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEKODU";
    // Only modifications are allowed, so append and remove fail and leave the row count as it was.
    set.eAllowedUpdateKinds = TDDSet::ukModify;
    ASSERT_TRUE(set.open());
    EXPECT_FALSE(set.append());
    EXPECT_FALSE(set.remove());
    EXPECT_EQ(set.recordCount(), 2);

    TDDSetModel model(&set);
    EXPECT_EQ(model.rowCount(), 2);
    // Three columns, since none were named: SUBEKODU second and SUBEADI third.
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "SUBEKODU");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "Sahil");
    // Without cached updates, an edit through the model is posted to the database at once.
    ASSERT_TRUE(model.setData(model.index(1, 2), "Liman"));
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU='02'"), "Liman");
    set.eAllowedUpdateKinds = 0;
    // The flags follow eAllowedUpdateKinds when asked, so clearing it makes the cells read only
    // without a reopen.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_P(TDDSetTest, BeforePostCanRefuseAndTheRowStaysInEdit) {
    addBranches();
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    // The hook gets the set and a place for the error text; returning false refuses the post.
    set.beforePost = [](TDDSet& s, QString* error) {
        if (s.field("SUBEADI").asString().isEmpty()) {
            *error = "Şube adı boş olamaz";
            return false;
        }
        return true;
    };
    ASSERT_TRUE(set.open());
    // The set opens on 01, and the empty name is what the hook refuses.
    set.setValue("SUBEADI", "");
    EXPECT_FALSE(set.post());
    EXPECT_EQ(set.lastError(), "Şube adı boş olamaz");
    // The refused row stays in edit with the value typed, so it can be fixed or cancelled.
    EXPECT_EQ(set.state(), TDDSet::State::Edit);
    set.cancel();
    // cancel brings back the value read from the database.
    EXPECT_EQ(set.field("SUBEADI").asString(), "Merkez");
}

POS_DB_TEST_SUITE(TDDSetTest);

} // namespace
} // namespace pos::test
