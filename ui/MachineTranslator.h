#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace pos {

// The GET request of one translation from Turkish: q = the text without "&" and "%",
// langpair = "tr|" + language, v = 1.0, every value percent-encoded as UTF-8.
QUrl MachineTranslationUrl(const QString& service, const QString& text, const QString& language);
// The translation in a service answer (the JSON field translatedText, HTML entities decoded);
// empty when the answer holds none or reports a failure.
QString ParseMachineTranslation(const QByteArray& answer);

// Online translation, always asynchronous: the window never waits for the service. Answers
// arrive as events on the user-interface thread.
class MachineTranslator : public QObject {
    Q_OBJECT
public:
    static MachineTranslator& instance();

    using Done = std::function<void(const QString& translation)>;
    // Sends one request; `done` receives the translation, empty on any failure. False (and no
    // request) when the service is switched off or the language is missing; `error` then says
    // why when a person asked.
    bool request(const QString& text, const QString& language, Done done, QString* error = nullptr);
    // Fills an empty LANGSENTD translation of a dictionary entry once the answer arrives. Each
    // entry and language is asked at most once per process.
    bool requestForEntry(int entryId, const QString& text, const QString& language);

    int pending() const { return pending_; }
    // Forgets which entries were asked (tests, a new login).
    void reset();

signals:
    void finished(const QString& text, const QString& translation);

private:
    MachineTranslator();
    QNetworkAccessManager* network();

    QNetworkAccessManager* network_ = nullptr;
    QSet<QString> asked_;
    int pending_ = 0;
};

} // namespace pos
