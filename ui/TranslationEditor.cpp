/*
 * Registers the named, visible texts of a form in the setup database's dictionary and edits the
 * translations stored there. formTexts walks the form and all its descendants through harvestable
 * and collects each caption and item list. HarvestFormTexts finds or creates one LANGSENT entry
 * per text through harvestEntry, clears empty rows for the language, then fills a missing CTYPE 0
 * row with the same source text's translation from another entry, or with an empty one that it
 * passes to the machine translator, and stores the items once as a CTYPE 1 row.
 * CopyTranslationToAllForms overwrites the CTYPE 0 rows of every entry that shares a source text.
 */
#include "ui/TranslationEditor.h"

#include "core/Counters.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "ui/MachineTranslator.h"
#include "ui/Translation.h"

#include <QAction>
#include <QWidget>

namespace pos {

namespace {

// One text found on a form: the object name it is stored under, its caption (the window title for
// the form itself) and its list items.
struct HarvestedText {
    QString component;
    QString caption;
    QStringList items;
};

// Unnamed objects and those tagged 7 are skipped, since entries are looked up by component name;
// objects that are neither widgets nor actions pass here and are dropped later in formTexts only
// if they have no caption and no items.
bool harvestable(const QObject* object, const QWidget* form) {
    if (object->objectName().isEmpty() || object->property("Tag").toInt() == 7)
        return false;
    if (object == form)
        return true; // harvested before it is shown
    // isVisibleTo asks whether the widget would show once the form shows, so a form that is not
    // yet on screen still yields its children.
    if (auto* widget = qobject_cast<const QWidget*>(object))
        return !widget->isHidden() && widget->isVisibleTo(form);
    if (auto* action = qobject_cast<const QAction*>(object))
        return action->isVisible();
    return true;
}

// The form itself comes first, then every descendant; a text with neither caption nor items is not
// kept.
QList<HarvestedText> formTexts(QWidget* form) {
    QList<HarvestedText> texts;
    QList<QObject*> objects{form};
    objects += form->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (!harvestable(object, form))
            continue;
        HarvestedText text{object->objectName(), ComponentCaption(object), ComponentItems(object)};
        if (object == form)
            text.caption = form->windowTitle();
        if (!text.caption.isEmpty() || !text.items.isEmpty())
            texts << text;
    }
    return texts;
}

// The entry of a component on the form (or the shared generic form), created when missing.
int harvestEntry(TZelvoriDB& db, const QString& formName, const QString& component,
                 const QString& source, bool* created) {
    // The lookup is by form and component only, so a component whose caption has changed keeps its
    // old entry and is not counted as registered.
    const StatementResult found =
        db.exec(QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE FORMNAME=? AND COMPNAME=?"),
                {formName, component});
    *created = false;
    if (found.ok && found.hasRows())
        return found.value().toInt();
    // Reached only when no row matches the form and component; any positive id counts as created,
    // and 0 from a database error leaves created false.
    const int id = DictionaryEntry(formName, component, source);
    *created = id > 0;
    return id;
}

// The first non-empty CTYPE 0 translation in the language of any entry with the same source text;
// the dialect adds the one-row limit. Empty when there is none or the query fails.
QString reusableTranslation(TZelvoriDB& db, const QString& source, const QString& language) {
    const StatementResult r = db.exec(
        db.dialect().limit(
            QStringLiteral("SELECT TRANSLATION FROM LANGSENTD INNER JOIN LANGSENT ON "
                           "LANGSENT.LANGSENTID=LANGSENTD.LANGSENTID WHERE LANGSENT.LANGSENT=? "
                           "AND LANGCODE=? AND COALESCE(CTYPE,0)=0 AND TRANSLATION<>''"),
            1),
        {source, language});
    return r.ok && r.hasRows() ? r.value().toString() : QString();
}

} // namespace

// The form name is upper-cased to match the names FormTextName stores texts under.
TranslationFilter TranslationEditorFilter(const QString& formName, const QString& language) {
    return {QStringLiteral("LANGSENTID IN (SELECT LANGSENTID FROM LANGSENT WHERE (FORMNAME=?)) "
                           "AND LANGCODE=?"),
            {formName.toUpper(), language}};
}

HarvestResult HarvestFormTexts(QWidget* form, const QString& language, bool genericList) {
    HarvestResult result;
    TFSDM* module = TFSDM::instance();
    if (!form || !module)
        return result;
    const QString upper = language.trimmed().toUpper();
    if (upper.isEmpty()) {
        ShowError(QStringLiteral("Lütfen Önce Bir Dil Seçiniz."));
        return result;
    }
    if (upper == QLatin1String("TR")) {
        ShowInfo(QStringLiteral("Türkçe olduğu için çevrilmez."));
        return result;
    }
    TZelvoriDB& db = module->DBSetup;
    // Generic list forms share one set of texts instead of one set per form.
    const QString formName = genericList ? kGenericListFormName : FormTextName(form);
    for (const HarvestedText& text : formTexts(form)) {
        ++result.components;
        // A control without a caption is keyed by its items, e.g. items "Evet" and "Hayır" give
        // the source "Evet,Hayır".
        const QString source = text.caption.isEmpty() ? text.items.join(',') : text.caption;
        bool created = false;
        const int id = harvestEntry(db, formName, text.component, source, &created);
        // An entry that could not be read or created is skipped but still counted in components.
        if (id <= 0)
            continue;
        result.registered += created ? 1 : 0;
        // Empty rows of either CTYPE are removed, so the checks below see them as missing and an
        // earlier empty row gets another chance at reuse or machine translation.
        db.exec(QStringLiteral("DELETE FROM LANGSENTD WHERE LANGSENTID=? AND LANGCODE=? AND "
                               "(TRANSLATION IS NULL OR TRANSLATION='')"),
                {id, language});
        if (!StoredTranslation(id, language, 0)) {
            const QString reused = reusableTranslation(db, source, language);
            // The row is written even when nothing was reused, so an empty translation row exists
            // for the editor to fill.
            if (StoreTranslation(id, language, reused, 0))
                ++result.translations;
            if (reused.isEmpty())
                MachineTranslator::instance().requestForEntry(id, source, language);
        }
        // The items row is written only when none exists; later harvests never replace it.
        if (!text.items.isEmpty() && !StoredTranslation(id, language, 1) &&
            StoreTranslation(id, language, text.items.join(','), 1))
            ++result.translations;
    }
    return result;
}

bool CopyTranslationToAllForms(const QString& sourceText, const QString& translation,
                               const QString& language) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return false;
    // The checks run in order: rights, a non-empty translation, then the question, and nothing is
    // written before all pass.
    if (!MayEditTranslations()()) {
        ShowInfo(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
        return false;
    }
    if (translation.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Çevirisi yapılmamış. Önce çevirisini giriniz."));
        return false;
    }
    if (!AskYesNo("Tüm Formlarda " + sourceText + "  Çevrilecektir. Onaylayınız"))
        return false;
    // Only CTYPE 0 rows already present in the language change; an entry with no row in that
    // language gets none. The translation is cut to 500 characters.
    const StatementResult r = module->DBSetup.exec(
        QStringLiteral("UPDATE LANGSENTD SET TRANSLATION=? WHERE COALESCE(CTYPE,0)=0 AND "
                       "LANGCODE=? AND LANGSENTID IN (SELECT LANGSENTID FROM LANGSENT WHERE "
                       "LANGSENT=?)"),
        {translation.left(500), language, sourceText});
    if (!r.ok)
        ShowError(r.error);
    return r.ok;
}

} // namespace pos
