/*
 * Checks how ProgramFolder::fileInside turns a file name from the settings into a path under the
 * program folder. Accepted names are trimmed, backslashes become slashes, "." parts are dropped,
 * and the optional base folder is put in front. Any "..", absolute path, drive-letter name, UNC
 * share or blank name is refused with an empty result and a reason that names the trimmed input.
 * An accepted name leaves the caller's error text untouched.
 */
#include "core/ProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(ProgramFolderTest, NamesFromSettingsStayInsideTheProgramFolder) {
    QTemporaryDir dir;
    ProgramFolder::set(dir.path());
    const QString root = ProgramFolder::path();
    const QString up = QStringLiteral("\"..\" ile program klasörünün dışına çıkılamaz");
    const QString absolute = QStringLiteral("tam yol verilemez");
    const struct {
        QString name;
        QString base;
        QString inside; // the full path, or empty when refused
        QString reason;
    } cases[] = {
        {"ADISYON.RPF", "Tsr", root + "Tsr/ADISYON.RPF", {}},
        {"RPRTSRKASA\\Liste.FR3", {}, root + "RPRTSRKASA/Liste.FR3", {}},
        {"  alt/./rapor.Txt ", "Text/", root + "Text/alt/rapor.Txt", {}},
        {"RPR_en", {}, root + "RPR_en", {}},
        {"../Database.Ini", "Tsr", {}, up},
        {"alt/../../x.pdf", {}, {}, up},
        {"..\\..\\x.bin", {}, {}, up},
        {"..", {}, {}, up},
        {"/etc/passwd", {}, {}, absolute},
        {root + "Tsr/ADISYON.RPF", {}, {}, absolute},
        {"C:\\POS\\Tsr\\ADISYON.RPF", {}, {}, absolute},
        {"c:rapor.txt", {}, {}, absolute},
        {"\\\\sunucu\\paylasim\\x.txt", {}, {}, absolute},
        {"   ", {}, {}, "dosya adı boş"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The error text is filled beforehand so the test can tell an untouched error from one
        // that was overwritten.
        QString error = QStringLiteral("önceki");
        const QString got = ProgramFolder::fileInside(c.name, &error, c.base);
        EXPECT_EQ(got, c.inside);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(error, QStringLiteral("önceki")) << "untouched when accepted";
        } else {
            EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
            EXPECT_TRUE(error.contains(c.name.trimmed())) << "names what was refused";
        }
    }
    // Without a place for the reason the answer alone tells.
    EXPECT_TRUE(ProgramFolder::fileInside(QStringLiteral("../x"), nullptr).isEmpty());
}

} // namespace
} // namespace pos::test
