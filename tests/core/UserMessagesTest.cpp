/*
 * Tests sending user-to-user messages into the MESAJ table, listing and marking them read, and the
 * unread-message question asked at login. Every test starts with three users in [USER], a fixed
 * clock and ALI logged in. The sender and the reader are both taken from the current login
 * context, so tests call login() before each step that acts as another user. The inbox helper
 * reads the table directly and gives each row as "sender>text|read flag", which lets whole inboxes
 * be compared as string lists.
 */
#include "core/UserMessages.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/TDDSet.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class UserMessagesTest : public DbTest {
protected:
    void AfterStart() override {
        // The clock is fixed so the TARIH stored by a send can be compared exactly with this
        // moment.
        Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 4), QTime(9, 30))));
        for (const auto& [code, name] : {std::pair{"ALI", "Ali Kaya"}, std::pair{"AYSE", "Ayşe Er"},
                                         std::pair{"MEHMET", "Mehmet Su"}})
            sql(QStringLiteral("INSERT INTO [USER] (KODU,ADI) VALUES (?,?)"),
                {QString::fromUtf8(code), QString::fromUtf8(name)});
        // Unless a test logs in as someone else, ALI is the sender of every message.
        login(QStringLiteral("ALI"));
    }
    // This only sets the user code in the current login context; nothing is checked against the
    // database.
    void login(const QString& user) { LoginContext::current().UserCode = user; }
    QStringList inbox(const QString& user) {
        QStringList rows;
        for (const QVariantList& row :
             sql(QStringLiteral("SELECT GONDEREN,MESAJ,OKUNDU FROM MESAJ WHERE ALAN=? ORDER BY "
                                "MESAJID"),
                 {user})
                 .rows)
            rows << row[0].toString() + '>' + row[1].toString() + '|' + row[2].toString();
        return rows;
    }
};

TEST_P(UserMessagesTest, SendsATrimmedMessageToOneUser) {
    // The leading spaces and the trailing newline must be gone from the stored text, as the MESAJ
    // check below shows.
    const SendResult sent = SendUserMessage(QStringLiteral("AYSE"), QStringLiteral("Ayşe Er"),
                                            QStringLiteral("  Masa 5 hesap istiyor \n"), false);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    EXPECT_EQ(sent.sent, 1);
    const StatementResult row =
        sql(QStringLiteral("SELECT GONDEREN,ALAN,ALANNADI,MESAJ,TARIH,OKUNDU FROM MESAJ"));
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("ALI"));
    EXPECT_EQ(row.value(0, 1).toString(), QStringLiteral("AYSE"));
    EXPECT_EQ(row.value(0, 2).toString(), QStringLiteral("Ayşe Er"));
    EXPECT_EQ(row.value(0, 3).toString(), QStringLiteral("Masa 5 hesap istiyor"));
    EXPECT_EQ(SqlDialect::toDateTime(row.value(0, 4)), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    // A new message is stored unread, with OKUNDU 0.
    EXPECT_EQ(row.value(0, 5).toInt(), 0);
}

// A blank receiver is refused like an empty one. When sending to everyone, no receiver is needed,
// but the text is still checked.
TEST_P(UserMessagesTest, RefusesAMissingReceiverOrText) {
    const struct {
        const char* receiver;
        const char* text;
        bool everyone;
        const char* error;
    } cases[] = {
        {"", "Merhaba", false, "Lütfen Mesajı Alacak Olanın Adını Giriniz."},
        {"  ", "Merhaba", false, "Lütfen Mesajı Alacak Olanın Adını Giriniz."},
        {"AYSE", "   ", false, "Lütfen Mesajı Giriniz."},
        {"", "", true, "Lütfen Mesajı Giriniz."},
    };
    for (const auto& c : cases) {
        // The receiver's name is left empty here: it plays no part in these refusals.
        const SendResult r = SendUserMessage(QString::fromUtf8(c.receiver), QString(),
                                             QString::fromUtf8(c.text), c.everyone);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.receiver << '/' << c.text;
    }
    // No refused send may leave a row behind.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM MESAJ")).value().toInt(), 0);
}

