/*
 * Loads an INI file written by hand, with leading bytes before a comment, CRLF line ends and
 * blanks around '=', then edits it and saves it. Section and key lookups ignore case, but saved
 * keys keep their original spelling. Keys and sections that are new go at the end of their section
 * and of the file. The rewritten file uses LF line ends, keeps comments and blank lines, drops the
 * leading bytes and trims blanks around '='. After save(true), neither group nor others can read
 * the file.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos {
namespace {

TEST(IniFileTest, KeysStayAsPeopleWroteThemAndCommentsSurviveARewrite) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Database.Ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF; kasa 1\r\n[Database]\r\nSQL Server 2000=0\r\n\r\n"
               "[Otel]\r\nProgram Tarihi Gece Raporu Alınca Değişsin = 1\r\n");
    file.close();
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("database", "sql server 2000"), "0");
    EXPECT_EQ(ini.value("Otel", "Program Tarihi Gece Raporu Alınca Değişsin"), "1");
    // "Program Tarihi" is a prefix of an existing key but becomes a separate key of its own.
    ini.setValue("Otel", "Program Tarihi", "46369");
    // A newline inside a value is saved as a blank, so the value cannot add a line of its own to
    // the section.
    ini.setValue("Listeden Çıktı", "Tür (0:Ekran 9:Yazici)", "9\nSQL Server 2000=1");
    ini.setValue("Database", "SQL Server 2000", "1");
    ASSERT_TRUE(ini.save(true));

    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(back.readAll());
    EXPECT_EQ(text, "; kasa 1\n[Database]\nSQL Server 2000=1\n\n[Otel]\n"
                    "Program Tarihi Gece Raporu Alınca Değişsin=1\nProgram Tarihi=46369\n\n"
                    "[Listeden Çıktı]\nTür (0:Ekran 9:Yazici)=9 SQL Server 2000=1\n");
    IniFile again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.keys("Database"), QStringList{"SQL Server 2000"});
    // After save(true), only the owner's read bits may remain.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

} // namespace
} // namespace pos
