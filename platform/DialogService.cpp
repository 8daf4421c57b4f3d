#include "platform/DialogService.h"

#include <QDebug>

namespace pos {
namespace {

// Used until a real service is installed (start-up before the UI exists, command-line tools):
// it writes to the log and answers "no".
class LoggingDialogService : public DialogService {
public:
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
    int bigMessage(const QString& text, bool, int, const QString&) override {
        qWarning().noquote() << "Big :" << text;
        return 2;
    }
    int execModal(QObject*) override { return 0; }
};

QString& sourceTextOfMessage() {
    static QString text;
    return text;
}

// Keeps the source text for the window while it is shown; nested messages restore it.
class MessageSourceScope {
public:
    explicit MessageSourceScope(const QString& text) : saved_(sourceTextOfMessage()) {
        sourceTextOfMessage() = text;
    }
    ~MessageSourceScope() { sourceTextOfMessage() = saved_; }

private:
    QString saved_;
};

QString translatedMessage(const QString& text) {
    const auto& translator = MessageTranslator();
    return translator ? translator(text) : text;
}

bool showMessage(MessageKind kind, const QString& text) {
    MessageSourceScope scope(text);
    return DialogService::instance().message(kind, translatedMessage(text));
}

std::unique_ptr<DialogService>& installedService() {
    static std::unique_ptr<DialogService> service = std::make_unique<LoggingDialogService>();
    return service;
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
    return "?";
}

DialogService& DialogService::instance() {
    return *installedService();
}

void DialogService::install(std::unique_ptr<DialogService> service) {
    installedService() = service ? std::move(service) : std::make_unique<LoggingDialogService>();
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
int ShowBigMessage(const QString& text, bool showCancel, int fontSize, const QString& colour) {
    MessageSourceScope scope(text);
    return DialogService::instance().bigMessage(translatedMessage(text), showCancel, fontSize,
                                                colour);
}

void ShowStatus(const QString& text, int panel) {
    const auto& translationOn = MessageTranslationOn();
    // Untranslated Turkish texts must not reach the first panel of a foreign-language user.
    if (panel == 0 && translationOn && translationOn())
        DialogService::instance().status(panel, QString());
    else
        DialogService::instance().status(panel, text);
}

} // namespace pos
