/*
 * Keeps per-form caption overrides in FORMLAR.ETIKETLER as one "component=caption;" string per
 * form, and dictionary translations of captions per language. On each show, TFMultiLang applies
 * the stored captions, installs itself as event filter on every QLabel child, records each label's
 * source caption in a property, then translates the form. A double click on a label goes to
 * RelabelByDoubleClick, which either stores a new caption for everybody or a translation for the
 * login language. Ctrl+Alt+L runs the editor installed in translationEditor and retranslates the
 * form afterwards.
 */
#include "ui/TFMultiLang.h"

#include "core/LoginContext.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "ui/MachineTranslator.h"
#include "ui/Translation.h"
#include "ui/TranslationEditor.h"
#include "ui/UiSettings.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

namespace pos {

namespace {

const QString kLabelDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
const char* const kSourceCaption = "posSourceCaption";

// Null when there is no TFSDM instance; readers then get no labels and StoreFormLabel refuses.
TZelvoriDB* mainDbOfForms() {
    TFSDM* module = TFSDM::instance();
    return module ? &module->DB : nullptr;
}

// The caption as designed: a label already shown translated keeps its source text here.
QString designedCaption(const QLabel* label) {
    // The property is set in showEvent; a label never shown by a TFMultiLang falls back to its
    // current text.
    const QVariant source = label->property(kSourceCaption);
    return source.isValid() ? source.toString() : label->text();
}

} // namespace

QString LabelEntry(const QString& labels, const QString& component) {
    // Names are trimmed and compared case-insensitively, and the caption is everything after the
    // first '=': LabelEntry("LblA=Ad;LblB=Soyad;", "lblb") gives "Soyad". Entries without '=' or
    // starting with '=' are skipped.
    for (const QString& entry : labels.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0 && entry.left(eq).trimmed().compare(component, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1);
    }
    return {};
}

// ReplaceLabelEntry("LblA=Ad;LblB=X;", "LblB", "Y;Z") gives "LblA=Ad;LblB=Y,Z;": the old entry is
// dropped, and the new one is appended last.
QString ReplaceLabelEntry(const QString& labels, const QString& component, const QString& caption) {
    QStringList kept;
    for (const QString& entry : labels.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0 && entry.left(eq).trimmed().compare(component, Qt::CaseInsensitive) == 0)
            continue;
        kept << entry;
    }
    QString clean = caption;
    clean.replace(';', ','); // ";" separates the entries
    kept << component + '=' + clean;
    return kept.join(';') + ';';
}

QString StoredFormLabels(const QString& formName) {
    TZelvoriDB* db = mainDbOfForms();
    if (!db)
        return {};
    const StatementResult r =
        db->exec(QStringLiteral("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI=?"), {formName});
    // A failed query or a missing row gives an empty string, the same as a form with no labels.
    return r.ok && r.hasRows() ? r.value().toString() : QString();
}

bool StoreFormLabel(const QString& formName, const QString& component, const QString& caption,
                    QString* error) {
    TZelvoriDB* db = mainDbOfForms();
    if (!db || component.isEmpty()) {
        *error = QStringLiteral("Etiket Kaydedilemedi.");
        return false;
    }
    const StatementResult current =
        db->exec(QStringLiteral("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI=?"), {formName});
    if (!current.ok) {
        *error = current.error;
        return false;
    }
    const QString labels = ReplaceLabelEntry(
        current.hasRows() ? current.value().toString() : QString(), component, caption);
    // The length is checked before anything is written, so an overlong list leaves the stored row
    // unchanged.
    if (labels.size() > 255) {
        *error = QStringLiteral("Formun Etiket Listesi Çok Uzun; Etiket Kaydedilemedi.");
        return false;
    }
    // The existing row is updated; a form with no row gets one inserted.
    const StatementResult saved =
        current.hasRows()
            ? db->exec(QStringLiteral("UPDATE FORMLAR SET ETIKETLER=? WHERE FORMADI=?"),
                       {labels, formName})
            : db->exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI,ETIKETLER) VALUES (?,?)"),
                       {formName, labels});
    if (!saved.ok)
        *error = saved.error;
    return saved.ok;
}

