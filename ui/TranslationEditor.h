#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

namespace pos {

// The logic of the translation editor (a generic list form on LANGSENTD joined to LANGSENT).
inline const QString kTranslationEditorCaption = QStringLiteral("Translations");

// The editor's rows of one form in one language: SQL with "?" and its values.
struct TranslationFilter {
    QString sql;
    QVariantList values;
};
TranslationFilter TranslationEditorFilter(const QString& formName, const QString& language);

struct HarvestResult {
    int components = 0;   // texts found on the form
    int registered = 0;   // new LANGSENT rows
    int translations = 0; // new LANGSENTD rows
};

// "Tercüme et": registers every named, visible text of the form (Tag property 7 skips one) and
// gives each a translation row in the language: a translation of the same text on another
// form when there is one, else empty and asked from the online service. List controls get a
// second row (CTYPE 1) with their items. Refuses Turkish and an empty language with a message.
HarvestResult HarvestFormTexts(QWidget* form, const QString& language, bool genericList = false);

// Copies a translation to every form that shows the same source text, after a question. False
// when refused, cancelled or failed.
bool CopyTranslationToAllForms(const QString& sourceText, const QString& translation,
                               const QString& language);

} // namespace pos
