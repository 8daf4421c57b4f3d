/*
 * A test double for DialogService that answers from a list of expectations queued by the expect
 * methods, and records every call. Each incoming call removes the first pending expectation of its
 * kind whose match fits, and uses that expectation's answer. Calls with no fitting expectation get
 * the negative answer. After a test, unexpected lists the recorded calls that had no expectation,
 * and pendingExpectations lists those never used.
 */
#include "platform/ScriptedResponder.h"

namespace pos {

void ScriptedResponder::expectMessage(MessageKind kind, const QString& contains, bool answer) {
    expectations_.push_back({Kind::Message, kind, contains, answer, {}});
}

void ScriptedResponder::expectText(const QString& contains, std::optional<QString> answer) {
    // An empty optional is stored as an invalid QVariant, which askText turns back into nullopt,
    // the cancelled answer.
    expectations_.push_back(
        {Kind::Text, MessageKind::Info, contains, answer ? QVariant(*answer) : QVariant(), {}});
}

void ScriptedResponder::expectPick(std::optional<QStringList> answer) {
    expectations_.push_back(
        {Kind::Pick, MessageKind::Info, {}, answer ? QVariant(*answer) : QVariant(), {}});
}

// Modal expectations match the exact class name, not a substring.
void ScriptedResponder::expectModal(const QString& className, ModalDriver driver) {
    expectations_.push_back({Kind::Modal, MessageKind::Info, className, {}, std::move(driver)});
}

std::optional<ScriptedResponder::Expectation>
ScriptedResponder::take(Kind kind, MessageKind messageKind, const QString& text) {
    // The first expectation of this kind that matches, so independent scripts may interleave.
    for (auto it = expectations_.begin(); it != expectations_.end(); ++it) {
        // Message expectations must also agree on MessageKind; the other kinds ignore it.
        if (it->kind != kind || (kind == Kind::Message && it->messageKind != messageKind))
            continue;
        // An empty match accepts any text; otherwise a substring is enough, so "Save" fits "Save
        // receipt?".
        const bool matches = it->match.isEmpty() ||
                             (kind == Kind::Modal ? text == it->match : text.contains(it->match));
        if (!matches)
            continue;
        Expectation found = *it;
        expectations_.erase(it);
        return found;
    }
    return std::nullopt;
}

bool ScriptedResponder::message(MessageKind kind, const QString& text) {
    auto found = take(Kind::Message, kind, text);
    records_.push_back({Kind::Message, kind, text, found.has_value()});
    return found ? found->answer.toBool() : false;
}

void ScriptedResponder::status(int, const QString& text) {
    status_ << text;
}

std::optional<QString> ScriptedResponder::askText(const QString& caption, const QString& prompt,
                                                  const QString&, bool) {
    // The match is tried against the caption and the prompt joined by " / ", so an expectation can
    // name either one.
    const QString text = caption + " / " + prompt;
    auto found = take(Kind::Text, MessageKind::Info, text);
    records_.push_back({Kind::Text, MessageKind::Info, text, found.has_value()});
    if (!found || !found->answer.isValid())
        return std::nullopt;
    return found->answer.toString();
}

std::optional<QStringList> ScriptedResponder::pickFromList(const QString& caption,
                                                           const QStringList&, const QStringList&) {
    // Picks are matched on the caption only.
    auto found = take(Kind::Pick, MessageKind::Info, caption);
    records_.push_back({Kind::Pick, MessageKind::Info, caption, found.has_value()});
    if (!found || !found->answer.isValid())
        return std::nullopt;
    return found->answer.toStringList();
}

int ScriptedResponder::bigMessage(const QString& text, bool, int, const QString&) {
    // Runs through message with kind Big, so it needs an expectMessage of kind Big. An answer of
    // true gives 1; anything else, including no expectation, gives 2.
    return message(MessageKind::Big, text) ? 1 : 2;
}

int ScriptedResponder::execModal(QObject* dialog) {
    // A null dialog gets an empty class name, which only an expectation with an empty match
    // accepts.
    const QString className = dialog ? QString::fromLatin1(dialog->metaObject()->className()) : "";
    auto found = take(Kind::Modal, MessageKind::Info, className);
    records_.push_back({Kind::Modal, MessageKind::Info, className, found.has_value()});
    // The driver gets the dialog and its return value is the result. With no expectation, or no
    // driver, the result is 0.
    return found && found->driver ? found->driver(dialog) : 0;
}

QStringList ScriptedResponder::unexpected() const {
    QStringList list;
    for (const auto& r : records_) {
        if (!r.expected)
            list << QString::fromLatin1(r.kind == Kind::Message ? messageKindName(r.messageKind)
                                                                : "window") +
                        ": " + r.text;
    }
    return list;
}

QStringList ScriptedResponder::pendingExpectations() const {
    QStringList list;
    // Lists only the match texts, so picks and empty matches show as empty strings.
    for (const auto& e : expectations_)
        list << e.match;
    return list;
}

QStringList ScriptedResponder::messages(MessageKind kind) const {
    QStringList list;
    for (const auto& r : records_) {
        if (r.kind == Kind::Message && r.messageKind == kind)
            list << r.text;
    }
    return list;
}

} // namespace pos
