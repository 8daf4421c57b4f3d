/*
 * Translates user-interface text through two tables. LANGSENT holds the source texts, keyed by
 * form name, component name and a normalised text. LANGSENTD holds their translations per language
 * code and CTYPE. Translate registers unseen texts, requests machine translations for empty ones,
 * and may let a permitted user type a correction. TranslateForm applies stored rows to a form's
 * widgets by object name, and LocalizedFile picks or creates per-language copies of program files.
 * Three process-wide flags, set through FlagScope, block recursion, mark form translation and
 * force correction prompts.
 */
#include "ui/Translation.h"

#include "core/Counters.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "ui/MachineTranslator.h"
#include "ui/UiSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

namespace pos {

namespace {

// True only while TranslateForm runs; IsTranslatingForm reports it.
bool& translatingFlag() {
    static bool flag = false;
    return flag;
}

// Translate shows dialogs and reports errors, which pass through Translate again.
bool& insideTranslate() {
    static bool inside = false;
    return inside;
}

bool& correctionAsked() {
    static bool asked = false;
    return asked;
}

class FlagScope {
public:
    // The previous value is saved and restored, so a nested scope returns the flag to the outer
    // state instead of clearing it.
    explicit FlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = saved_; }

private:
    bool& flag_;
    bool saved_;
};

TZelvoriDB* setupDb() {
    TFSDM* module = TFSDM::instance();
    // Without the module every lookup and store below reports failure (0, false or no value)
    // instead of touching a database.
    return module ? &module->DBSetup : nullptr;
}

// Empty texts are stored as '' (not NULL), so the unique key of LANGSENT holds for them too.
QVariant textValue(const QString& text, int maxLength) {
    // Truncating to the column width here means lookup and insert use the same cut text; 50 for
    // names, 255 for the text, 500 for translations.
    return QVariant(text.isNull() ? QString(QLatin1String("")) : text.left(maxLength));
}

int findEntry(TZelvoriDB& db, const QVariantList& keys) {
    // COALESCE lets rows stored with NULL names match the empty name.
    const StatementResult r =
        db.exec(QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE COALESCE(FORMNAME,'')=? AND "
                               "COALESCE(COMPNAME,'')=? AND LANGSENT=?"),
                keys);
    // 0 stands for both not found and a failed query; real ids are taken as positive.
    return r.ok && r.hasRows() ? r.value().toInt() : 0;
}

int nextEntryId(TZelvoriDB& db) {
    TDDSet numbering(&db);
    // WHERE 1=0 returns no rows; the dataset is opened only to be handed to DatasetCounter, whose
    // result is the new id. A failed open gives 0.
    numbering.commandText = QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE 1=0");
    return numbering.open() ? DatasetCounter(numbering) : 0;
}

