/*
 * Tests how a screen's grid column layouts are kept. StoreScreenLayouts writes the visual order,
 * widths and hidden flags of named headers into a .tnm file in the program folder.
 * RestoreScreenLayouts puts them back into a fresh grid, and ForgetScreenLayouts deletes the file.
 * The file sits under a per-user folder unless a parameter makes layouts shared. Storing may first
 * ask for the system password.
 */
#include "StdForms/ColumnLayouts.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "tests/support/TestProgram.h"

#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace pos::test {
namespace {

class ColumnLayoutsTest : public DbTest {
protected:
    // The login user code becomes part of the layout file's folder, so switching users switches
    // files.
    void AfterStart() override {
        model_.setHorizontalHeaderLabels({"KODU", "ADI", "FIYAT", "TARIH"});
        LoginContext::current().UserCode = "AYSE";
        LoginContext::current().Level = 5;
    }
    // A grid as a user left it: ADI first, FIYAT wide, TARIH hidden.
    void arrange(QTableView& grid) {
        QHeaderView* header = grid.horizontalHeader();
        // Moves ADI (logical 1) to the front, widens FIYAT (logical 2) to 173 and hides TARIH
        // (logical 3).
        header->moveSection(header->visualIndex(1), 0);
        header->resizeSection(2, 173);
        header->setSectionHidden(3, true);
    }
    // Lists header titles in visual order by mapping each visual position back to its logical
    // section.
    static QStringList order(const QHeaderView& header) {
        QStringList names;
        for (int visual = 0; visual < header.count(); ++visual)
            names << header.model()
                         ->headerData(header.logicalIndex(visual), Qt::Horizontal)
                         .toString();
        return names;
    }
    QStandardItemModel model_;
};

TEST_P(ColumnLayoutsTest, AStoredLayoutComesBackInAFreshGrid) {
    QTableView before;
    before.setModel(&model_);
    arrange(before);
    ASSERT_TRUE(StoreScreenLayouts("FDeneme", {{"DBG", before.horizontalHeader()}}));
    const QString file = ColumnLayoutFile("FDeneme");
    // Per-user path: Tnm/<user>/<screen>2.tnm.
    EXPECT_EQ(file, ProgramFolder::path() + "Tnm/AYSE/FDeneme2.tnm");
    // All four columns are stored, the hidden TARIH included.
    EXPECT_EQ(ReadColumnLayout(file, "DBG").columns.size(), 4);

    QTableView after;
    after.setModel(&model_);
    ASSERT_TRUE(RestoreScreenLayouts("FDeneme", {{"DBG", after.horizontalHeader()}}));
    const QHeaderView& header = *after.horizontalHeader();
    EXPECT_EQ(order(header), (QStringList{"ADI", "KODU", "FIYAT", "TARIH"}));
    EXPECT_EQ(header.sectionSize(2), 173);
    EXPECT_TRUE(header.isSectionHidden(3));
    EXPECT_FALSE(header.isSectionHidden(0));

    // Another user keeps his own layouts; "Kolon Tasarımını Orjinale Çevir" drops them.
    LoginContext::current().UserCode = "MEHMET";
    QTableView other;
    other.setModel(&model_);
    // MEHMET has no file of his own, so the restore reports false and the grid keeps the model's
    // order.
    EXPECT_FALSE(RestoreScreenLayouts("FDeneme", {{"DBG", other.horizontalHeader()}}));
    EXPECT_EQ(order(*other.horizontalHeader()), (QStringList{"KODU", "ADI", "FIYAT", "TARIH"}));
    LoginContext::current().UserCode = "AYSE";
    EXPECT_TRUE(ForgetScreenLayouts("FDeneme"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_P(ColumnLayoutsTest, SharedLayoutsAndAColumnTheFileDoesNotKnow) {
    // With this parameter at "0" the file moves up to Tnm/ itself, shared by all users.
    WriteParam("Formlar", "Kolon Dizaynlari Kullaniciya Gore Degissin", "0");
    EXPECT_EQ(ColumnLayoutFile("FDeneme"), ProgramFolder::path() + "Tnm/FDeneme2.tnm");
    QString error;
    ColumnLayout stored;
    // The file knows only FIYAT then KODU; restoring puts them first and leaves ADI and TARIH
    // after them in model order. The extra DBD entry in the file and the requested RDBD with a
    // null header do not make the restore fail.
    stored.columns = {{"FIYAT", 0, 90, false}, {"KODU", 1, 60, false}};
    ASSERT_TRUE(WriteColumnLayouts(ColumnLayoutFile("FDeneme"),
                                   {{"DBG", stored}, {"DBD", ColumnLayout{}}}, &error));
    QTableView grid;
    grid.setModel(&model_);
    ASSERT_TRUE(
        RestoreScreenLayouts("FDeneme", {{"DBG", grid.horizontalHeader()}, {"RDBD", nullptr}}));
    EXPECT_EQ(order(*grid.horizontalHeader()), (QStringList{"FIYAT", "KODU", "ADI", "TARIH"}));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(2), 90);
}

TEST_P(ColumnLayoutsTest, StoringAsksTheSystemPasswordWhenTheSettingsSaySo) {
    // Saving needs the system password here: at level 1 a cancelled prompt gives "Yetkiniz Yok"
    // and no file, and the right password lets the file be written.
    WriteParam("Genel", "Form Tasarımını Kaydet Şifreli", "1");
    StoreSystemPassword("2468");
    LoginContext::current().Level = 1;
    QTableView grid;
    grid.setModel(&model_);
    Responder().expectText("", std::nullopt);
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    EXPECT_FALSE(StoreScreenLayouts("FDeneme", {{"DBG", grid.horizontalHeader()}}));
    EXPECT_FALSE(QFile::exists(ColumnLayoutFile("FDeneme")));
    Responder().expectText("", QStringLiteral("2468"));
    EXPECT_TRUE(StoreScreenLayouts("FDeneme", {{"DBG", grid.horizontalHeader()}}));
    EXPECT_TRUE(QFile::exists(ColumnLayoutFile("FDeneme")));
}

POS_DB_TEST_SUITE(ColumnLayoutsTest);

} // namespace
} // namespace pos::test
