#include "StdForms/StdFormsSettings.h"

#include "core/ParamStore.h"
#include "core/Passwords.h"

namespace pos {

bool ColumnLayoutsPerUser() {
    return ParamOn(QStringLiteral("Formlar"),
                   QStringLiteral("Kolon Dizaynlari Kullaniciya Gore Degissin"),
                   QStringLiteral("1"));
}

bool LayoutSaveNeedsPassword() {
    return ParamOn(QStringLiteral("Genel"), QStringLiteral("Form Tasarımını Kaydet Şifreli"),
                   QStringLiteral("0"));
}

bool ClipboardImportCodeMatches(const QString& entry) {
    return SettingPasswordMatches(QStringLiteral("Sistem"),
                                  QStringLiteral("Excelden Bilgi Aktarma Şifresi"), entry,
                                  QStringLiteral("357"));
}

} // namespace pos