// A button group yields its radio buttons. A single button, a radio button included, yields none,
// so it is treated as a caption. Any other object yields its direct child radio buttons, such as
// those in a group box, in child order.
QList<QRadioButton*> radioItems(const QObject* component) {
    if (auto* group = qobject_cast<const QButtonGroup*>(component)) {
        QList<QRadioButton*> items;
        for (QAbstractButton* button : group->buttons())
            if (auto* radio = qobject_cast<QRadioButton*>(button))
                items << radio;
        return items;
    }
    if (qobject_cast<const QAbstractButton*>(component))
        return {};
    return component->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QString LoginLanguage() {
    // The language is trimmed so stray spaces never count as a language code.
    return LoginContext::current().Language.trimmed();
}

bool TranslationOn() {
    // Off when no language is set or it is Turkish in any case: "tr" and " TR " both return false.
    const QString language = LoginLanguage().toUpper();
    return !language.isEmpty() && language != QLatin1String("TR");
}

QString DictionaryKey(const QString& text) {
    // Each Turkish letter is mapped by position to its ASCII base, and then ASCII a to z is
    // upper-cased. "Şifre girin" becomes "SIFRE GIRIN". Other non-ASCII characters stay as they
    // are.
    static const QString from = QStringLiteral("çÇşŞıİğĞüÜöÖ");
    static const QString to = QStringLiteral("cCsSiIgGuUoO");
    QString key = text;
    for (QChar& c : key) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return key.left(255);
}

// Finds or creates the LANGSENT row for the triple, giving 0 when there is no database, no new id,
// or no row after a failed insert.
int DictionaryEntry(const QString& formName, const QString& componentName,
                    const QString& sourceText) {
    TZelvoriDB* db = setupDb();
    if (!db)
        return 0;
    const QVariantList keys = {textValue(formName, 50), textValue(componentName, 50),
                               textValue(sourceText, 255)};
    if (const int found = findEntry(*db, keys))
        return found;
    const int id = nextEntryId(*db);
    if (id <= 0)
        return 0;
    const StatementResult inserted = db->exec(
        QStringLiteral(
            "INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,LANGSENT) VALUES (?,?,?,?)"),
        {id, keys[0], keys[1], keys[2]});
    // Another terminal may have registered the same text a moment earlier.
    return inserted.ok ? id : findEntry(*db, keys);
}

// No value means no row exists. A row whose TRANSLATION is NULL or empty yields an empty string,
// so callers can tell "never registered" from "not yet translated".
std::optional<QString> StoredTranslation(int entryId, const QString& language, int ctype) {
    TZelvoriDB* db = setupDb();
    if (!db || entryId <= 0)
        return std::nullopt;
    const StatementResult r = db->exec(
        QStringLiteral("SELECT TRANSLATION FROM LANGSENTD WHERE LANGCODE=? AND LANGSENTID=? AND "
                       "COALESCE(CTYPE,0)=?"),
        {language, entryId, ctype});
    if (!r.ok || !r.hasRows())
        return std::nullopt;
    return r.value().toString();
}

// An update followed by an insert when no row matched. The translation is stored as '' when null,
// and cut to 500 characters.
bool StoreTranslation(int entryId, const QString& language, const QString& translation, int ctype) {
    TZelvoriDB* db = setupDb();
    if (!db || entryId <= 0)
        return false;
    const QVariant text = textValue(translation, 500);
    const StatementResult updated = db->exec(
        QStringLiteral("UPDATE LANGSENTD SET TRANSLATION=? WHERE LANGSENTID=? AND LANGCODE=? AND "
                       "COALESCE(CTYPE,0)=?"),
        {text, entryId, language, ctype});
    if (!updated.ok)
        return false;
    // Zero affected rows means no row exists for this id, language and CTYPE yet, so one is
    // inserted.
    if (updated.rowsAffected > 0)
        return true;
    return db
        ->exec(QStringLiteral("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION,CTYPE) "
                              "VALUES (?,?,?,?)"),
               {entryId, language, text, ctype})
        .ok;
}

QString Translate(const QString& text, const QString& formName, const QString& componentName) {
    // A call made from inside Translate, for example by its own dialog or error report, returns
    // the text untouched instead of recursing.
    if (!TranslationOn() || text.trimmed().isEmpty() || insideTranslate())
        return text;
    FlagScope scope(insideTranslate());
    const QString language = LoginLanguage();
    // The dictionary is keyed on the normalised text, so "Şifre" and "SIFRE" share one entry
    // within a form and component. The untouched text is still what the machine translator and the
    // dialog receive.
    const int id = DictionaryEntry(formName, componentName, DictionaryKey(text));
    if (id <= 0)
        return text;
    const std::optional<QString> stored = StoredTranslation(id, language);
    // The empty row created here makes later calls find a row instead of inserting again.
    if (!stored)
        StoreTranslation(id, language, QString());
    QString translation = stored.value_or(QString());
    // The request is not awaited; while the translation stays empty, every call requests again and
    // returns the source text.
    if (translation.isEmpty())
        MachineTranslator::instance().requestForEntry(id, text, language);
    const bool confirm = correctionAsked() || TranslationsConfirmed();
    // MayEditTranslations returns the check itself, and the second pair of parentheses calls it;
    // the prompt appears only for permitted users.
    if (confirm && MayEditTranslations()()) {
        const std::optional<QString> typed = DialogService::instance().askText(
            "Please Enter " + language + " Translation :", text, translation, false);
        // Cancelling or leaving the text unchanged keeps the old translation; a typed text is used
        // only after it has been stored.
        if (typed && *typed != translation && StoreTranslation(id, language, *typed))
            translation = *typed;
    }
    return translation.isEmpty() ? text : translation;
}

QString TranslateForCorrection(const QString& text) {
    // A process-wide switch, not the shared setting: other terminals must not start asking.
    FlagScope scope(correctionAsked());
    // Only this call and the calls nested in it see the flag; it is restored on return.
    return Translate(text);
}

// Uses the object name or, when empty, the class name without its namespace and without a leading
// T, upper-cased: an unnamed pos::TSalesForm gives "SALESFORM".
QString FormTextName(const QWidget* form) {
    QString name = form->objectName();
    if (name.isEmpty()) {
        name =
            QString::fromLatin1(form->metaObject()->className()).section(QLatin1String("::"), -1);
        if (name.startsWith('T'))
            name = name.mid(1);
    }
    return name.toUpper();
}

bool IsTranslatingForm() {
    return translatingFlag();
}

// QMenu is tested before the window branch because a menu is a window and would otherwise report
// its window title; QAction is not a widget and needs its own branch.
QString ComponentCaption(const QObject* component) {
    if (auto* label = qobject_cast<const QLabel*>(component))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(component))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(component))
        return group->title();
    if (auto* action = qobject_cast<const QAction*>(component))
        return action->text();
    if (auto* menu = qobject_cast<const QMenu*>(component))
        return menu->title();
    if (auto* widget = qobject_cast<const QWidget*>(component); widget && widget->isWindow())
        return widget->windowTitle();
    return {};
}

