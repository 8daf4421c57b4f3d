/*
 * Drives a generic data screen over one TDDSet. open() merges the dataset with the design, reads
 * the configuration row and the rights, sets up query_, and reads the list. The list-page setters
 * change query_ and then refresh. The record actions check rights_, move the dataset through
 * append, edit, post or cancel, track modified_, and switch pages through showPage. On a screen
 * started on its record page, or in picker mode, save and pick write SelectedKey and call
 * onFinished. The hooks run at fixed points; noHooks_ stands in when none are given.
 */
#include "StdForms/StdScreenController.h"

#include "StdForms/FilterRowText.h"
#include "StdForms/FilterSql.h"
#include "StdForms/ListFields.h"
#include "StdForms/ListTabs.h"
#include "StdForms/RecordCopy.h"
#include "StdForms/RequiredFields.h"
#include "StdForms/ScreenCustomising.h"
#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/schema/Catalogue.h"
#include "platform/DialogService.h"

namespace pos {

namespace {

// Pages of rows the list reads at a time: a long list opens without reading every row.
constexpr int kListPageRows = 200;

} // namespace

// A function-local static: one key shared by every controller in the program, created on first
// use.
QString& SelectedKey() {
    static QString key;
    return key;
}

// When no hooks are given, hooks_ points at the controller's own noHooks_, so every later hooks_->
// call needs no null check.
StdScreenController::StdScreenController(TDDSet& set, ScreenDesign design, StdScreenHooks* hooks)
    : set_(set), design_(std::move(design)), hooks_(hooks ? hooks : &noHooks_), query_(set) {}

bool StdScreenController::open() {
    // Only the first successful call does any work; later calls return true at once.
    if (opened_)
        return true;
    UpgradeScreenTable();
    hooks_->BeforeOpen(set_);
    // The dataset and the design complete each other: a screen gives one or the other.
    if (set_.eTableName.isEmpty() && set_.commandText.isEmpty())
        set_.eTableName = design_.table;
    if (set_.eOrder.isEmpty())
        set_.eOrder = design_.order;
    if (set_.eColumns.isEmpty())
        set_.eColumns = design_.columns;
    // The design then takes back what the dataset supplied. For example, a dataset with eTableName
    // "STOK" and a design with no table hands "STOK" to LoadScreenConfig.
    if (design_.table.isEmpty())
        design_.table = set_.eTableName;
    if (design_.filter.isEmpty())
        design_.filter = set_.eFilter;
    if (design_.order.isEmpty())
        design_.order = set_.eOrder;
    if (design_.columns.isEmpty())
        design_.columns = set_.eColumns;
    const std::optional<ScreenConfig> config = LoadScreenConfig(design_);
    // LoadScreenConfig has already reported the error.
    if (!config)
        return false;
    config_ = *config;
    required_ = config_.requiredFields;
    rights_ = RightsOfScreen(design_.caption);
    // Paging is set only when the dataset has no page size of its own.
    if (set_.ePageSize == 0)
        set_.ePageSize = kListPageRows;
    // maxRows is text; empty or non-numeric text becomes 0.
    query_.setMaxRows(config_.maxRows.toInt());
    query_.setDateField(config_.dateField);
    query_.setTabField(config_.tabField);
    // opened_ must be set before refresh(), because refresh() on an unopened controller calls
    // open() again. It is reset on failure so that a later open() retries.
    opened_ = true;
    if (!refresh()) {
        opened_ = false;
        return false;
    }
    hooks_->AfterOpen(set_);
    return true;
}

void StdScreenController::addBaseFilter(const QString& condition, const QVariantList& values) {
    // A blank condition is ignored together with its values. Otherwise "A=?" plus "B=?" becomes
    // "(A=?) AND (B=?)", with the parameters appended in the same order.
    if (condition.trimmed().isEmpty())
        return;
    set_.eFilter = set_.eFilter.trimmed().isEmpty()
                       ? condition
                       : '(' + set_.eFilter + QStringLiteral(") AND (") + condition + ')';
    set_.eFilterParams += values;
    // The list is read again only when the dataset is already active.
    if (set_.isActive()) {
        set_.close();
        refresh();
    }
}

void StdScreenController::setBaseFilter(const QString& condition, const QVariantList& values) {
    // An empty condition clears the base filter.
    set_.eFilter = condition;
    set_.eFilterParams = values;
    if (set_.isActive()) {
        set_.close();
        refresh();
    }
}

bool StdScreenController::refresh() {
    // Before the first opening, refresh() is the same as open(), which reads the list itself.
    if (!opened_)
        return open();
    QString error;
    if (!query_.refresh(&error)) {
        ShowError(error);
        return false;
    }
    return true;
}

QString StdScreenController::recordCounter() {
    return query_.recordCounter(false);
}

QStringList StdScreenController::tabCaptions() {
    QStringList captions;
    QString error;
    if (!TFSDM::instance() || !ListTabs::captions(config_.tabField, config_.tabSql, config_.tabs,
                                                  TFSDM::instance()->DB, &captions, &error)) {
        // An empty error, such as having no data module, returns no tabs without a message.
        if (!error.isEmpty())
            ShowError(error);
        return {};
    }
    return captions;
}

bool StdScreenController::applyListFilter() {
    QList<QPair<QString, QString>> typed;
    // Fields are passed in the order they were first typed into, including fields since cleared to
    // empty text.
    for (const QString& field : std::as_const(filterOrder_))
        typed << qMakePair(field, filterTexts_.value(field));
    const FilterTree tree = FilterRowTree(typed);
    QString error;
    if (tree.isEmpty()) {
        // An empty tree removes the list filter instead of setting one.
        query_.clearListFilter();
    } else if (!query_.setListFilter(tree, &error)) {
        // Told in the status line: the person is still typing.
        ShowStatus(error);
        return false;
    }
    // A successful filter clears any earlier complaint from the status line.
    ShowStatus(QString());
    return refresh();
}

bool StdScreenController::setFilterText(const QString& field, const QString& typed) {
    // The key is upper-cased, so "ad" and "AD" share one entry.
    const QString key = field.toUpper();
    if (!filterOrder_.contains(key))
        filterOrder_ << key;
    filterTexts_.insert(key, typed);
    return applyListFilter();
}

bool StdScreenController::selectTab(const QString& caption) {
    QString error;
    if (!query_.selectTab(caption, &error)) {
        ShowError(error);
        return false;
    }
    return refresh();
}

bool StdScreenController::setDateBar(bool shown, const QDate& from, const QDate& to) {
    // "Shown" takes effect only when the configuration names a date field.
    query_.setDateBar(shown && config_.hasDateBar(), from, to);
    return refresh();
}

bool StdScreenController::setSort(const QList<SortColumn>& columns) {
    QString error;
    if (!query_.setSort(columns, &error)) {
        ShowError(error);
        return false;
    }
    return refresh();
}

bool StdScreenController::refuse(const QString& what) {
    ShowWarning(what);
    return false;
}

bool StdScreenController::ensureActive() {
    return set_.isActive() || refresh();
}

void StdScreenController::showPage(ScreenPage page) {
    page_ = page;
    if (onPageChanged)
        onPageChanged(page);
}

bool StdScreenController::editing() const {
    return set_.state() == TDDSet::State::Edit || set_.state() == TDDSet::State::Insert;
}

bool StdScreenController::add() {
    if (!rights_.canAdd)
        return refuse(QStringLiteral("Bu ekranda yeni kayıt ekleme yetkiniz yok."));
    // A changed record is saved after confirmation; an unchanged one is simply cancelled.
    if (editing() && modified_) {
        if (!Confirm(QStringLiteral(
                "Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?")))
            return false;
        if (!save())
            return false;
    } else if (editing()) {
        set_.cancel();
    }
    if (!ensureActive())
        return false;
    // The dataset itself must allow inserts, whatever the user's rights.
    if (!(set_.eAllowedUpdateKinds & TDDSet::ukInsert)) {
        ShowInfo(QStringLiteral("Sadece Okuma Modu Aktif"));
        return false;
    }
    if (!set_.append()) {
        ShowError(set_.lastError());
        return false;
    }
    hooks_->NewRecordDefaults(set_);
    // Reset after NewRecordDefaults, so values set by the hook do not count as the user's changes.
    modified_ = false;
    showPage(ScreenPage::Record);
    return true;
}

bool StdScreenController::edit(int row) {
    if (!rights_.canEdit)
        return refuse(QStringLiteral("Bu ekranda kayıt düzeltme yetkiniz yok."));
    if (!ensureActive())
        return false;
    if (set_.isEmpty())
        return refuse(QStringLiteral("Kayıt Yok!"));
    // A row of -1 keeps the current record.
    if (row >= 0 && !set_.setRecNo(row))
        return refuse(QStringLiteral("Kayıt Yok!"));
    // A list with no modify permission refuses without a message.
    if (!(set_.eAllowedUpdateKinds & TDDSet::ukModify))
        return false; // a read-only list: nothing happens
    if (!set_.edit()) {
        ShowError(set_.lastError());
        return false;
    }
    modified_ = false;
    showPage(ScreenPage::Record);
    return true;
}

// Needs no right: it only shows the record.
bool StdScreenController::view(int row) {
    if (!ensureActive())
        return false;
    if (set_.isEmpty() || (row >= 0 && !set_.setRecNo(row)))
        return refuse(QStringLiteral("Kayıt Yok!"));
    showPage(ScreenPage::Record);
    return true;
}

// Rights are checked again at post time, because rights() can be changed while a record is open.
bool StdScreenController::mayPost() {
    if (set_.state() == TDDSet::State::Insert && !rights_.canAdd)
        return refuse(QStringLiteral("Bu ekranda yeni kayıt ekleme yetkiniz yok."));
    if (set_.state() == TDDSet::State::Edit && !rights_.canEdit)
        return refuse(QStringLiteral("Bu ekranda kayıt düzeltme yetkiniz yok."));
    return true;
}

bool StdScreenController::setFieldValue(const QString& field, const QVariant& value) {
    if (!editing())
        return refuse(QStringLiteral("Kayıt düzeltme modunda değil."));
    if (!set_.setValue(field, value)) {
        ShowError(set_.lastError());
        return false;
    }
    modified_ = true;
    return true;
}

bool StdScreenController::setFieldText(const QString& field, const QString& text) {
    // Text that trims to empty stores null. For a field unknown to the query, the raw text is
    // stored.
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return setFieldValue(field, QVariant());
    const ListField* info = query_.fields().find(field);
    const ListFieldKind kind = info ? info->kind : ListFieldKind::Text;
    switch (kind) {
    case ListFieldKind::Integer: {
        bool ok = false;
        const qlonglong number = typed.toLongLong(&ok);
        // Only whole numbers pass; "12a" or "1.5" is refused.
        if (!ok)
            return refuse(field + QStringLiteral(": tam sayı giriniz (") + typed + ')');
        return setFieldValue(field, number);
    }
    case ListFieldKind::Float: {
        double number = 0;
        if (!ParseAmount(typed, &number))
            return refuse(field + QStringLiteral(": sayı giriniz (") + typed + ')');
        return setFieldValue(field, number);
    }
    case ListFieldKind::Date:
    case ListFieldKind::DateTime: {
        const QDate date = ParseFilterDate(typed);
        if (!date.isValid())
            return refuse(field + QStringLiteral(": tarih giriniz (") + typed + ')');
        return setFieldValue(field, date);
    }
    case ListFieldKind::Boolean: {
        const QString t = typed.toLower();
        // "Evet", "true", "1" and "-1" give 1; any other text gives 0.
        return setFieldValue(field, (t == "1" || t == "-1" || t == "evet" || t == "true") ? 1 : 0);
    }
    default:
        // Text fields keep their untrimmed text.
        return setFieldValue(field, text);
    }
}

bool StdScreenController::save() {
    // With nothing being edited, there is nothing to save, and that counts as success.
    if (!editing())
        return true;
    if (!mayPost())
        return false;
    // The order is rights, required fields, BeforePost, then post. Each step stops the save with
    // the record still being edited.
    const QString missing = MissingRequiredFieldMessage(set_, required_);
    if (!missing.isEmpty()) {
        ShowWarning(missing);
        return false;
    }
    QString error;
    if (!hooks_->BeforePost(set_, &error)) {
        ShowError(error.isEmpty() ? QStringLiteral("Kayıt yapılamadı.") : error);
        return false;
    }
    if (!set_.post()) {
        // Still inserting or editing: what was typed stays for another try.
        ShowError(QStringLiteral("Kayıt yapılamadı : ") + set_.lastError());
        return false;
    }
    modified_ = false;
    hooks_->AfterSave(set_);
    // A screen opened on its record page finishes instead of returning to the list. Its key is the
    // first field of the current record, or empty when no row remains.
    if (startPage_ == 1) {
        SelectedKey() = set_.isEmpty() ? QString() : set_.valueAt(set_.recNo(), 0).toString();
        if (onFinished)
            onFinished(true);
        return true;
    }
    showPage(ScreenPage::List);
    return true;
}

bool StdScreenController::cancel() {
    // Only changes that were made are confirmed. AfterCancel runs even when nothing was being
    // edited.
    if (editing() && modified_ &&
        !AskYesNo(QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?")))
        return false;
    if (editing())
        set_.cancel();
    modified_ = false;
    hooks_->AfterCancel(set_);
    if (startPage_ == 1) {
        if (onFinished)
            onFinished(false);
        return true;
    }
    showPage(ScreenPage::List);
    return true;
}

QStringList StdScreenController::notCopiedFields() const {
    QStringList names;
    for (const QString& name : query_.fields().names()) {
        const ListField* field = query_.fields().find(name);
        // Calculated and lookup fields are left out of a copy.
        if (field && (field->calculated || field->kind == ListFieldKind::Lookup))
            names << name;
    }
    return names;
}

bool StdScreenController::isDatabaseNumbered(const QString& field) const {
    // Brackets are removed so that "[STOK]" matches the catalogue entry "STOK"; the field name is
    // upper-cased before the identity check.
    const TableDef* table =
        Catalogue::instance().table(set_.TableNameFind().remove('[').remove(']'));
    return table && table->isIdentity(field.toUpper());
}

bool StdScreenController::copy() {
    // Copying needs both the copy right and the add right, because the copy is a new record.
    if (!rights_.canCopy || !rights_.canAdd)
        return refuse(QStringLiteral("Bu ekranda kayıt çoğaltma yetkiniz yok."));
    if (!ensureActive())
        return false;
    if (set_.isEmpty())
        return refuse(QStringLiteral("Kayıt Yok!"));
    if (editing())
        set_.cancel();
    if (!CopyCurrentRecord(set_, notCopiedFields())) {
        ShowError(set_.lastError());
        return false;
    }
    // Marked as changed, so cancel asks first and add saves first.
    modified_ = true;
    showPage(ScreenPage::Record);
    return true;
}

DeleteOutcome StdScreenController::remove(const QList<int>& rows) {
    if (!rights_.canDelete) {
        refuse(QStringLiteral("Bu ekranda kayıt silme yetkiniz yok."));
        return DeleteOutcome::Failed;
    }
    // On the detail page, or when the dataset forbids deletes, the call returns Declined without a
    // message; a missing right is reported and returns Failed.
    if (page_ == ScreenPage::Detail || !(set_.eAllowedUpdateKinds & TDDSet::ukDelete))
        return DeleteOutcome::Declined;
    if (set_.isEmpty()) {
        refuse(QStringLiteral("Kayıt Yok!"));
        return DeleteOutcome::Failed;
    }
    if (editing())
        set_.cancel();
    const DeleteOutcome outcome = DeleteSelectedRecords(set_, rows);
    // AfterDelete runs only when the rows were actually deleted.
    if (outcome == DeleteOutcome::Deleted)
        hooks_->AfterDelete(set_);
    return outcome;
}

bool StdScreenController::pick(int row) {
    if (!rights_.canSelect)
        return refuse(QStringLiteral("Bu ekranda kayıt seçme yetkiniz yok."));
    if (set_.isEmpty() || (row >= 0 && !set_.setRecNo(row)))
        return refuse(QStringLiteral("Kayıt Yok!"));
    // Outside picker mode, pick only shows the record.
    if (!picker_)
        return view(row);
    SelectedKey() = set_.valueAt(set_.recNo(), 0).toString();
    picked_ = true;
    if (onFinished)
        onFinished(true);
    return true;
}

bool StdScreenController::chooseRequiredFields() {
    const std::optional<QString> chosen = ChooseRequiredFields(
        config_.name.isEmpty() ? design_.name : config_.name, set_.fieldNames(), required_);
    // A cancelled choice keeps the current required fields.
    if (!chosen)
        return false;
    required_ = *chosen;
    return true;
}

bool StdScreenController::dropConfiguration() {
    return DropScreenConfig(design_.name);
}

} // namespace pos