bool RelabelByDoubleClick(QWidget* form, QLabel* label) {
    if (!form || !label || label->objectName().isEmpty())
        return false;
    // MayEditTranslations returns a callable, which is invoked here.
    if (!MayEditTranslations()()) {
        ShowInfo(kLabelDenied);
        return false;
    }
    DialogService& dialogs = DialogService::instance();
    const QString formName = FormTextName(form);
    // A new caption is asked for when translation is off or double-click translation is disabled;
    // otherwise the label's translation is edited.
    const bool relabel = !TranslationOn() || !LabelDoubleClickTranslates();
    if (relabel) {
        const QString title = Translate(QStringLiteral("Yeni Etiket"));
        const std::optional<QString> typed = dialogs.askText(title, title, label->text(), false);
        // A cancel or an unchanged caption writes nothing.
        if (!typed || *typed == label->text())
            return false;
        QString error;
        if (!StoreFormLabel(formName, label->objectName(), *typed, &error)) {
            ShowError(error);
            return false;
        }
        // The label changes only after the caption has been stored.
        label->setText(*typed);
        return true;
    }
    const QString language = LoginLanguage();
    const QString source = designedCaption(label);
    // A non-positive id means no dictionary entry could be had, and nothing is asked.
    const int id = DictionaryEntry(formName, label->objectName(), source);
    if (id <= 0)
        return false;
    const QString stored = StoredTranslation(id, language).value_or(QString());
    // A machine translation is requested when none is stored, while the prompt starts from the
    // label's current text.
    if (stored.isEmpty())
        MachineTranslator::instance().requestForEntry(id, source, language);
    const std::optional<QString> typed = dialogs.askText(
        language + " Translation", source, stored.isEmpty() ? label->text() : stored, false);
    // An empty, unchanged or unstored translation leaves the label as it is.
    if (!typed || typed->isEmpty() || *typed == stored || !StoreTranslation(id, language, *typed))
        return false;
    // The source caption is kept so later double clicks look up the same dictionary entry rather
    // than the translated text.
    label->setProperty(kSourceCaption, source);
    label->setText(*typed);
    return true;
}

TFMultiLang::TFMultiLang(QWidget* parent) : QDialog(parent) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), this);
    shortcut->setObjectName(QStringLiteral("TranslationShortcut"));
    connect(shortcut, &QShortcut::activated, this, [this] { openTranslationEditor(); });
}

TFMultiLang::EditorOpener& TFMultiLang::translationEditor() {
    // A function-local static shared by every form, empty until something assigns an opener.
    static EditorOpener opener;
    return opener;
}

bool TFMultiLang::openTranslationEditor() {
    if (!MayEditTranslations()()) {
        ShowInfo(kLabelDenied);
        return false;
    }
    const EditorOpener& opener = translationEditor();
    if (!opener)
        return false;
    const TranslationFilter filter = TranslationEditorFilter(FormTextName(this), LoginLanguage());
    opener(this, filter.sql, filter.values);
    // The form is retranslated so edits made in the editor show at once.
    TranslateForm(this, LoginLanguage(), isGenericList());
    return true;
}

void TFMultiLang::applyStoredLabels() {
    const QString labels = StoredFormLabels(FormTextName(this));
    for (const QString& entry : labels.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf('=');
        if (eq <= 0)
            continue;
        // findChild searches recursively by exact object name; entries naming no child are
        // skipped.
        if (auto* label = findChild<QLabel*>(entry.left(eq).trimmed()))
            label->setText(entry.mid(eq + 1));
    }
}

void TFMultiLang::showEvent(QShowEvent* event) {
    applyStoredLabels();
    for (QLabel* label : findChildren<QLabel*>()) {
        label->removeEventFilter(this); // shown again: one filter per label
        label->installEventFilter(this);
        // Stored captions were applied just before, so a label's first recorded source caption is
        // its relabelled text.
        if (!label->property(kSourceCaption).isValid())
            label->setProperty(kSourceCaption, label->text());
    }
    // Translation runs last, over the relabelled captions.
    TranslateForm(this, LoginLanguage(), isGenericList());
    QDialog::showEvent(event);
}

bool TFMultiLang::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            RelabelByDoubleClick(this, label);
            // Every label double click is consumed, even when RelabelByDoubleClick changed
            // nothing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pos