TEST_P(UserMessagesTest, SendsToEveryUserAndEachSeesOnlyTheirOwnUnreadMessages) {
    ASSERT_TRUE(SendUserMessage({}, {}, QStringLiteral("Toplantı 17:00"), true).ok);
    ASSERT_TRUE(SendUserMessage(QStringLiteral("AYSE"), {}, QStringLiteral("Kasa açık"), false).ok);
    EXPECT_EQ(inbox(QStringLiteral("AYSE")), (QStringList{QStringLiteral("ALI>Toplantı 17:00|0"),
                                                          QStringLiteral("ALI>Kasa açık|0")}));
    EXPECT_EQ(inbox(QStringLiteral("MEHMET")), QStringList{QStringLiteral("ALI>Toplantı 17:00|0")});
    // The message to everyone also reaches the sender, so ALI's own inbox holds that single
    // message.
    EXPECT_EQ(inbox(QStringLiteral("ALI")).size(), 1);

    login(QStringLiteral("AYSE"));
    TDDSet list(&db());
    // With false, the list holds only the logged-in user's unread messages: AYSE has 2.
    ASSERT_TRUE(OpenMessageList(list, false));
    EXPECT_EQ(list.recordCount(), 2);
    ASSERT_TRUE(list.locate(QStringLiteral("MESAJ"), QStringLiteral("Kasa açık")));
    const int id = list.field(QStringLiteral("MESAJID")).asInteger();
    // Only the receiver marks a message read.
    login(QStringLiteral("MEHMET"));
    // MEHMET is not the receiver, so the mark is refused and the message stays unread.
    EXPECT_FALSE(MarkMessageRead(id));
    login(QStringLiteral("AYSE"));
    EXPECT_TRUE(MarkMessageRead(id));
    ASSERT_TRUE(OpenMessageList(list, false));
    EXPECT_EQ(list.recordCount(), 1);
    // With true, read messages are listed too, so AYSE sees both again.
    ASSERT_TRUE(OpenMessageList(list, true)); // "Okundu Olanları Göster"
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(UnreadMessageCount(QStringLiteral("AYSE")), 1);
    EXPECT_EQ(MessageSaveCaption(true), QStringLiteral("&Gönder"));
    EXPECT_EQ(MessageSaveCaption(false), QStringLiteral("&Okudum"));
}

TEST_P(UserMessagesTest, AsksAtLoginOnlyWhenSwitchedOnAndSomethingIsUnread) {
    login(QStringLiteral("AYSE"));
    EXPECT_FALSE(AskToShowUnreadMessages()); // switch off by default, nothing unread
    WriteParam(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"),
               QStringLiteral("1"));
    EXPECT_FALSE(AskToShowUnreadMessages()); // nothing unread: no question
    login(QStringLiteral("ALI"));
    SendUserMessage(QStringLiteral("AYSE"), {}, QStringLiteral("Bir"), false);
    SendUserMessage(QStringLiteral("AYSE"), {}, QStringLiteral("İki"), false);
    login(QStringLiteral("AYSE"));
    // The question carries the unread count, 2 here. AskToShowUnreadMessages returns the answer
    // the responder gives.
    Responder().expectMessage(
        MessageKind::YesNo,
        QStringLiteral("2 Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"), true);
    EXPECT_TRUE(AskToShowUnreadMessages());
    // A shorter text is enough to match the question, and answering no makes the call return
    // false.
    Responder().expectMessage(MessageKind::YesNo, QStringLiteral("2 Adet"), false);
    EXPECT_FALSE(AskToShowUnreadMessages());
    // Both expected questions must have been asked, one for each call.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(UserMessagesTest);

} // namespace
} // namespace pos::test