// The order of the list is the order that comma-separated CTYPE rows are applied back in by
// SetComponentItems.
QStringList ComponentItems(const QObject* component) {
    QStringList items;
    if (auto* combo = qobject_cast<const QComboBox*>(component)) {
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    } else if (auto* tabs = qobject_cast<const QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count(); ++i)
            items << tabs->tabText(i);
    } else if (auto* bar = qobject_cast<const QTabBar*>(component)) {
        for (int i = 0; i < bar->count(); ++i)
            items << bar->tabText(i);
    } else if (auto* tree = qobject_cast<const QTreeWidget*>(component)) {
        for (int i = 0; i < tree->columnCount(); ++i)
            items << tree->headerItem()->text(i);
    } else if (auto* table = qobject_cast<const QTableWidget*>(component)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            const QTableWidgetItem* header = table->horizontalHeaderItem(i);
            // A column without a header item still gives an empty entry, so the positions stay
            // aligned.
            items << (header ? header->text() : QString());
        }
    } else {
        for (const QRadioButton* radio : radioItems(component))
            items << radio->text();
    }
    return items;
}

// Tests the kinds in the same order as ComponentCaption and returns false when none matches.
bool SetComponentCaption(QObject* component, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(component))
        group->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(caption);
    else if (auto* widget = qobject_cast<QWidget*>(component); widget && widget->isWindow())
        widget->setWindowTitle(caption);
    else
        return false;
    return true;
}

// Only the first min(count, items) positions change: extra items are ignored, and positions
// without an item keep their text. Missing table header items are created.
bool SetComponentItems(QObject* component, const QStringList& items) {
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        for (int i = 0; i < combo->count() && i < items.size(); ++i)
            combo->setItemText(i, items[i]);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count() && i < items.size(); ++i)
            tabs->setTabText(i, items[i]);
    } else if (auto* bar = qobject_cast<QTabBar*>(component)) {
        for (int i = 0; i < bar->count() && i < items.size(); ++i)
            bar->setTabText(i, items[i]);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(component)) {
        for (int i = 0; i < tree->columnCount() && i < items.size(); ++i)
            tree->headerItem()->setText(i, items[i]);
    } else if (auto* table = qobject_cast<QTableWidget*>(component)) {
        for (int i = 0; i < table->columnCount() && i < items.size(); ++i) {
            if (QTableWidgetItem* header = table->horizontalHeaderItem(i))
                header->setText(items[i]);
            else
                table->setHorizontalHeaderItem(i, new QTableWidgetItem(items[i]));
        }
    } else {
        const QList<QRadioButton*> radios = radioItems(component);
        if (radios.isEmpty())
            return false;
        for (int i = 0; i < radios.size() && i < items.size(); ++i)
            radios[i]->setText(items[i]);
    }
    return true;
}

