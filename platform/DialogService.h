#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pos {

enum class MessageKind {
    Info,    // message window, "&Evet" only
    Confirm, // message window, "&Evet" / "&Hayır"
    Warning, // system message box with a warning icon
    Error,   // system message box with an error icon
    YesNo,   // system message box, Yes / No
    Plain,   // plain system message box
    Big,     // the large message of the POS screens
};

const char* messageKindName(MessageKind kind);

// Every modal interaction with a person goes through the installed service: the program shows
// real windows, tests install a scripted responder.
class DialogService {
public:
    virtual ~DialogService() = default;

    // Returns true for "yes" on the asking kinds, true for the others once dismissed.
    virtual bool message(MessageKind kind, const QString& text) = 0;
    // Non-modal status line text (panel 0 is the first panel of the status bar).
    virtual void status(int panel, const QString& text) = 0;
    // A text or password box; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           const QString& value, bool masked) = 0;
    // A check-list dialog; nullopt when cancelled.
    virtual std::optional<QStringList>
    pickFromList(const QString& caption, const QStringList& items, const QStringList& checked) = 0;
    // The large message of the POS screens: one big label in the given size and colour, "&Tamam"
    // (result 1) and, when asked, "&Vazgeç" (result 2).
    virtual int bigMessage(const QString& text, bool showCancel, int fontSize,
                           const QString& colour) = 0;
    // Shows a window (a QDialog) modally and returns its result code.
    virtual int execModal(QObject* dialog) = 0;

    // The installed service, behind the hold below.
    static DialogService& instance();
    // The installed service itself (tests and benchmarks reach their responder through it).
    static DialogService& installed();
    // Takes ownership; null restores the service that records and refuses (no windows at all).
    static void install(std::unique_ptr<DialogService> service);
};

// While a database unit of work is open on this thread no window may wait for a person: the
// unit would hold its locks (and other terminals) until someone answers. Messages are kept and
// shown, in order, once the outermost hold has ended; questions and windows are refused (their
// "no" answer) and reported to the handler below. Holds nest.
void HoldModalWindows();
void ReleaseModalWindows();
bool ModalWindowsHeld();
// Told of every window refused during a hold (the program logs it; tests fail).
std::function<void(const QString& what)>& ModalRefusedHandler();

// Installed by the user interface: the text in the login language. The helpers below pass
// their texts through it, so code below the user interface never translates by itself.
std::function<QString(const QString&)>& MessageTranslator();
// Installed with the translator: true when the login language is not Turkish. Untranslated
// Turkish texts then stay out of the first status panel.
std::function<bool()>& MessageTranslationOn();
// The text in the login language through the installed translator (itself without one), for
// captions and prompts of windows below the user interface.
QString TranslatedMessage(const QString& text);
// The text of the message being shown, as its caller wrote it (empty outside a message), so
// that a message window can offer its translation for correction.
QString MessageSourceText();

// The shared message helpers of the whole system.
void ShowInfo(const QString& text);
bool Confirm(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
bool AskYesNo(const QString& text);
void ShowPlainMessage(const QString& text);
void ShowStatus(const QString& text, int panel = 0);
// The large POS message; fontSize 0 means 10. Returns 1 for "&Tamam", 2 for "&Vazgeç".
int ShowBigMessage(const QString& text, bool showCancel = false, int fontSize = 20,
                   const QString& colour = QStringLiteral("red"));

} // namespace pos
