#pragma once

#include "platform/DialogService.h"

#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

namespace pos {

// The dialog service of tests: answers what it was told to expect, records everything, and
// records as unexpected any modal interaction nobody scripted (a test-wide guard fails on those).
class ScriptedResponder : public DialogService {
public:
    enum class Kind { Message, Text, Pick, Modal };

    struct Record {
        Kind kind;
        MessageKind messageKind = MessageKind::Info;
        QString text; // message text, prompt, caption or window class
        bool expected = false;
    };

    using ModalDriver = std::function<int(QObject* dialog)>;

    // Expect a message whose text contains `contains` (empty: any text) and answer it.
    void expectMessage(MessageKind kind, const QString& contains = {}, bool answer = true);
    void expectText(const QString& contains, std::optional<QString> answer);
    void expectPick(std::optional<QStringList> answer);
    // Expect a modal window of the given class name (empty: any) and drive it.
    void expectModal(const QString& className, ModalDriver driver);

    bool message(MessageKind kind, const QString& text) override;
    void status(int panel, const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value, bool masked) override;
    std::optional<QStringList> pickFromList(const QString& caption, const QStringList& items,
                                            const QStringList& checked) override;
    // Answered through the Big message expectations: true gives 1 ("&Tamam"), false 2.
    int bigMessage(const QString& text, bool showCancel, int fontSize,
                   const QString& colour) override;
    int execModal(QObject* dialog) override;

    const std::vector<Record>& records() const { return records_; }
    QStringList unexpected() const;
    QStringList pendingExpectations() const;
    QStringList statusTexts() const { return status_; }
    QStringList messages(MessageKind kind) const;

private:
    struct Expectation {
        Kind kind;
        MessageKind messageKind = MessageKind::Info;
        QString match;
        QVariant answer;
        ModalDriver driver;
    };
    std::optional<Expectation> take(Kind kind, MessageKind messageKind, const QString& text);

    std::deque<Expectation> expectations_;
    std::vector<Record> records_;
    QStringList status_;
};

} // namespace pos
