/*
 * Routes every message, question and window of the program to one replaceable service, with a
 * layer in front that enforces the hold on modal windows. Callers use the Show/Confirm helpers.
 * These record the untranslated text as the current source text, translate it and call instance(),
 * the HoldingDialogService. That object forwards to the installed service unless a hold is open on
 * the calling thread. During a hold, plain messages are queued in the thread-local ModalHold and
 * shown once the outermost ReleaseModalWindows brings the depth to zero; questions and windows are
 * refused with their negative answer and reported.
 */
#include "platform/DialogService.h"

#include <QDebug>
#include <QList>
#include <QMetaObject>

namespace pos {
namespace {

// Used until a real service is installed (start-up before the UI exists, command-line tools):
// it writes to the log and answers "no".
class LoggingDialogService : public DialogService {
public:
    // Logs the kind and text and answers false, so Confirm and AskYesNo read as "no" before any
    // real service is installed.
    bool message(MessageKind kind, const QString& text) override {
        qWarning().noquote() << messageKindName(kind) << ":" << text;
        return false;
    }
    void status(int, const QString& text) override { qInfo().noquote() << text; }
    std::optional<QString> askText(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    std::optional<QStringList> pickFromList(const QString&, const QStringList&,
                                            const QStringList&) override {
        return std::nullopt;
    }
    // Answers 2, the cancel result, without showing anything.
    int bigMessage(const QString& text, bool, int, const QString&) override {
        qWarning().noquote() << "Big :" << text;
        return 2;
    }
    // Every window gets result 0 here, the value a QDialog reports when rejected.
    int execModal(QObject*) override { return 0; }
};

// A function-local static, built on first use, so the one source text is shared by all threads and
// does not depend on static initialisation order.
QString& sourceTextOfMessage() {
    static QString text;
    return text;
}

// Keeps the source text for the window while it is shown; nested messages restore it.
class MessageSourceScope {
public:
    // The previous source text is saved before it is replaced. A message raised while another is
    // showing sees its own text, and the outer one gets its text back when the inner scope ends.
    explicit MessageSourceScope(const QString& text) : saved_(sourceTextOfMessage()) {
        sourceTextOfMessage() = text;
    }
    ~MessageSourceScope() { sourceTextOfMessage() = saved_; }

private:
    QString saved_;
};

// The scope opens before translation, so MessageSourceText gives the caller's untranslated text
// for the whole call, including while the service shows the window.
bool showMessage(MessageKind kind, const QString& text) {
    MessageSourceScope scope(text);
    return DialogService::instance().message(kind, TranslatedMessage(text));
}

// Starts as the logging service, so calls before install still get a defined answer. install
// replaces the pointer in place, and the holding layer forwards to whatever it holds at call time.
std::unique_ptr<DialogService>& installedService() {
    static std::unique_ptr<DialogService> service = std::make_unique<LoggingDialogService>();
    return service;
}

// A message kept during a hold, with the text its caller wrote (for the translation window).
struct KeptMessage {
    // big selects bigMessage on replay; fontSize and colour are used only in that case.
    bool big = false;
    MessageKind kind = MessageKind::Info;
    QString text;
    QString source;
    int fontSize = 0;
    QString colour;
};

// depth counts nested HoldModalWindows calls; kept queues the held messages in call order.
struct ModalHold {
    int depth = 0;
    QList<KeptMessage> kept;
};

ModalHold& modalHold() {
    // thread_local, so a hold opened on one thread does not stop windows asked for on another
    // thread.
    thread_local ModalHold hold;
    return hold;
}

// Reports the refusal to the log and, when one is set, to ModalRefusedHandler. Each caller returns
// its negative answer itself.
void refuseWhileHeld(const QString& what) {
    const QString text = QStringLiteral("Veritabanı işlemi sürerken pencere açılamaz: ") + what;
    qWarning().noquote() << text;
    if (const auto& handler = ModalRefusedHandler())
        handler(text);
}

// Forwards to the installed service; during a hold keeps messages and refuses questions.
class HoldingDialogService : public DialogService {
public:
    bool message(MessageKind kind, const QString& text) override {
        if (!ModalWindowsHeld())
            return installedService()->message(kind, text);
        // Confirm and YesNo need an answer from a person, so they cannot wait for the hold to end;
        // they are refused and read as "no".
        if (kind == MessageKind::Confirm || kind == MessageKind::YesNo) {
            refuseWhileHeld(text);
            return false;
        }
        // Captures MessageSourceText now, while the showMessage scope still holds the caller's
        // text, so the replay can restore it. Returns true, as a dismissed message would.
        modalHold().kept << KeptMessage{false, kind, text, MessageSourceText(), 0, {}};
        return true;
    }
    // Status text is not modal, so it passes through even during a hold.
    void status(int panel, const QString& text) override {
        installedService()->status(panel, text);
    }
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value, bool masked) override {
        if (!ModalWindowsHeld())
            return installedService()->askText(caption, prompt, value, masked);
        refuseWhileHeld(caption + QStringLiteral(": ") + prompt);
        return std::nullopt;
    }
    std::optional<QStringList> pickFromList(const QString& caption, const QStringList& items,
                                            const QStringList& checked) override {
        if (!ModalWindowsHeld())
            return installedService()->pickFromList(caption, items, checked);
        refuseWhileHeld(caption);
        return std::nullopt;
    }
    int bigMessage(const QString& text, bool showCancel, int fontSize,
                   const QString& colour) override {
        if (!ModalWindowsHeld())
            return installedService()->bigMessage(text, showCancel, fontSize, colour);
        // With a cancel button the result matters, so the call is refused with 2. Without one the
        // only possible result is 1, which is returned at once while the message is kept for
        // later.
        if (showCancel) {
            refuseWhileHeld(text);
            return 2;
        }
        modalHold().kept << KeptMessage{
            true, MessageKind::Big, text, MessageSourceText(), fontSize, colour};
        return 1;
    }
    int execModal(QObject* dialog) override {
        if (!ModalWindowsHeld())
            return installedService()->execModal(dialog);
        // The refusal names the dialog by object name and class, or "?" for a null pointer.
        refuseWhileHeld(dialog ? dialog->objectName() + QStringLiteral(" ") +
                                     QString::fromLatin1(dialog->metaObject()->className())
                               : QStringLiteral("?"));
        return 0;
    }
};

// Replays from the front, in order, restoring each kept source text. The depth check inside the
// loop stops the replay if a shown message opens a new hold on this thread; the rest then wait for
// that hold's release.
void showKeptMessages() {
    while (!modalHold().kept.isEmpty() && !ModalWindowsHeld()) {
        const KeptMessage m = modalHold().kept.takeFirst();
        MessageSourceScope scope(m.source);
        if (m.big)
            installedService()->bigMessage(m.text, false, m.fontSize, m.colour);
        else
            installedService()->message(m.kind, m.text);
    }
}

} // namespace

const char* messageKindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Info:
        return "Info";
    case MessageKind::Confirm:
        return "Confirm";
    case MessageKind::Warning:
        return "Warning";
    case MessageKind::Error:
        return "Error";
    case MessageKind::YesNo:
        return "YesNo";
    case MessageKind::Plain:
        return "Plain";
    case MessageKind::Big:
        return "Big";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// Callers always get the holding layer. It keeps no state of its own, so one static object serves
// all.
DialogService& DialogService::instance() {
    static HoldingDialogService holding;
    return holding;
}

DialogService& DialogService::installed() {
    return *installedService();
}

// A null pointer restores the logging service. Messages kept on the calling thread are dropped
// along with the service they were meant for.
void DialogService::install(std::unique_ptr<DialogService> service) {
    installedService() = service ? std::move(service) : std::make_unique<LoggingDialogService>();
    modalHold().kept.clear();
}

void HoldModalWindows() {
    ++modalHold().depth;
}

// A release at depth 0 is ignored. Only the release that takes the depth from 1 to 0 shows the
// kept messages.
void ReleaseModalWindows() {
    ModalHold& hold = modalHold();
    if (hold.depth > 0 && --hold.depth == 0)
        showKeptMessages();
}

bool ModalWindowsHeld() {
    return modalHold().depth > 0;
}

std::function<void(const QString&)>& ModalRefusedHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

// Without an installed translator the text comes back unchanged.
QString TranslatedMessage(const QString& text) {
    const auto& translator = MessageTranslator();
    return translator ? translator(text) : text;
}

std::function<QString(const QString&)>& MessageTranslator() {
    static std::function<QString(const QString&)> translator;
    return translator;
}

std::function<bool()>& MessageTranslationOn() {
    static std::function<bool()> on;
    return on;
}

QString MessageSourceText() {
    return sourceTextOfMessage();
}

void ShowInfo(const QString& text) {
    showMessage(MessageKind::Info, text);
}
bool Confirm(const QString& text) {
    return showMessage(MessageKind::Confirm, text);
}
void ShowWarning(const QString& text) {
    showMessage(MessageKind::Warning, text);
}
void ShowError(const QString& text) {
    showMessage(MessageKind::Error, text);
}
bool AskYesNo(const QString& text) {
    return showMessage(MessageKind::YesNo, text);
}
void ShowPlainMessage(const QString& text) {
    showMessage(MessageKind::Plain, text);
}
// Uses the same source scope as showMessage, but forwards the cancel choice, size and colour to
// bigMessage.
int ShowBigMessage(const QString& text, bool showCancel, int fontSize, const QString& colour) {
    MessageSourceScope scope(text);
    return DialogService::instance().bigMessage(TranslatedMessage(text), showCancel, fontSize,
                                                colour);
}

// When translation is on, panel 0 gets empty text, which clears it; other panels, or translation
// off or unset, get the text as given.
void ShowStatus(const QString& text, int panel) {
    const auto& translationOn = MessageTranslationOn();
    // Untranslated Turkish texts must not reach the first panel of a foreign-language user.
    if (panel == 0 && translationOn && translationOn())
        DialogService::instance().status(panel, QString());
    else
        DialogService::instance().status(panel, text);
}

} // namespace pos
