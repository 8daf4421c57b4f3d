#pragma once

#include "StdForms/ListQuery.h"
#include "StdForms/RecordDelete.h"
#include "StdForms/ScreenConfig.h"
#include "StdForms/ScreenRights.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pos {

class TDDSet;

// The value of the first field of the record last picked, or saved on a screen opened on its
// record page; the opener clears it. Callers that opened a screen to choose or create a record
// read it after the screen closed.
QString& SelectedKey();

// The steps a screen of the family may add to, in the order they run. Every one does nothing
// unless overridden.
class StdScreenHooks {
public:
    virtual ~StdScreenHooks() = default;
    // Before the configuration is read and the list opened (the dataset may still be shaped).
    virtual void BeforeOpen(TDDSet&) {}
    // The list is open and the rights are known.
    virtual void AfterOpen(TDDSet&) {}
    // A new record was inserted (by add, not by copy): its starting values.
    virtual void NewRecordDefaults(TDDSet&) {}
    // Before the record is posted, after the required fields passed; false (with the reason in
    // error) stops the save.
    virtual bool BeforePost(TDDSet&, QString* /*error*/) { return true; }
    virtual void AfterSave(TDDSet&) {}
    virtual void AfterCancel(TDDSet&) {}
    virtual void AfterDelete(TDDSet&) {}
};

enum class ScreenPage { List = 0, Record = 1, Detail = 2 };

// What a generic data screen does, without its window: its configuration row, the rights of the
// user, the list with its filter row, tabs and date bar, and the record actions (add, edit, save,
// cancel, delete, copy, pick). Refusals and failures are told through the dialog service; a
// refused or failed save leaves the record as it was typed, still being edited.
class StdScreenController {
public:
    StdScreenController(TDDSet& set, ScreenDesign design, StdScreenHooks* hooks = nullptr);

    // Creation and opening: the configuration row (made at the first opening), the rights, the
    // list's row limit, date field and tab field, then the list read. False when the
    // configuration could not be read or the list not opened (told).
    bool open();
    bool isOpen() const { return opened_; }

    TDDSet& dataset() { return set_; }
    const ScreenDesign& design() const { return design_; }
    const ScreenConfig& config() const { return config_; }
    const ScreenRights& rights() const { return rights_; }
    // An action's right taken away (or given back) after the rights were read.
    ScreenRights& rights() { return rights_; }
    ListQuery& query() { return query_; }

    // The base filter, AND-ed to what the screen was designed with; values bound.
    void addBaseFilter(const QString& condition, const QVariantList& values = {});
    // The base filter replaced (the list read again when open).
    void setBaseFilter(const QString& condition, const QVariantList& values = {});

    // The list page. Each refreshes the list; false (the reason told in the status line) when
    // the input cannot be read as the column's kind: the filter in force stays.
    bool setFilterText(const QString& field, const QString& typed);
    QString filterText(const QString& field) const { return filterTexts_.value(field.toUpper()); }
    bool selectTab(const QString& caption);
    bool setDateBar(bool shown, const QDate& from, const QDate& to);
    bool setSort(const QList<SortColumn>& columns);
    // Reads the list again when what filters it changed; true on success (failures told).
    bool refresh();
    // "n / count" for the record counter.
    QString recordCounter();
    // The captions of the tab strip ("&0 HEPSI" first); empty without tabs.
    QStringList tabCaptions();

    // Records. Each returns whether it did what was asked; refusals are told.
    bool add();              // "Ekle": a new record on the record page
    bool edit(int row = -1); // "Yenile": the record (current when -1) edited on the record page
    bool view(int row = -1); // "Gör": shown on the record page, not edited
    bool save();             // "Kaydet"
    bool cancel();           // "Vazgeç"
    bool copy();             // "Çoğalt": a copy of the current record, not saved yet
    DeleteOutcome remove(const QList<int>& rows); // "Sil": the rows, or the current one
    bool pick(int row = -1); // "Seç" in picker mode: the key taken and the screen finished

    // The value typed into a record editor, read as the field's kind (numbers with either
    // decimal mark, dates "dd.MM.yyyy"); empty text is null. False (told) when it does not read.
    bool setFieldText(const QString& field, const QString& text);
    bool setFieldValue(const QString& field, const QVariant& value);
    bool editing() const;
    bool modified() const { return modified_; }
    // An editor of the record page was changed (its value not handed in yet).
    void markModified() { modified_ = true; }
    // A field the database numbers (an identity key): never typed.
    bool isDatabaseNumbered(const QString& field) const;

    // "Zorunlu Alanları Seç" and "Form Tasarımını Orjinale Çevir".
    bool chooseRequiredFields();
    bool dropConfiguration();
    const QString& requiredFields() const { return required_; }

    ScreenPage page() const { return page_; }
    void showPage(ScreenPage page);
    int startPage() const { return startPage_; }
    void setStartPage(int page) { startPage_ = page; }
    bool pickerMode() const { return picker_; }
    void setPickerMode(bool on) { picker_ = on; }
    bool picked() const { return picked_; }

    // Told when the page changes and when the screen has done its work (the value is the
    // dialog result: accepted after a save or pick on a screen opened for it, else rejected).
    std::function<void(ScreenPage)> onPageChanged;
    std::function<void(bool accepted)> onFinished;

private:
    bool refuse(const QString& what);
    bool mayPost();
    bool ensureActive();
    QStringList notCopiedFields() const;
    bool applyListFilter();

    TDDSet& set_;
    ScreenDesign design_;
    StdScreenHooks* hooks_;
    StdScreenHooks noHooks_;
    ScreenConfig config_;
    ScreenRights rights_;
    ListQuery query_;
    QString required_;
    QHash<QString, QString> filterTexts_; // upper-case field name to the typed text
    QStringList filterOrder_;
    ScreenPage page_ = ScreenPage::List;
    int startPage_ = 0;
    bool opened_ = false;
    bool modified_ = false;
    bool picker_ = false;
    bool picked_ = false;
};

} // namespace pos
