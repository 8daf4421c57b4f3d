/*
 * Tests the machine-translation path of the user interface: building the request URL, reading the
 * service's JSON answer, and the asynchronous lookup that fills the dictionary.
 * LocalTranslationServer answers on a loopback port with a fixed body and status and records each
 * request line, so a test can check exactly what was sent. The fixture resets the shared
 * translator and sets the login language to English; useService then switches translation on and
 * writes the server's address to the Sistem setting. Translate returns its text at once, and a
 * QSignalSpy on the translator's finished signal waits for the answer before the dictionary is
 * checked.
 */
#include "ui/MachineTranslator.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"
#include "ui/Translation.h"
#include "ui/UiSettings.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

namespace pos::test {
namespace {

// A one-answer HTTP server on 127.0.0.1 that keeps the request lines it received.
class LocalTranslationServer : public QObject {
public:
    explicit LocalTranslationServer(QByteArray body, int status = 200)
        : body_(std::move(body)), status_(status) {
        // Port 0 lets the system pick a free port; url() reads back the one actually bound.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // taken.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/translate/get").arg(server_.serverPort());
    }
    const QList<QByteArray>& requests() const { return requests_; }

private:
    // Data is gathered per socket until the blank line ending the headers arrives; only then is
    // one answer written, and any request body is ignored.
    void answer(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // Only the request line is kept, e.g. "GET /translate/get?v=1.0&q=... HTTP/1.1".
        requests_ << buffer.left(buffer.indexOf("\r\n"));
        // Any status other than 200 gets the reason "Server Error".
        const QByteArray reason = status_ == 200 ? "OK" : "Server Error";
        // Content-Length and Connection: close let the client read the whole body and then see the
        // stream end when the socket is closed.
        socket->write("HTTP/1.1 " + QByteArray::number(status_) + ' ' + reason +
                      "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray body_;
    int status_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<QByteArray> requests_;
};

// In the expected URL the "&" and the "%" of the input are gone, leaving "Şifre  Giriş 5" with two
// spaces. "+" is encoded as %2B, Turkish letters as UTF-8 bytes, and "EN" becomes the lowercase
// pair tr|en with | as %7C.
TEST(MachineTranslatorUrlTest, EncodesTheTurkishTextAsUtf8) {
    const QUrl url =
        MachineTranslationUrl(QStringLiteral("http://127.0.0.1:9/get"),
                              QStringLiteral("Şifre & Giriş %5 + ı İ"), QStringLiteral("EN"));
    EXPECT_EQ(url.toEncoded(), QByteArray("http://127.0.0.1:9/get?v=1.0&q=%C5%9Eifre%20%20Giri"
                                          "%C5%9F%205%20%2B%20%C4%B1%20%C4%B0&langpair=tr%7Cen"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Şifre  Giriş 5 + ı İ"));
}

// Three answer shapes yield text: responseData, a top-level translatedText and data.translations.
// HTML entities are decoded. An error status, a missing text or an answer that is not JSON yields
// an empty string.
TEST(MachineTranslatorAnswerTest, ReadsTranslatedTextFromTheAnswer) {
    const struct {
        const char* answer;
        const char* translation;
    } cases[] = {
        {R"({"responseData":{"translatedText":"Password Entry","match":1},"responseStatus":200})",
         "Password Entry"},
        {R"({"translatedText":"Tom &amp; Jerry &quot;x&quot; &#39;y&#39; &lt;b&gt;"})",
         "Tom & Jerry \"x\" 'y' <b>"},
        {R"({"data":{"translations":[{"translatedText":"Caf\u00e9 \u0026 bar"}]}})", "Café & bar"},
        {R"({"responseData":{"translatedText":"INVALID LANGUAGE PAIR"},"responseStatus":"403"})",
         ""},
        {R"({"responseData":{"match":0}})", ""},
        {"<html>Service unavailable</html>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMachineTranslation(QByteArray(c.answer)), QString::fromUtf8(c.translation))
            << c.answer;
}

class MachineTranslatorTest : public DbTest {
protected:
    void AfterStart() override {
        // The translator is shared, so it is reset to keep one test's pending or already-asked
        // texts from carrying over into the next.
        MachineTranslator::instance().reset();
        LoginContext::current().Language = QStringLiteral("en");
    }
    void useService(const LocalTranslationServer& server) {
        SetMachineTranslationEnabled(true);
        WriteParam(QStringLiteral("Sistem"), QStringLiteral("Translation Service URL"),
                   server.url());
    }
    QString translationOf(const QString& text) {
        const int id = DictionaryEntry({}, {}, DictionaryKey(text));
        return StoredTranslation(id, QStringLiteral("en")).value_or(QStringLiteral("<none>"));
    }
};

TEST_P(MachineTranslatorTest, TheAnswerFillsTheDictionaryLaterWithoutBlocking) {
    LocalTranslationServer server(
        R"({"responseData":{"translatedText":"Password Entry"},"responseStatus":200})");
    useService(server);
    QSignalSpy done(&MachineTranslator::instance(), &MachineTranslator::finished);
    // The caller gets the untranslated text at once; the answer comes as an event later.
    EXPECT_EQ(Translate(QStringLiteral("Şifre Giriş")), QStringLiteral("Şifre Giriş"));
    // One request is now in flight; the dictionary entry exists but its translation is still
    // empty.
    EXPECT_EQ(MachineTranslator::instance().pending(), 1);
    EXPECT_EQ(translationOf(QStringLiteral("Şifre Giriş")), QString());
    // Waits up to ten seconds while processing events, which is when the answer is read and
    // stored.
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(translationOf(QStringLiteral("Şifre Giriş")), QStringLiteral("Password Entry"));
    EXPECT_EQ(Translate(QStringLiteral("Şifre Giriş")), QStringLiteral("Password Entry"));
    ASSERT_EQ(server.requests().size(), 1);
    // The request carries the text as UTF-8 percent-encoding and the language pair tr|en.
    EXPECT_EQ(server.requests().first(),
              QByteArray("GET /translate/get?v=1.0&q=%C5%9Eifre%20Giri%C5%9F&langpair=tr%7Cen "
                         "HTTP/1.1"));
}

TEST_P(MachineTranslatorTest, OffByDefaultAndFailuresLeaveTheTextUntranslated) {
    LocalTranslationServer server(R"({"responseData":{"translatedText":"Table"}})");
    WriteParam(QStringLiteral("Sistem"), QStringLiteral("Translation Service URL"), server.url());
    // Without enabling translation, the URL setting alone sends nothing, and the switch is stored
    // as "0".
    EXPECT_EQ(Translate(QStringLiteral("Masa")), QStringLiteral("Masa"));
    EXPECT_EQ(MachineTranslator::instance().pending(), 0);
    EXPECT_EQ(sql("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Sistem' AND "
                  "KEYNAME='Use Google Translation'")
                  .value()
                  .toString(),
              QStringLiteral("0"));

    // A 500 answer, to check that a failed request still finishes and stores no text.
    LocalTranslationServer broken(R"({"error":"down"})", 500);
    useService(broken);
    QSignalSpy done(&MachineTranslator::instance(), &MachineTranslator::finished);
    EXPECT_EQ(Translate(QStringLiteral("Kasa")), QStringLiteral("Kasa"));
    ASSERT_TRUE(done.wait(10000));
    // The second argument of finished is the translation, empty after the failed request.
    EXPECT_EQ(done.first().at(1).toString(), QString());
    EXPECT_EQ(translationOf(QStringLiteral("Kasa")), QString());
    EXPECT_EQ(broken.requests().size(), 1);
    // The first server was never contacted, because translation was off while its URL was set.
    EXPECT_TRUE(server.requests().isEmpty());
    // Asked once per process: showing the text again sends nothing more.
    EXPECT_EQ(Translate(QStringLiteral("Kasa")), QStringLiteral("Kasa"));
    EXPECT_EQ(MachineTranslator::instance().pending(), 0);
}

// A translation stored while the request is in flight must survive: the answer "Bill" does not
// replace "Check".
TEST_P(MachineTranslatorTest, ATranslationTypedMeanwhileIsKept) {
    LocalTranslationServer server(R"({"responseData":{"translatedText":"Bill"}})");
    useService(server);
    QSignalSpy done(&MachineTranslator::instance(), &MachineTranslator::finished);
    Translate(QStringLiteral("Adisyon"));
    const int id = DictionaryEntry({}, {}, QStringLiteral("ADISYON"));
    ASSERT_TRUE(StoreTranslation(id, QStringLiteral("en"), QStringLiteral("Check")));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(translationOf(QStringLiteral("Adisyon")), QStringLiteral("Check"));
}

// The TEST_P cases above run only once the fixture's suite is instantiated, which this macro is
// used for.
POS_DB_TEST_SUITE(MachineTranslatorTest);

} // namespace
} // namespace pos::test
