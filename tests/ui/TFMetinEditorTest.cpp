/*
 * Tests TFMetinEditor::edit, which opens a text file from the program folder in a modal window
 * whose plain-text field is named Metin. BtnKaydet writes the edited text back, BtnVazgec leaves
 * the file as it was, and a path outside the program folder is refused with an error before any
 * window opens. The fixture helpers read and write the file as UTF-8.
 */
#include "ui/TFMetinEditor.h"
#include "core/ProgramFolder.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QFile>
#include <QPlainTextEdit>

namespace pos::test {
namespace {

class TFMetinEditorTest : public DbTest {
protected:
    // Returns an empty string when the file cannot be opened.
    QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void write(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

TEST_P(TFMetinEditorTest, SavesWithKaydetAndLeavesTheFileWithVazgec) {
    // The folder returned is joined directly to the file name.
    const QString path = ProgramFolder::ensureFolder("Tsr") + "DENEME.RPF";
    write(path, "Masa : [MASANO]\n");
    const struct {
        const char* button;
        const char* expected;
    } cases[] = {{"BtnVazgec", "Masa : [MASANO]\n"},
                 {"BtnKaydet", "Masa : [MASANO]\nİyi Günler Dileriz\n"}};
    // Vazgec runs first, so the Kaydet case starts from the same unchanged file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Responder().expectModal("pos::TFMetinEditor", [&c](QObject* window) {
            auto* text = widget<QPlainTextEdit>(window, "Metin");
            if (!text)
                return 0;
            EXPECT_EQ(text->toPlainText(), "Masa : [MASANO]\n");
            text->moveCursor(QTextCursor::End);
            text->insertPlainText(QStringLiteral("İyi Günler Dileriz\n"));
            SaveScreenshot(qobject_cast<QWidget*>(window), "editor-template");
            tap(window, c.button);
            return result(window);
        });
        // edit returns true in both cases, saved or not.
        EXPECT_TRUE(TFMetinEditor::edit(path));
        EXPECT_EQ(read(path), QString::fromUtf8(c.expected));
    }
}

TEST_P(TFMetinEditorTest, AFileOutsideTheProgramFolderIsNotOpened) {
    Responder().expectMessage(MessageKind::Error, "program klasörünün dışında");
    EXPECT_FALSE(TFMetinEditor::edit("/etc/hostname"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(TFMetinEditorTest);

} // namespace
} // namespace pos::test
