#pragma once

#include <QString>

namespace pos {

// The settings of the dialogs, translation and messages, each key spelled once here. Every call
// reads the setting (through the parameter cache).

// "Sistem"/"Use Google Translation" is "1": empty translations are asked of an online service.
bool MachineTranslationEnabled();
void SetMachineTranslationEnabled(bool on);
// "Sistem"/"Translation Service URL": the service that answers a GET with q and langpair.
QString MachineTranslationService();
// "LANG"/"Textlerin Tercumesini Onaylat": every translation is shown for correction.
bool TranslationsConfirmed();
// "Language"/"Etikete DblClick Ile Translation Gir" (default "1"): a double click on a label
// enters its translation instead of a new caption.
bool LabelDoubleClickTranslates();
// "Font"/"ka language Font Name": the font of forms in Georgian.
QString GeorgianFontName();

} // namespace pos