// Applies every non-empty LANGSENTD row of the form's names and the language to the captions and
// item lists found on the form.
void TranslateForm(QWidget* form, const QString& language, bool genericList) {
    if (!form)
        return;
    FlagScope scope(translatingFlag());
    const QString upper = language.trimmed().toUpper();
    // The Georgian font is set before the database and language checks, so it applies even when no
    // rows can be read.
    if (upper == QLatin1String("KA")) {
        QFont font = form->font();
        font.setFamily(GeorgianFontName());
        form->setFont(font); // children inherit it
    }
    TZelvoriDB* db = setupDb();
    if (!db || upper.isEmpty() || upper == QLatin1String("TR"))
        return;
    const QString formName = FormTextName(form);
    // The shared texts of generic list forms only apply to those; others match no name.
    const QString sharedName = genericList ? kGenericListFormName : formName;
    // LANGCODE is compared with the trimmed language as passed, not upper-cased. Rows come in
    // ascending CTYPE order, so caption rows are applied before item-list rows.
    const StatementResult rows = db->exec(
        QStringLiteral("SELECT COMPNAME,LANGSENT AS CAPTION,TRANSLATION,COALESCE(CTYPE,0) AS CTYPE "
                       "FROM LANGSENTD INNER JOIN LANGSENT ON "
                       "LANGSENT.LANGSENTID=LANGSENTD.LANGSENTID "
                       "WHERE (FORMNAME=? OR FORMNAME=?) AND LANGCODE=? ORDER BY LANGSENTD.CTYPE"),
        {sharedName, formName, language.trimmed()});
    if (!rows.ok)
        return;
    const int nameAt = rows.columnIndex(QStringLiteral("COMPNAME"));
    const int translationAt = rows.columnIndex(QStringLiteral("TRANSLATION"));
    const int typeAt = rows.columnIndex(QStringLiteral("CTYPE"));
    for (const QVariantList& row : rows.rows) {
        const QString component = row.value(nameAt).toString();
        const QString translation = row.value(translationAt).toString();
        // Empty rows, such as those Translate creates as placeholders, leave the source text in
        // place.
        if (translation.isEmpty())
            continue;
        // A row named after the form itself, by its object name or by FormTextName in any case,
        // sets the window title and the caption action, if one exists.
        if (component.compare(form->objectName(), Qt::CaseInsensitive) == 0 ||
            component.compare(formName, Qt::CaseInsensitive) == 0) {
            form->setWindowTitle(translation);
            if (auto* caption = form->findChild<QAction*>(QStringLiteral("mnuFormCaption")))
                caption->setText(translation);
            continue;
        }
        // The lookup goes by object name through all descendants and takes the first match.
        QObject* target = form->findChild<QObject*>(component);
        if (!target)
            continue;
        // Any non-zero CTYPE marks an item list split on commas: "A,B,C" sets three items, so a
        // list item cannot itself contain a comma.
        if (row.value(typeAt).toInt() != 0)
            SetComponentItems(target, translation.split(','));
        else
            SetComponentCaption(target, translation);
    }
}

// Returns the plain path when the file is not found or translation is off. Otherwise it returns a
// copy in a folder named after the base and the language, creating that copy on first use.
QString LocalizedFile(const QString& fileName, const QString& folderBase) {
    const QString plain = ProgramFolder::fileInside(fileName, nullptr, folderBase);
    if (plain.isEmpty() || !TranslationOn())
        return plain;
    const QString language = LoginLanguage().toLower();
    // The language is the user's or typed at login: its folder stays in the program folder too.
    QString why;
    // Example: base "Reports" with language "de" looks for the folder "Reports_de".
    const QString inside = ProgramFolder::fileInside(folderBase + '_' + language, &why);
    if (inside.isEmpty()) {
        // When no such folder can be resolved, the reason is logged and the plain file is used
        // instead.
        qWarning().noquote() << why;
        return plain;
    }
    const QString folder = ProgramFolder::ensureFolder(inside);
    const QString target = folder + fileName;
    // An existing language copy always wins and is never overwritten, so edits made to it persist.
    if (QFileInfo::exists(target))
        return target;
    QString source = plain;
    // For languages other than en, an existing English copy is the seed instead of the plain file.
    if (language != QLatin1String("en")) {
        const QString english = ProgramFolder::file(folderBase + "_en/" + fileName);
        if (QFileInfo::exists(english))
            source = english;
    }
    if (!QFileInfo::exists(source))
        return plain;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // If copying fails, the caller still gets a readable file: the seed's path.
    return QFile::copy(source, target) ? target : source;
}

std::function<bool()>& MayEditTranslations() {
    // The default allows levels from 7 up. The function is returned by reference, so callers can
    // assign a different check.
    static std::function<bool()> check = [] { return LoginContext::current().Level >= 7; };
    return check;
}

void InstallMessageTranslation() {
    // Messages pass through Translate with only their text, and only while TranslationOn holds.
    MessageTranslator() = [](const QString& text) { return Translate(text); };
    MessageTranslationOn() = [] { return TranslationOn(); };
}

} // namespace pos
