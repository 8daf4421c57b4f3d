/*
 * Tests HelpSession, which holds one screen's help text and notes for editing. The text changes
 * only after makeTextWritable. save asks for confirmation before writing both files. close asks
 * before writing notes that have changed, and its result says whether the window may close.
 */
#include "StdForms/HelpSession.h"
#include "StdForms/HelpFiles.h"
#include "core/ProgramFolder.h"
#include "tests/support/TestProgram.h"

#include <QFile>
#include <QTemporaryDir>

namespace pos::test {
namespace {

class HelpSessionTest : public ::testing::Test {
protected:
    // Each test gets a fresh program folder with "Ayarlar" as FKonfig's text and "Not 1" as its
    // notes.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ProgramFolder::set(dir_.path());
        QString error;
        ASSERT_TRUE(WriteHelpText("FKonfig", "Ayarlar", &error));
        ASSERT_TRUE(WriteHelpNotes("FKonfig", "Not 1", &error));
    }
    QTemporaryDir dir_;
};

TEST_F(HelpSessionTest, TheTextChangesOnlyOnceMadeWritableAndIsSavedAfterTheQuestion) {
    HelpSession help("FKonfig");
    EXPECT_EQ(help.text(), "Ayarlar");
    EXPECT_EQ(help.notes(), "Not 1");
    // Before makeTextWritable, setText returns false and the text stays as it was.
    EXPECT_FALSE(help.setText("Yeni"));
    EXPECT_EQ(help.text(), "Ayarlar");
    help.makeTextWritable();
    EXPECT_TRUE(help.setText("Yeni metin"));
    help.setNotes("Not 2");
    Responder().expectMessage(MessageKind::Confirm, "Değişiklikler Kaydedilecektir", false);
    // Answering No to the save question writes nothing, so the file keeps the old text.
    EXPECT_FALSE(help.save());
    EXPECT_EQ(ReadHelpText("FKonfig"), "Ayarlar");
    Responder().expectMessage(MessageKind::Confirm, "Değişiklikler Kaydedilecektir", true);
    EXPECT_TRUE(help.save());
    EXPECT_EQ(ReadHelpText("FKonfig"), "Yeni metin");
    EXPECT_EQ(ReadHelpNotes("FKonfig"), "Not 2");
    // No Confirm is expected here, because notes already saved leave nothing to ask about.
    EXPECT_TRUE(help.close()) << "saved notes close without a question";
}

TEST_F(HelpSessionTest, ChangedNotesAskBeforeTheWindowCloses) {
    HelpSession help("FKonfig");
    help.setNotes("Cuma fiyatları");
    // Unsaved notes make close ask first; Yes writes the notes and lets the window close.
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Notlarında", false);
    EXPECT_FALSE(help.close()) << "No keeps the window open";
    EXPECT_EQ(ReadHelpNotes("FKonfig"), "Not 1");
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Notlarında", true);
    EXPECT_TRUE(help.close());
    EXPECT_EQ(ReadHelpNotes("FKonfig"), "Cuma fiyatları");
    // A screen without help yet: empty, and closing writes its (empty) notes file.
    HelpSession fresh("FYeni");
    EXPECT_TRUE(fresh.text().isEmpty());
    EXPECT_TRUE(fresh.close());
    EXPECT_TRUE(QFile::exists(HelpNotesFile("FYeni")));
}

} // namespace
} // namespace pos::test
