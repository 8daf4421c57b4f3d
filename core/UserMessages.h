#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

class TDDSet;

// User-to-user messages (MESAJ), the logic of the "Mesaj Listesi" list.

// The list's filter: the user's messages, unread only unless showRead; "?" with values.
struct MessageListFilter {
    QString sql;
    QVariantList values;
};
MessageListFilter MessageFilter(const QString& userCode, bool showRead);
// Opens the list of the logged-in user into the dataset (on DB).
bool OpenMessageList(TDDSet& set, bool showRead);

// "&Gönder" for a new row, "&Okudum" for a received one.
QString MessageSaveCaption(bool newRow);

struct SendResult {
    bool ok = false;
    int sent = 0;
    QString error; // shown to the user as it is
};
// Sends a message from the logged-in user: to one receiver, or to every user when toEveryone.
// The text is trimmed; an empty one or a missing receiver is refused.
SendResult SendUserMessage(const QString& receiver, const QString& receiverName,
                           const QString& text, bool toEveryone);
// Saving a received message marks it read (only the receiver's own messages).
bool MarkMessageRead(int messageId);

int UnreadMessageCount(const QString& userCode);
// At full login with "Mesaj"/"Login Yaptığında Mesajları Kontrol Et" on: asks whether to see the
// unread messages. True when the user wants the list.
bool AskToShowUnreadMessages();

} // namespace pos
