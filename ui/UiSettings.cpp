#include "ui/UiSettings.h"

#include "core/ParamStore.h"

namespace pos {

namespace {

const QString kUiSystem = QStringLiteral("Sistem");
const QString kUiTranslationSwitch = QStringLiteral("Use Google Translation");

} // namespace

bool MachineTranslationEnabled() {
    return ParamOn(kUiSystem, kUiTranslationSwitch, QStringLiteral("0"));
}

void SetMachineTranslationEnabled(bool on) {
    WriteParam(kUiSystem, kUiTranslationSwitch, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString MachineTranslationService() {
    // A public service that answers by JSON holding translatedText.
    return ReadParam(kUiSystem, QStringLiteral("Translation Service URL"),
                     QStringLiteral("https://api.mymemory.translated.net/get"));
}

bool TranslationsConfirmed() {
    return ParamOn(QStringLiteral("LANG"), QStringLiteral("Textlerin Tercumesini Onaylat"),
                   QStringLiteral("0"));
}

bool LabelDoubleClickTranslates() {
    return ParamOn(QStringLiteral("Language"),
                   QStringLiteral("Etikete DblClick Ile Translation Gir"), QStringLiteral("1"));
}

QString GeorgianFontName() {
    return ReadParam(QStringLiteral("Font"), QStringLiteral("ka language Font Name"),
                     QStringLiteral("AcadNusx"));
}

} // namespace pos
