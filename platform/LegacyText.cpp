/*
 * Keeps the UTF-8 decoding only if it raised no error; otherwise decodes as windows-1254, or as
 * Latin-1 when that codec is unavailable.
 */
#include "platform/LegacyText.h"

#include <QStringDecoder>

namespace pos {

QString DecodeLegacyText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (!turkish.isValid())
        return QString::fromLatin1(bytes);
    return turkish.decode(bytes);
}

} // namespace pos
