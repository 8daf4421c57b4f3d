/*
 * Wraps a caller's element writer in a document and root element and saves it through QSaveFile.
 */
#include "core/XmlFile.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace pos {

bool SaveXmlFile(const QString& path, const QString& rootElement,
                 const std::function<void(QXmlStreamWriter&)>& content, QString* error) {
    QSaveFile file(path);
    // error is dereferenced without a check, so callers must always pass one.
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootElement);
    content(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    // A writer error or failed commit discards the temporary file; the target keeps its old
    // content.
    if (xml.hasError() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pos
