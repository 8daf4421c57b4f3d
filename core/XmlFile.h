#pragma once

#include <QString>
#include <functional>

class QXmlStreamWriter;

namespace pos {

// Writes an XML document through a save file, so an existing file is replaced only once the
// whole document is written. `content` writes what goes inside the root element. False with
// the reason when the file could not be written.
bool SaveXmlFile(const QString& path, const QString& rootElement,
                 const std::function<void(QXmlStreamWriter&)>& content, QString* error);

} // namespace pos
