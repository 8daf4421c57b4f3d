#pragma once

#include <QString>

namespace pos {

// The settings of the generic data screens, each key spelled once here. Every call reads the
// setting (through the parameter cache).

// "Formlar"/"Kolon Dizaynlari Kullaniciya Gore Degissin" (default "1"): every user keeps his own
// column layouts.
bool ColumnLayoutsPerUser();
// "Genel"/"Form Tasarımını Kaydet Şifreli": storing a column layout asks the system password.
bool LayoutSaveNeedsPassword();
// "Sistem"/"Excelden Bilgi Aktarma Şifresi" (default "357"): the code that opens the clipboard
// import, stored hashed like every code of the settings.
bool ClipboardImportCodeMatches(const QString& entry);

} // namespace pos
