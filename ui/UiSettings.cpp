/*
 * Reads and writes the settings of translation and fonts through the settings catalogue; each call
 * reads the setting again, and nothing is kept here.
 */
#include "ui/UiSettings.h"

#include "core/SettingsCatalogue.h"

namespace pos {

namespace {} // namespace

bool MachineTranslationEnabled() {
    return SettingOn(setting::Sistem_UseGoogleTranslation);
}

// The flag is stored as the text "1" or "0".
void SetMachineTranslationEnabled(bool on) {
    WriteSetting(setting::Sistem_UseGoogleTranslation,
                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString MachineTranslationService() {
    // A public service that answers by JSON holding translatedText.
    return ReadSetting(setting::Sistem_TranslationServiceURL);
}

bool TranslationsConfirmed() {
    return SettingOn(setting::LANG_TextlerinTercumesiniOnaylat);
}

bool LabelDoubleClickTranslates() {
    return SettingOn(setting::Language_EtiketeDblClickIleTranslationGir);
}

QString GeorgianFontName() {
    return ReadSetting(setting::Font_KaLanguageFontName);
}

} // namespace pos
