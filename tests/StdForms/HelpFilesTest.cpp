/*
 * Checks the help file helpers: for a screen, the help text and the user's notes live in
 * Help/<screen> and Help/<screen>Ek under the program folder. Reading creates the folder when it
 * is missing, and a failed write returns false with a message.
 */
#include "StdForms/HelpFiles.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(HelpFilesTest, TextAndNotesLiveInTheHelpFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramFolder::set(dir.path());
    EXPECT_FALSE(QDir(dir.path() + "/Help").exists());
    // Reading a missing text gives an empty string and creates the Help folder as a side effect.
    EXPECT_TRUE(ReadHelpText("FKonfig").isEmpty());
    EXPECT_TRUE(QDir(dir.path() + "/Help").exists()) << "made when missing";
    EXPECT_EQ(HelpTextFile("FKonfig"), ProgramFolder::path() + "Help/FKonfig");
    EXPECT_EQ(HelpNotesFile("FKonfig"), ProgramFolder::path() + "Help/FKonfigEk");

    QString error;
    ASSERT_TRUE(WriteHelpText("FKonfig", "Ayarların listesi.\nİkinci satır", &error));
    ASSERT_TRUE(WriteHelpNotes("FKonfig", "Şef: fiyatlar cuma değişir", &error));
    EXPECT_EQ(ReadHelpText("FKonfig"), "Ayarların listesi.\nİkinci satır");
    EXPECT_EQ(ReadHelpNotes("FKonfig"), "Şef: fiyatlar cuma değişir");
    // A screen with no notes file reads as empty.
    EXPECT_TRUE(ReadHelpNotes("FBaska").isEmpty());

    // A folder in the way of the file: told, not crashed.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Help/FYerTutucuEk"));
    // A directory with the notes file's own name makes the write fail with this message.
    EXPECT_FALSE(WriteHelpNotes("FYerTutucu", "x", &error));
    EXPECT_TRUE(error.contains("Yardım dosyası yazılamadı")) << error.toStdString();
}

} // namespace
} // namespace pos::test
