/*
 * Implements user-to-user messages in the MESAJ table: the list filter and query, sending to one
 * or every user inside a single unit of work, marking a message read and counting unread ones for
 * the login prompt. Sending, marking and counting use the TFSDM module's connection with values
 * bound to "?" placeholders, and they fail or return zero when no module exists.
 */
#include "core/UserMessages.h"

#include "core/CoreSettings.h"
#include "core/LoginContext.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

namespace pos {

MessageListFilter MessageFilter(const QString& userCode, bool showRead) {
    if (showRead)
        return {QStringLiteral("ALAN = ?"), {userCode}};
    // OKUNDU=0 keeps only unread rows; the user code is always bound, never spliced into the SQL.
    return {QStringLiteral("ALAN = ? AND OKUNDU=0"), {userCode}};
}

bool OpenMessageList(TDDSet& set, bool showRead) {
    const MessageListFilter filter = MessageFilter(LoginContext::current().UserCode, showRead);
    set.close();
    // Only the fixed filter text is concatenated; user values stay in parameters, and the newest
    // messages come first.
    set.commandText = "SELECT * FROM MESAJ WHERE " + filter.sql + " ORDER BY TARIH DESC";
    set.parameters = filter.values;
    return set.open();
}

QString MessageSaveCaption(bool newRow) {
    return newRow ? QStringLiteral("&Gönder") : QStringLiteral("&Okudum");
}

SendResult SendUserMessage(const QString& receiver, const QString& receiverName,
                           const QString& text, bool toEveryone) {
    SendResult result;
    TFSDM* module = TFSDM::instance();
    if (!module) {
        result.error = QStringLiteral("Veri tabanı bağlantısı yok.");
        return result;
    }
    const QString body = text.trimmed();
    // Checked before the text, so with both missing the receiver message is shown; toEveryone
    // skips this check and ignores receiver.
    if (!toEveryone && receiver.trimmed().isEmpty()) {
        result.error = QStringLiteral("Lütfen Mesajı Alacak Olanın Adını Giriniz.");
        return result;
    }
    if (body.isEmpty()) {
        result.error = QStringLiteral("Lütfen Mesajı Giriniz.");
        return result;
    }
    TZelvoriDB& db = module->DB;
    QList<QPair<QString, QString>> receivers;
    if (toEveryone) {
        const StatementResult users =
            db.exec(QStringLiteral("SELECT KODU,ADI FROM [USER] ORDER BY KODU"));
        if (!users.ok) {
            result.error = users.error;
            return result;
        }
        for (const QVariantList& row : users.rows)
            receivers.append({row.value(0).toString(), row.value(1).toString()});
    } else {
        receivers.append({receiver.trimmed(), receiverName});
    }
    const QVariant sender = LoginContext::current().UserCode;
    // One timestamp for all rows, so a broadcast carries the same TARIH for every receiver.
    const QVariant now = SqlDialect::bindDateTime(Clock::currentDateTime());
    // Opened after the user query, so only the inserts are inside the transaction.
    UnitOfWork work(db);
    for (const auto& [code, name] : receivers) {
        const StatementResult r =
            db.exec(QStringLiteral("INSERT INTO MESAJ (GONDEREN,ALAN,ALANNADI,MESAJ,TARIH,OKUNDU) "
                                   "VALUES (?,?,?,?,?,0)"),
                    {sender, code, name, body, now});
        if (!r.ok) {
            result.error = r.error;
            return result; // the unit rolls back: everybody or nobody
        }
        ++result.sent;
    }
    if (!work.commit()) {
        result.error = work.error();
        // sent counted inserts that the failed commit discarded, so it is reset.
        result.sent = 0;
        return result;
    }
    result.ok = true;
    return result;
}

bool MarkMessageRead(int messageId) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return false;
    const StatementResult r =
        module->DB.exec(QStringLiteral("UPDATE MESAJ SET OKUNDU=1 WHERE MESAJID=? AND ALAN=?"),
                        {messageId, LoginContext::current().UserCode});
    // False also when no row matched, e.g. the id belongs to another user's message or does not
    // exist.
    return r.ok && r.rowsAffected > 0;
}

int UnreadMessageCount(const QString& userCode) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return 0;
    const StatementResult r = module->DB.exec(
        QStringLiteral("SELECT COUNT(*) FROM MESAJ WHERE ALAN=? AND OKUNDU = 0"), {userCode});
    // A failed query or a missing count reads as zero unread.
    return r.ok && r.hasRows() ? r.value().toInt() : 0;
}

bool AskToShowUnreadMessages() {
    if (!UnreadMessagesAskedAtLogin())
        return false;
    const int unread = UnreadMessageCount(LoginContext::current().UserCode);
    // A zero count also covers a failed query, so no prompt appears then.
    if (unread <= 0)
        return false;
    return AskYesNo(QString::number(unread) + " " +
                    "Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?");
}

} // namespace pos
