/*
 * Thin readers of three settings, each key named once, so callers never spell the catalogue keys
 * themselves.
 */
#include "StdForms/StdFormsSettings.h"

#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"

namespace pos {

bool ColumnLayoutsPerUser() {
    return SettingOn(setting::Formlar_KolonDizaynlariKullaniciyaGoreDegissin);
}

bool LayoutSaveNeedsPassword() {
    return SettingOn(setting::Genel_FormTasariminiKaydetSifreli);
}

bool ClipboardImportCodeMatches(const QString& entry) {
    return SettingPasswordMatches(setting::Sistem_ExceldenBilgiAktarmaSifresi, entry);
}

} // namespace pos
