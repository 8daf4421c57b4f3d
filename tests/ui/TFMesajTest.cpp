/*
 * Tests the TFMesaj message window, reached through QtDialogService::message and TFMesaj::run.
 * Both block while the window is modal, so clickWhenShown queues a zero-delay timer first. The
 * timer fires inside the window's event loop, records what is shown and clicks a button. The
 * checks cover the result for each button, when the Hayır button is visible, the height rule in
 * heightFor, and a translation editor's double-click correcting the shown text.
 */
#include "ui/TFMesaj.h"
#include "core/LoginContext.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"
#include "ui/QtDialogService.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace pos::test {
namespace {

// Filled by the timer callback; found stays false when no TFMesaj is the active modal widget.
struct SeenWindow {
    bool found = false;
    QString caption;
    QString message;
    bool noVisible = false;
    int height = 0;
};

// Waits for the message window to come up, records what it shows and clicks a button.
void clickWhenShown(const char* button, SeenWindow* seen,
                    std::function<void(TFMesaj*)> before = nullptr) {
    // A zero-delay timer fires only once an event loop runs, here the modal loop of the message
    // call that follows; seen must outlive that call.
    QTimer::singleShot(0, [=] {
        auto* window = qobject_cast<TFMesaj*>(QApplication::activeModalWidget());
        if (!window)
            return; // the test fails on `found`; the window would wait for ever otherwise
        seen->found = true;
        seen->caption = window->windowTitle();
        seen->message = textOf(window, QStringLiteral("LblMesaj"));
        // Records whether the No button shows, which depends on the message kind.
        seen->noVisible = widget<QPushButton>(window, QStringLiteral("BtnHayir"))->isVisible();
        seen->height = window->height();
        // Lets a test act on the open window, e.g. double-click the text, before the button is
        // clicked.
        if (before)
            before(window);
        tap(window, QString::fromLatin1(button));
    });
}

TEST(TFMesajTest, ConfirmReturnsTheButtonThatWasClicked) {
    // Confirm shows Hayır and returns the clicked button; Info hides Hayır and Evet returns true.
    const struct {
        MessageKind kind;
        const char* button;
        bool result;
        bool noVisible;
    } cases[] = {
        {MessageKind::Confirm, "BtnEvet", true, true},
        {MessageKind::Confirm, "BtnHayir", false, true},
        {MessageKind::Info, "BtnEvet", true, false},
    };
    QtDialogService service;
    for (const auto& c : cases) {
        SeenWindow seen;
        // Closes any modal after 5 seconds, so a broken button fails the test instead of hanging
        // it.
        QTimer guard;
        guard.setSingleShot(true);
        // Closes a window that did not react, so a broken button fails instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(5000);
        clickWhenShown(c.button, &seen);
        const bool result = service.message(c.kind, QStringLiteral("Masa kapatılsın mı?"));
        ASSERT_TRUE(seen.found) << c.button;
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(seen.noVisible, c.noVisible) << c.button;
        EXPECT_EQ(seen.caption, QStringLiteral("Mirad Hotel Management Software"));
        EXPECT_EQ(seen.message, QStringLiteral("Masa kapatılsın mı?"));
    }
}

TEST(TFMesajTest, GrowsThirtyPixelsForEveryFullFiftyCharacters) {
    const struct {
        int length;
        int extra;
    } cases[] = {{10, 0}, {49, 0}, {50, 30}, {120, 60}, {150, 90}};
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        EXPECT_EQ(TFMesaj::heightFor(text), TFMesaj::kDesignedHeight + c.extra) << c.length;
    }
    // The shown window has that height.
    QtDialogService service;
    SeenWindow seen;
    clickWhenShown("BtnEvet", &seen);
    // Builds exactly 120 characters of real words, so the shown window should be 60 pixels taller
    // than designed.
    QString words;
    while (words.size() < 120)
        words += QStringLiteral("Kayıt ");
    words = words.left(120);
    service.message(MessageKind::Info, words);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.height, TFMesaj::kDesignedHeight + 60);
}

class TFMesajDbTest : public DbTest {};

TEST_P(TFMesajDbTest, DoubleClickLetsAnEditorCorrectTheTranslation) {
    // An English-speaking user at level 7 is allowed to correct translations.
    LoginContext::current().Language = QStringLiteral("en");
    LoginContext::current().Level = 7;
    // The dictionary key is the Turkish text, and its English translation is "Saved"; the
    // Responder answers the translation prompt with "Stored".
    const int id = DictionaryEntry({}, {}, DictionaryKey(QStringLiteral("Kaydedildi")));
    ASSERT_TRUE(StoreTranslation(id, QStringLiteral("en"), QStringLiteral("Saved")));
    Responder().expectText(QStringLiteral("Please Enter en Translation :"),
                           QStringLiteral("Stored"));
    SeenWindow seen;
    QString afterDoubleClick;
    clickWhenShown("BtnEvet", &seen, [&](TFMesaj* window) {
        doubleClick(window, QStringLiteral("LblMesaj"));
        afterDoubleClick = textOf(window, QStringLiteral("LblMesaj"));
    });
    // run gets the shown text and the dictionary key; the double-click replaces the label text and
    // stores the new translation.
    EXPECT_TRUE(TFMesaj::run(QStringLiteral("Saved"), QStringLiteral("Kaydedildi"), false));
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.message, QStringLiteral("Saved"));
    EXPECT_EQ(afterDoubleClick, QStringLiteral("Stored"));
    EXPECT_EQ(StoredTranslation(id, QStringLiteral("en")).value_or(QString()),
              QStringLiteral("Stored"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(TFMesajDbTest);

} // namespace
} // namespace pos::test
