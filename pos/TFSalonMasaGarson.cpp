/*
 * Edits the salon definitions: departments and their tables, waiters with a card or PIN, and
 * waiter groups with their passwords and rights, all held in one SalonDefinitions object opened in
 * the constructor. Each grid shows one of its datasets through a model that reports a refused
 * edit, and clicking a row moves that dataset's current record, which the delete, password and
 * rights commands use, since they take no row of their own. Each button handler calls one
 * SalonDefinitions operation and hands its result and error text to done, clearing the typed
 * fields only on success. OpenSalonDefinitions asks the password first and shows the window only
 * when the definitions opened.
 */
#include "pos/TFSalonMasaGarson.h"

#include "core/Passwords.h"
#include "core/TDDSetModel.h"
#include "platform/DialogService.h"
#include "pos/PosSettings.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pos {

namespace {

// A grid edit the dataset refuses is shown, not dropped silently.
class SalonGridModel : public TDDSetModel {
public:
    // set_ keeps the dataset so a refused edit can read its reason and cancel the pending change.
    SalonGridModel(TDDSet* set, QObject* parent) : TDDSetModel(set, parent), set_(set) {}
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // An accepted edit returns the base model's result unchanged.
        if (TDDSetModel::setData(index, value, role))
            return true;
        // The reason is read before cancel is called; an empty reason cancels without any message.
        const QString reason = set_->lastError();
        set_->cancel();
        if (!reason.isEmpty())
            ShowInfo(reason);
        return false;
    }

private:
    TDDSet* set_;
};

// Widgets go left to right and are followed by a stretch, so each button row stays packed at its
// left edge.
QHBoxLayout* salonButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

} // namespace

