/*
 * Builds translation requests from Turkish, reads the service's JSON answers and sends them
 * without blocking. MachineTranslationUrl makes the GET address and ParseMachineTranslation pulls
 * the first usable translatedText out of the reply. The singleton MachineTranslator sends every
 * request through one network manager it creates on first use. It counts open replies in pending_
 * and gives each answer first to the caller's callback, then to the finished signal.
 * requestForEntry adds a per-process set of "entry|language" keys so each dictionary entry is
 * asked once, until reset clears the set.
 */
#include "ui/MachineTranslator.h"

#include "ui/Translation.h"
#include "ui/UiSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace pos {

namespace {

// Transfer timeout for each request; a reply that stalls longer ends with an error and so gives an
// empty translation.
const int kMtTimeoutMs = 15000;

// Depth-first search: an object's own translatedText string wins over its children, then its
// members are searched in the object's key order, then array items in order; the first non-empty
// result ends the search. Example:
// {"responseData":{"translatedText":"Merhaba"},"responseStatus":200} passes the status check, has
// no direct string, and yields "Merhaba" from responseData.
QString findTranslatedText(const QJsonValue& value) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // The status may come as a number or a numeric string; toVariant().toInt() accepts both,
        // and a missing field counts as success.
        const QJsonValue status = object.value(QLatin1String("responseStatus"));
        // Such services report refusals (quota, unknown language) in the text field itself.
        if (!status.isUndefined() && status.toVariant().toInt() != 200)
            return {};
        const QJsonValue direct = object.value(QLatin1String("translatedText"));
        if (direct.isString())
            return direct.toString();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString found = findTranslatedText(it.value());
            if (!found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            const QString found = findTranslatedText(item);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
QString decodeEntities(QString text) {
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#34;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The language is lowercased so "EN" and "en" count as one ask, e.g. entry 42 with "EN" gives
// "42|en".
QString entryKey(int entryId, const QString& language) {
    return QString::number(entryId) + '|' + language.toLower();
}

} // namespace

QUrl MachineTranslationUrl(const QString& service, const QString& text, const QString& language) {
    QString source = text;
    source.remove('&').remove('%');
    // QUrlQuery leaves "+" alone, which servers read as a blank.
    source.replace('+', QLatin1String("%2B"));
    QUrl url(service);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1.0"));
    query.addQueryItem(QStringLiteral("q"), source);
    // The source language is always Turkish; only the target comes from the caller, lowercased.
    query.addQueryItem(QStringLiteral("langpair"), "tr|" + language.toLower());
    url.setQuery(query);
    return url;
}

QString ParseMachineTranslation(const QByteArray& answer) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    // Wrapping the root lets findTranslatedText treat object and array answers the same way.
    const QJsonValue root =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return decodeEntities(findTranslatedText(root)).trimmed();
}

MachineTranslator::MachineTranslator() = default;

MachineTranslator& MachineTranslator::instance() {
    static MachineTranslator* translator = new MachineTranslator; // lives as long as the app
    return *translator;
}

// Created on the first request and parented to the translator, so it lives as long as the
// singleton.
QNetworkAccessManager* MachineTranslator::network() {
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    return network_;
}

void MachineTranslator::reset() {
    asked_.clear();
}

bool MachineTranslator::request(const QString& text, const QString& language, Done done,
                                QString* error) {
    if (!MachineTranslationEnabled())
        return false;
    // The error text is set only when the caller passes a pointer; a switched-off service returns
    // false with no error text.
    if (language.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("Hangi Dile Çevirileceğini Seçiniz!");
        return false;
    }
    QNetworkRequest request(MachineTranslationUrl(MachineTranslationService(), text, language));
    request.setTransferTimeout(kMtTimeoutMs);
    QNetworkReply* reply = network()->get(request);
    // Raised for each request sent and lowered in the reply handler, so pending() counts replies
    // still outstanding.
    ++pending_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, text, done] {
        // deleteLater keeps the reply valid while it is read below.
        reply->deleteLater();
        --pending_;
        QString translation;
        if (reply->error() == QNetworkReply::NoError)
            translation = ParseMachineTranslation(reply->readAll());
        if (done)
            done(translation);
        emit finished(text, translation);
    });
    return true;
}

bool MachineTranslator::requestForEntry(int entryId, const QString& text, const QString& language) {
    if (entryId <= 0 || !MachineTranslationEnabled())
        return false;
    const QString key = entryKey(entryId, language);
    if (asked_.contains(key))
        return false;
    // The key is recorded before the answer arrives, so a failed or empty answer is not asked
    // again until reset().
    asked_.insert(key);
    // The callback captures the entry and language by value, so it still works after this call has
    // returned.
    return request(text, language, [entryId, language](const QString& translation) {
        if (translation.isEmpty())
            return;
        // A person may have typed a translation meanwhile: that one stays.
        const std::optional<QString> stored = StoredTranslation(entryId, language);
        if (!stored || stored->isEmpty())
            StoreTranslation(entryId, language, translation);
    });
}

} // namespace pos
