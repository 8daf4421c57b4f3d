#pragma once

#include <QByteArray>
#include <QString>

namespace pos {

// The text of a file the restaurant brought along or writes by hand (print templates, reason
// lists, screen settings): UTF-8 when the bytes are valid UTF-8, else the Windows Turkish code
// page (Windows-1254) the older files are written in.
QString DecodeLegacyText(const QByteArray& bytes);

} // namespace pos