TFSalonMasaGarson::TFSalonMasaGarson(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSalonMasaGarson"));
    setWindowTitle(QStringLiteral("Salon Masa ve Garson Tanımları"));
    QString error;
    // The definitions are opened before the pages are built, because the grids, the group choice
    // and the card label read the datasets while being built. A failure is shown here, yet the
    // window is still built; OpenSalonDefinitions checks isReady and does not show it.
    ready_ = defs_.open(&error);
    if (!ready_)
        ShowError(QStringLiteral("Tanımlar Okunamadı : ") + error);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcTanimlar"));
    pages->addTab(buildSalonPage(), QStringLiteral("Salon ve Masa"));
    pages->addTab(buildWaiterPage(), QStringLiteral("Garson ve Yetkileri"));
    auto* close = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("btnKapat"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(salonButtonRow({close}));
    resize(1000, 700);
}

// hidden holds field names, matched against the dataset's field order to pick the columns to hide.
QTableView* TFSalonMasaGarson::grid(TDDSet& set, const QString& name, const QStringList& hidden) {
    auto* view = new QTableView(this);
    view->setObjectName(name);
    view->setModel(new SalonGridModel(&set, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(kTouchHeight - 8);
    view->horizontalHeader()->setStretchLastSection(true);
    // set is captured by reference and hidden by value: the name list is a temporary at each call
    // site, while set belongs to defs_, a member of this dialog, which also owns the view.
    auto hide = [view, &set, hidden] {
        const QStringList names = set.fieldNames();
        // Column i hides when field i's name is in the list; for the waiter grid only the column
        // of the field ID hides.
        for (int i = 0; i < names.size(); ++i)
            view->setColumnHidden(i, hidden.contains(names[i]));
        // A negative record number leaves the selection as it is.
        if (set.recNo() >= 0)
            view->selectRow(set.recNo());
    };
    hide();
    // Re-run on each dataChanged of the dataset, so the hidden columns and the selected row follow
    // the dataset after it changes.
    connect(&set, &TDDSet::dataChanged, view, hide);
    connect(view, &QTableView::clicked, this,
            [&set](const QModelIndex& index) { set.setRecNo(index.row()); });
    return view;
}

// The error is shown only for a failed operation with a non-empty reason; returning ok lets each
// handler clear its fields only when the operation went through.
bool TFSalonMasaGarson::done(bool ok, const QString& error) {
    if (!ok && !error.isEmpty())
        ShowInfo(error);
    return ok;
}

QWidget* TFSalonMasaGarson::buildSalonPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSalonMasa"));

    auto* departments = new QGroupBox(QStringLiteral("Departmanlar"), page);
    EDepKodu = TouchLineEdit(QStringLiteral("EDepKodu"), departments);
    // Lengths cap the typed text: department code 5, name 50 characters.
    EDepKodu->setMaxLength(5);
    EDepAdi = TouchLineEdit(QStringLiteral("EDepAdi"), departments);
    EDepAdi->setMaxLength(50);
    auto* departmentFields = new QFormLayout;
    departmentFields->addRow(QStringLiteral("Kodu"), EDepKodu);
    departmentFields->addRow(QStringLiteral("Adı"), EDepAdi);
    auto* addDepartment =
        TouchButton(QStringLiteral("Departman Ekle"), QStringLiteral("btnDepartEkle"), departments);
    auto* deleteDepartment =
        TouchButton(QStringLiteral("Departmanı Sil"), QStringLiteral("btnDepartSil"), departments);
    connect(addDepartment, &QPushButton::clicked, this, &TFSalonMasaGarson::btnDepartEkleClick);
    connect(deleteDepartment, &QPushButton::clicked, this, &TFSalonMasaGarson::btnDepartSilClick);
    auto* departmentBox = new QVBoxLayout(departments);
    // The department grid hides no column.
    departmentBox->addWidget(grid(defs_.tDepart, QStringLiteral("grdDepart"), {}));
    departmentBox->addLayout(departmentFields);
    departmentBox->addLayout(salonButtonRow({addDepartment, deleteDepartment}));

    auto* tables = new QGroupBox(QStringLiteral("Masalar"), page);
    EMasaNo = TouchLineEdit(QStringLiteral("EMasaNo"), tables);
    EMasaNo->setMaxLength(10);
    SKisi = new QSpinBox(tables);
    SKisi->setObjectName(QStringLiteral("SKisi"));
    // Seats range from 0 to 99 and start at 2 for each new table.
    SKisi->setRange(0, 99);
    SKisi->setValue(2);
    SKisi->setMinimumHeight(kTouchHeight);
    ESalon = TouchLineEdit(QStringLiteral("ESalon"), tables);
    ESalon->setMaxLength(15);
    auto* tableFields = new QFormLayout;
    tableFields->addRow(QStringLiteral("Masa No"), EMasaNo);
    tableFields->addRow(QStringLiteral("Kişi Sayısı"), SKisi);
    tableFields->addRow(QStringLiteral("Salon"), ESalon);
    auto* addTable =
        TouchButton(QStringLiteral("Masa Ekle"), QStringLiteral("btnMasaEkle"), tables);
    auto* deleteTable =
        TouchButton(QStringLiteral("Masayı Sil"), QStringLiteral("btnMasaSil"), tables);
    connect(addTable, &QPushButton::clicked, this, &TFSalonMasaGarson::btnMasaEkleClick);
    connect(deleteTable, &QPushButton::clicked, this, &TFSalonMasaGarson::btnMasaSilClick);
    auto* tableBox = new QVBoxLayout(tables);
    // The table grid shows only the number, seats and salon fields; its id, department, state and
    // position columns are hidden.
    tableBox->addWidget(grid(defs_.tMasa, QStringLiteral("grdMasa"),
                             {"MASAID", "DEPART", "STATU", "XPOS", "YPOS"}));
    tableBox->addLayout(tableFields);
    tableBox->addLayout(salonButtonRow({addTable, deleteTable}));

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(departments, 1);
    layout->addWidget(tables, 1);
    return page;
}

QWidget* TFSalonMasaGarson::buildWaiterPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGarsonYetki"));

    auto* waiters = new QGroupBox(QStringLiteral("Garsonlar"), page);
    EGKodu = TouchLineEdit(QStringLiteral("EGKodu"), waiters);
    EGKodu->setMaxLength(15);
    EGAdi = TouchLineEdit(QStringLiteral("EGAdi"), waiters);
    EGAdi->setMaxLength(25);
    EGKart = TouchLineEdit(QStringLiteral("EGKart"), waiters);
    EGKart->setEchoMode(QLineEdit::Password);
    EGDepKodu = TouchLineEdit(QStringLiteral("EGDepKodu"), waiters);
    // An empty department list is shown as meaning all departments; codes are written comma
    // separated, e.g. 01,02.
    EGDepKodu->setPlaceholderText(QStringLiteral("01,02 (boş: hepsi)"));
    EGYetki = TouchLineEdit(QStringLiteral("EGYetki"), waiters);
    EGYetki->setPlaceholderText(QStringLiteral("SEF / 7 / boş"));
    CbGrup = new QComboBox(waiters);
    CbGrup->setObjectName(QStringLiteral("CbGrup"));
    CbGrup->setMinimumHeight(kTouchHeight);
    LKart = new QLabel(waiters);
    LKart->setObjectName(QStringLiteral("LKart"));
    auto* waiterFields = new QFormLayout;
    waiterFields->addRow(QStringLiteral("Kodu"), EGKodu);
    waiterFields->addRow(QStringLiteral("Adı"), EGAdi);
    waiterFields->addRow(QStringLiteral("Kart / Şifre"), EGKart);
    waiterFields->addRow(QStringLiteral("Departmanlar"), EGDepKodu);
    waiterFields->addRow(QStringLiteral("Yetki"), EGYetki);
    waiterFields->addRow(QStringLiteral("Grubu"), CbGrup);
    auto* addWaiter =
        TouchButton(QStringLiteral("Garson Ekle"), QStringLiteral("btnGarsonEkle"), waiters);
    auto* setCard = TouchButton(QStringLiteral("Kart / Şifre Kaydet"),
                                QStringLiteral("btnGarsonKart"), waiters);
    auto* deleteWaiter =
        TouchButton(QStringLiteral("Garsonu Sil"), QStringLiteral("btnGarsonSil"), waiters);
    connect(addWaiter, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGarsonEkleClick);
    connect(setCard, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGarsonKartClick);
    connect(deleteWaiter, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGarsonSilClick);
    auto* waiterBox = new QVBoxLayout(waiters);
    // The waiter grid hides only the ID column.
    waiterBox->addWidget(grid(defs_.tGarson, QStringLiteral("grdGarson"), {"ID"}));
    waiterBox->addWidget(LKart);
    waiterBox->addLayout(waiterFields);
    waiterBox->addLayout(salonButtonRow({addWaiter, setCard, deleteWaiter}));
    // The card label follows the current waiter both when the record moves and when the data
    // changes.
    connect(&defs_.tGarson, &TDDSet::currentChanged, this, &TFSalonMasaGarson::showWaiterCard);
    connect(&defs_.tGarson, &TDDSet::dataChanged, this, &TFSalonMasaGarson::showWaiterCard);

    auto* groups = new QGroupBox(QStringLiteral("Garson Grupları ve Yetkileri"), page);
    EGrupAdi = TouchLineEdit(QStringLiteral("EGrupAdi"), groups);
    EGrupAdi->setMaxLength(50);
    EGrupSifre = TouchLineEdit(QStringLiteral("EGrupSifre"), groups);
    EGrupSifre->setEchoMode(QLineEdit::Password);
    auto* groupFields = new QFormLayout;
    groupFields->addRow(QStringLiteral("Grup Adı"), EGrupAdi);
    groupFields->addRow(QStringLiteral("Grup Şifresi"), EGrupSifre);
    auto* addGroup =
        TouchButton(QStringLiteral("Grup Ekle"), QStringLiteral("btnGrupEkle"), groups);
    auto* groupPassword =
        TouchButton(QStringLiteral("Şifreyi Kaydet"), QStringLiteral("btnGrupSifre"), groups);
    auto* deleteGroup =
        TouchButton(QStringLiteral("Grubu Sil"), QStringLiteral("btnGrupSil"), groups);
    auto* toggleRight =
        TouchButton(QStringLiteral("Yetki Ver / Kaldır"), QStringLiteral("btnYetki"), groups);
    auto* copyRights = TouchButton(QStringLiteral("Tüm Yetkileri Aktar"),
                                   QStringLiteral("btnTumYetkileriAktar"), groups);
    connect(addGroup, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGrupEkleClick);
    connect(groupPassword, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGrupSifreClick);
    connect(deleteGroup, &QPushButton::clicked, this, &TFSalonMasaGarson::btnGrupSilClick);
    connect(toggleRight, &QPushButton::clicked, this, &TFSalonMasaGarson::btnYetkiClick);
    connect(copyRights, &QPushButton::clicked, this, &TFSalonMasaGarson::btnTumYetkileriAktarClick);
    auto* groupBox = new QVBoxLayout(groups);
    groupBox->addWidget(grid(defs_.tGrup, QStringLiteral("grdGrup"), {}));
    groupBox->addLayout(groupFields);
    groupBox->addLayout(salonButtonRow({addGroup, groupPassword, deleteGroup}));
    // The rights grid hides its own id and the group id, showing the rights of the chosen group.
    groupBox->addWidget(
        grid(defs_.tYetki, QStringLiteral("grdYetki"), {"GARSONGRUPYETKIID", "GGRUPID"}));
    groupBox->addLayout(salonButtonRow({toggleRight, copyRights}));
    // The group choice is rebuilt on every change of the group data, so a new or deleted group
    // shows up in the waiter form at once.
    connect(&defs_.tGrup, &TDDSet::dataChanged, this, &TFSalonMasaGarson::refreshGroupChoice);
    // Both are called once here so the choice and the label are filled before the page is first
    // shown.
    refreshGroupChoice();
    showWaiterCard();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(waiters, 1);
    layout->addWidget(groups, 1);
    return page;
}

// The chosen group is kept by its item data; the first, empty item carries 0 and stands for no
// group.
void TFSalonMasaGarson::refreshGroupChoice() {
    const QVariant chosen = CbGrup->currentData();
    CbGrup->clear();
    CbGrup->addItem(QString(), 0);
    for (int row = 0; row < defs_.tGrup.recordCount(); ++row)
        CbGrup->addItem(defs_.tGrup.valueAt(row, 1).toString(), defs_.tGrup.valueAt(row, 0));
    // A choice that no longer exists gives findData -1, which qMax turns into 0, the empty item;
    // e.g. group 5 chosen then deleted falls back to no group.
    CbGrup->setCurrentIndex(qMax(0, CbGrup->findData(chosen)));
}

void TFSalonMasaGarson::showWaiterCard() {
    // The label tells only whether a card or PIN is set, never the value itself.
    LKart->setText(defs_.waiterHasCardOrPin() ? QStringLiteral("Kart / Şifre: Tanımlı")
                                              : QStringLiteral("Kart / Şifre: Yok"));
}

void TFSalonMasaGarson::btnDepartEkleClick() {
    QString error;
    // On failure the typed code and name stay, so the entry can be corrected and tried again.
    if (done(defs_.addDepartment(EDepKodu->text(), EDepAdi->text(), &error), error)) {
        EDepKodu->clear();
        EDepAdi->clear();
    }
}

void TFSalonMasaGarson::btnDepartSilClick() {
    // An empty code means no department is current, so nothing is asked or deleted.
    const QString code = defs_.currentDepartment();
    // The question warns that the department's tables are deleted with it.
    if (code.isEmpty() ||
        !Confirm(code + QStringLiteral(" Kodlu Departman ve Masaları Silinecek; Emin misiniz ?")))
        return;
    QString error;
    done(defs_.deleteDepartment(&error), error);
}

void TFSalonMasaGarson::btnMasaEkleClick() {
    QString error;
    // Only the table number is cleared on success, so several tables of one salon and seat count
    // can be added in a row.
    if (done(defs_.addTable(EMasaNo->text(), SKisi->value(), ESalon->text(), &error), error))
        EMasaNo->clear(); // the salon and seats stay for the next table
}

void TFSalonMasaGarson::btnMasaSilClick() {
    QString error;
    done(defs_.deleteTable(&error), error);
}

void TFSalonMasaGarson::btnGarsonEkleClick() {
    QString error;
    // The group id comes from the choice's item data, so the empty first item passes 0.
    if (done(defs_.addWaiter(EGKodu->text(), EGAdi->text(), EGDepKodu->text(), EGYetki->text(),
                             CbGrup->currentData().toInt(), EGKart->text(), &error),
             error)) {
        // The five text fields are cleared; the group choice stays for the next waiter.
        for (QLineEdit* field : {EGKodu, EGAdi, EGKart, EGDepKodu, EGYetki})
            field->clear();
        // The label is refreshed at once, as the new waiter's card or PIN may now be set.
        showWaiterCard();
    }
}

void TFSalonMasaGarson::btnGarsonKartClick() {
    QString error;
    // Sets the card or PIN of the current waiter from the password field, then refreshes the
    // label.
    if (done(defs_.setWaiterCardOrPin(EGKart->text(), &error), error)) {
        EGKart->clear();
        showWaiterCard();
    }
}

void TFSalonMasaGarson::btnGarsonSilClick() {
    // An empty waiter set returns before asking; otherwise the question names the current waiter
    // by its GKODU field.
    if (defs_.tGarson.recordCount() == 0 ||
        !Confirm(defs_.tGarson.value(QStringLiteral("GKODU")).toString() +
                 QStringLiteral(" Kodlu Garson Silinecek; Emin misiniz ?")))
        return;
    QString error;
    done(defs_.deleteWaiter(&error), error);
}

void TFSalonMasaGarson::btnGrupEkleClick() {
    QString error;
    // The group password field is cleared together with the name only when the group was added.
    if (done(defs_.addGroup(EGrupAdi->text(), EGrupSifre->text(), &error), error)) {
        EGrupAdi->clear();
        EGrupSifre->clear();
    }
}

void TFSalonMasaGarson::btnGrupSifreClick() {
    QString error;
    // The password typed goes to the current group; the field is cleared only on success.
    if (done(defs_.setGroupPassword(EGrupSifre->text(), &error), error))
        EGrupSifre->clear();
}

void TFSalonMasaGarson::btnGrupSilClick() {
    QString error;
    // Deletes the current group, with no question first, unlike departments and waiters.
    done(defs_.deleteGroup(&error), error);
}

void TFSalonMasaGarson::btnYetkiClick() {
    QString error;
    // Toggles the right on the current rights row of the chosen group.
    done(defs_.toggleRight(&error), error);
}

void TFSalonMasaGarson::btnTumYetkileriAktarClick() {
    QString error;
    // Reports failure through done like every other command; nothing is cleared here.
    done(defs_.copyAllRightsToGroup(&error), error);
}

bool OpenSalonDefinitions() {
    // The window's own password is ensured before AskSystemOrOperationPassword checks against it.
    EnsureSalonDefinitionsPassword();
    if (!AskSystemOrOperationPassword(kSalonDefinitionsPassword))
        return false;
    TFSalonMasaGarson window;
    // A failed open was already shown by the constructor, so this returns false without another
    // message.
    if (!window.isReady())
        return false;
    DialogService::instance().execModal(&window);
    // True once the window was shown, however it was closed.
    return true;
}

} // namespace pos
