#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace pos {

// The shared name of the texts common to every generic list form.
inline const QString kGenericListFormName = QStringLiteral("FSTDDEV");

// True when the login language is neither empty nor Turkish.
bool TranslationOn();
// The login language as stored with translations ("en", "de" ...).
QString LoginLanguage();

// The dictionary key of a message: Turkish letters folded to ASCII, ASCII upper case, at most
// 255 characters.
QString DictionaryKey(const QString& text);

// The text in the login language. An unknown text registers itself in the dictionary; without a
// translation the text comes back as it was. Never fails towards the caller.
QString Translate(const QString& text, const QString& formName = QString(),
                  const QString& componentName = QString());

// Translate, with the box that lets an editor correct the stored translation shown whatever
// "LANG"/"Textlerin Tercumesini Onaylat" says (a double click on a message).
QString TranslateForCorrection(const QString& text);

// The dictionary on the setup database. Each returns 0 / false on a database error.
// The LANGSENTID of a source text, created when missing.
int DictionaryEntry(const QString& formName, const QString& componentName,
                    const QString& sourceText);
// The translation of one entry into one language; nullopt when there is no row.
std::optional<QString> StoredTranslation(int entryId, const QString& language, int ctype = 0);
// Writes a translation (row created when missing).
bool StoreTranslation(int entryId, const QString& language, const QString& translation,
                      int ctype = 0);

// Applies the stored translations of a form (captions, items) for the language. Generic list
// forms also take the texts stored under kGenericListFormName.
void TranslateForm(QWidget* form, const QString& language, bool genericList = false);
// True while TranslateForm runs (controls must not take caption changes as user edits).
bool IsTranslatingForm();
// The name a form's texts are stored under: its object name upper-cased.
QString FormTextName(const QWidget* form);

// Caption and items of any control the translation knows; empty when it has none.
QString ComponentCaption(const QObject* component);
QStringList ComponentItems(const QObject* component);
bool SetComponentCaption(QObject* component, const QString& caption);
// Assigns the items in order; extra items are ignored.
bool SetComponentItems(QObject* component, const QStringList& items);

// The copy of a report file in the login language's folder (base + "_" + language), copied in
// when missing; the plain file when translation is off or nothing could be copied.
QString LocalizedFile(const QString& fileName, const QString& folderBase);

// Relabelling by double click, the translation shortcut and the translation editor change
// texts every user sees; the rights module replaces this check (default: level 7).
std::function<bool()>& MayEditTranslations();

// Puts Translate behind ShowInfo, Confirm ... of the dialog service.
void InstallMessageTranslation();

} // namespace pos
