#pragma once

#include <QString>

namespace pos {

// A text (a caption, a user code) made fit to be one file or folder name: the characters file
// systems refuse become "_", no leading dots, at most 100 characters; `fallback` when nothing
// is left.
QString FileNameFromText(const QString& text, const QString& fallback);

} // namespace pos
