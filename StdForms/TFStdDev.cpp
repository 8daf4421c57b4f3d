/*
 * Implements the generic list/record/detail screen. It has one TDDSet (tDBG) shown in a grid, a
 * record page of editors built from its fields, and an optional detail table bound to the current
 * row. A StdScreenController holds the screen logic (rights, filters, sorting, paging, editing,
 * saving). This class builds the widgets, turns the controller's page changes into page switches,
 * and copies values between the editors and the dataset. The screen opens lazily: openScreen runs
 * on the first show or the first action, and afterOpen then builds the filter row, tabs and
 * editors from the opened field list. Editors are loaded from the current row each time the record
 * page is shown. Changed values are pushed back only while the controller is editing.
 */
#include "StdForms/TFStdDev.h"

#include "StdForms/ColumnLayouts.h"
#include "StdForms/DateBar.h"
#include "StdForms/ListExport.h"
#include "StdForms/ListFields.h"
#include "StdForms/ListPrint.h"
#include "StdForms/StdScreenOpeners.h"
#include "StdForms/TFFormList.h"
#include "StdForms/TFHelp.h"
#include "StdForms/UserMenuFill.h"
#include "StdForms/UserMenus.h"
#include "core/Formatting.h"
#include "core/Passwords.h"
#include "core/TDDSetModel.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// A date box without a date shows nothing: its lowest date stands for "no date".
const QDate kNoDate(1900, 1, 1);

// A box starts on kNoDate, which its special value text shows as a blank; dates before 1900-01-01
// cannot be chosen.
QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setMinimumDate(kNoDate);
    box->setSpecialValueText(QStringLiteral(" "));
    box->setDate(kNoDate);
    return box;
}

QDate dateOf(const QDateEdit* box) {
    // Maps kNoDate back to an invalid QDate, so callers can test for "no date" without knowing the
    // sentinel.
    return box->date() == kNoDate ? QDate() : box->date();
}

void setDateOf(QDateEdit* box, const QDate& date) {
    // An invalid date, such as a null field, shows as the blank kNoDate.
    box->setDate(date.isValid() ? date : kNoDate);
}

// Browsing shows nothing.
// Dates in the grids as the people read them.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only QDate and QDateTime values are reformatted; every other value keeps the base display
    // text for the given locale.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        return QStyledItemDelegate::displayText(value, locale);
    }
};

// Indexed by int(tDBG.state()) in updateStatus, so the order must follow the TDDSet::State values.
const char* const kStateNames[] = {"Aktif Değil", "", "Düzelt", "Yeni Kayıt"};

} // namespace

TFStdDev::TFStdDev(ScreenDesign design, QWidget* parent)
    : TFMultiLang(parent), tDBG(TFSDM::instance() ? &TFSDM::instance()->DB : nullptr) {
    setObjectName(design.name);
    setWindowTitle(design.caption);
    tDBG.setObjectName(QStringLiteral("tDBG"));
    // The design's table is used only when tDBG has no table name yet.
    if (tDBG.eTableName.isEmpty())
        tDBG.eTableName = design.table;
    tDBG.eFilter = design.filter;
    tDBG.eOrder = design.order;
    tDBG.eColumns = design.columns;
    // The design is moved into the controller after its filter, order and columns have been copied
    // onto tDBG, so design must not be read after this line.
    controller_ = std::make_unique<StdScreenController>(tDBG, std::move(design), this);
    // Page changes and finishing in the controller reach the widgets only through these callbacks;
    // finishing ends the dialog with Accepted or Rejected.
    controller_->onPageChanged = [this](ScreenPage page) { showControllerPage(page); };
    controller_->onFinished = [this](bool accepted) { done(accepted ? Accepted : Rejected); };
    // The widgets are built after controller_ exists, because their slots use it.
    buildWindow();
    // Every move of the current row in tDBG refreshes the counter and the status bar.
    connect(&tDBG, &TDDSet::currentChanged, this, [this] { RecordNoShow(); });
}

TFStdDev::~TFStdDev() {
    // The models go before the datasets they show.
    delete DBG;
    // placeFilterRow returns early on a null DBG, so a header signal during the rest of teardown
    // finds no freed view.
    DBG = nullptr;
    delete DBD;
    DBD = nullptr;
}

QAction* TFStdDev::action(const QString& name) const {
    // An unknown name gives nullptr.
    return actions_.value(name);
}

QAction* TFStdDev::makeAction(const QString& name, const QString& caption,
                              void (TFStdDev::*slot)()) {
    // The action is registered in actions_ under its object name, which is how action() and
    // applyRights find it. It is not placed on any toolbar or menu here.
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    actions_.insert(name, action);
    return action;
}

QAction* TFStdDev::addScreenAction(const QString& name, const QString& caption,
                                   std::function<void()> run) {
    // Unlike makeAction, this takes any callable and puts the action on the toolbar just before
    // Kapat. It must run after buildWindow, which creates toolBar_ and Kapat.
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_.insert(name, action);
    toolBar_->insertAction(actions_.value(QStringLiteral("Kapat")), action);
    return action;
}

void TFStdDev::buildWindow() {
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // This order is the toolbar order; Kapat comes last, so addScreenAction can insert before it.
    for (QAction* action : {makeAction("AEkle", "&Ekle ", &TFStdDev::AEkleExecute),
                            makeAction("AYenile", "&Yenile", &TFStdDev::AYenileExecute),
                            makeAction("AGor", "Gör", &TFStdDev::AGorExecute),
                            makeAction("ASil", "&Sil", &TFStdDev::ASilExecute),
                            makeAction("ASec", "Se&ç", &TFStdDev::ASecExecute),
                            makeAction("ACogalt", "Ç&oğalt", &TFStdDev::ACogaltExecute),
                            makeAction("ADetay", "&Detay", &TFStdDev::ADetayExecute),
                            makeAction("AFilitre", "&Filitrele", &TFStdDev::AFilitreExecute),
                            makeAction("AListele", "&Listele", &TFStdDev::AListeleExecute),
                            makeAction("Kapat", "Kapa&t", &TFStdDev::KapatExecute)})
        toolBar_->addAction(action);
    // AKaydet gets no toolbar place; the record page's BtnKaydet is connected to the same slot.
    makeAction("AKaydet", "&Kaydet", &TFStdDev::AKaydetClick);

    toolsMenu_ = new QMenu(this);
    toolsMenu_->setObjectName(QStringLiteral("mnuAraclar"));
    for (QAction* action :
         {makeAction("AExceleGonder", "Listeyi Excel e Gonder", &TFStdDev::AExceleGonderExecute),
          makeAction("AHTMLGonder", "Listeyi HTML Gönder", &TFStdDev::AHTMLGonderExecute),
          makeAction("ATextGonder", "Listeyi Text Olarak Gönder", &TFStdDev::ATextGonderExecute),
          makeAction("AFormTasKaydet", "Kolon Tasarımını Kaydet", &TFStdDev::AFormTasKaydetExecute),
          makeAction("AKolonTasSifirla", "Kolon Tasarımını Orjinale Çevir",
                     &TFStdDev::AKolonTasSifirlaExecute),
          makeAction("AZorunlu", "Zorunlu Alanları Seç", &TFStdDev::AZorunluExecute),
          makeAction("AFormSil", "Form Tasarımını Orjinale Çevir", &TFStdDev::AFormSilExecute),
          makeAction("AFormTasAc", "Form Tasarım Kaydını Göster", &TFStdDev::AFormTasAcExecute),
          makeAction("AYardim", "Yardım", &TFStdDev::AYardimExecute)})
        toolsMenu_->addAction(action);
    toolsButton_ = new QToolButton(this);
    toolsButton_->setObjectName(QStringLiteral("BtnAraclar"));
    toolsButton_->setText(QStringLiteral("Araçlar"));
    toolsButton_->setMenu(toolsMenu_);
    toolsButton_->setPopupMode(QToolButton::InstantPopup);
    toolBar_->addWidget(toolsButton_);

    userMenu_ = new QMenu(this);
    userMenu_->setObjectName(QStringLiteral("mnuKullanici"));
    userMenuButton_ = new QToolButton(this);
    userMenuButton_->setObjectName(QStringLiteral("BtnKullaniciMenu"));
    userMenuButton_->setText(QStringLiteral("Menü"));
    userMenuButton_->setMenu(userMenu_);
    userMenuButton_->setPopupMode(QToolButton::InstantPopup);
    // The button's toolbar action is registered as AKullaniciMenu so afterOpen can hide it when
    // the user menu is empty.
    userMenuAction_ = toolBar_->addWidget(userMenuButton_);
    userMenuAction_->setObjectName(QStringLiteral("AKullaniciMenu"));
    actions_.insert(userMenuAction_->objectName(), userMenuAction_);
    root->addWidget(toolBar_);

    mnuFormCaption = new QLabel(this);
    mnuFormCaption->setObjectName(QStringLiteral("mnuFormCaption"));
    QFont captionFont = mnuFormCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSize(captionFont.pointSize() + 2);
    mnuFormCaption->setFont(captionFont);
    root->addWidget(mnuFormCaption);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    // Pages are switched only in code, so the tab bar is hidden.
    PC->tabBar()->hide();
    root->addWidget(PC, 1);

    // The list page.
    TSG = new QWidget;
    TSG->setObjectName(QStringLiteral("TSG"));
    auto* list = new QVBoxLayout(TSG);
    list->setContentsMargins(0, 0, 0, 0);
    // buildDateBar must run after TSG exists, because PStdT is created as its child.
    buildDateBar();
    list->addWidget(PStdT);
    FilterRow = new QWidget(TSG);
    FilterRow->setObjectName(QStringLiteral("FilterRow"));
    // The row is one line edit tall. Its editors are placed by hand over the grid columns in
    // placeFilterRow, not by a layout.
    FilterRow->setFixedHeight(QLineEdit().sizeHint().height());
    list->addWidget(FilterRow);
    DBG = new QTableView(TSG);
    DBG->setObjectName(QStringLiteral("DBG"));
    // The model is a child of DBG, so it goes when the view is deleted.
    model_ = new TDDSetModel(&tDBG, DBG);
    DBG->setModel(model_);
    DBG->setItemDelegate(new ListCellDelegate(DBG));
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid never edits in place; all editing goes through the record page.
    DBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG->verticalHeader()->setDefaultSectionSize(DBG->fontMetrics().height() + 8);
    DBG->horizontalHeader()->setSectionsMovable(true);
    DBG->horizontalHeader()->setSectionsClickable(true);
    DBG->horizontalHeader()->setSortIndicatorShown(true);
    // No column shows a sort indicator at first, so the configured order stands until a header is
    // clicked.
    DBG->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    list->addWidget(DBG, 1);
    TabG = new QTabBar(TSG);
    TabG->setObjectName(QStringLiteral("TabG"));
    TabG->setShape(QTabBar::RoundedSouth);
    TabG->hide();
    list->addWidget(TabG);
    LCount = new QLabel(QStringLiteral("0 / 0"), TSG);
    LCount->setObjectName(QStringLiteral("LCount"));
    LCount->setToolTip(QStringLiteral("Tüm Kayitlar Için % Yazip Filitreleyiniz..."));
    list->addWidget(LCount);
    PC->addTab(TSG, QStringLiteral("Liste"));

    connect(DBG, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The clicked row becomes current first. Then the screen picks it in picker mode, edits it
        // when the edit right holds and the screen is writable, and otherwise only views it.
        tDBG.setRecNo(index.row());
        if (controller_->pickerMode())
            ASecExecute();
        else if (controller_->rights().canEdit && !readOnly_)
            AYenileExecute();
        else
            AGorExecute();
    });
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While editing, the current record is not moved, so the row being edited is not
                // swapped out from under the editors.
                if (current.isValid() && !controller_->editing())
                    tDBG.setRecNo(current.row());
            });
    QHeaderView* header = DBG->horizontalHeader();
    // Any change in column sizes, column order, header geometry or horizontal scroll repositions
    // the filter editors.
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFilterRow(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { placeFilterRow(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFilterRow(); });
    connect(DBG->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeFilterRow(); });
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                // Section -1 means the sort was cleared; clicks before the controller is open are
                // also ignored.
                if (section < 0 || !controller_->isOpen())
                    return;
                // Sorts on a single field, the clicked section's field name, descending when the
                // header says so.
                controller_->setSort(
                    {{tDBG.fieldNames().value(section), order == Qt::DescendingOrder}});
                RecordNoShow();
            });
    connect(TabG, &QTabBar::currentChanged, this, [this](int index) {
        // The tab is handed to the controller by its caption text, and only after opening.
        if (index >= 0 && controller_->isOpen()) {
            controller_->selectTab(TabG->tabText(index));
            RecordNoShow();
        }
    });

    // The record page.
    TSR = new QWidget;
    TSR->setObjectName(QStringLiteral("TSR"));
    auto* record = new QVBoxLayout(TSR);
    record->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(TSR);
    scroll->setObjectName(QStringLiteral("RecordScroll"));
    scroll->setWidgetResizable(true);
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* panel = new QVBoxLayout(Panel3);
    editorGrid_ = new QGridLayout;
    editorGrid_->setColumnStretch(1, 1);
    panel->addLayout(editorGrid_);
    RDBD = new QTableView(Panel3);
    RDBD->setObjectName(QStringLiteral("RDBD"));
    RDBD->hide(); // shown only with a record-lines dataset
    panel->addWidget(RDBD);
    panel->addStretch(1);
    scroll->setWidget(Panel3);
    record->addWidget(scroll, 1);
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addStretch(1);
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), TSR);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    btnKaydetYeni = new QPushButton(QStringLiteral("Kaydet Yeni"), TSR);
    btnKaydetYeni->setObjectName(QStringLiteral("btnKaydetYeni"));
    BtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), TSR);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    for (QPushButton* button : {BtnKaydet, btnKaydetYeni, BtnVazgec}) {
        button->setMinimumHeight(40);
        button->setAutoDefault(false);
        recordButtons->addWidget(button);
    }
    record->addLayout(recordButtons);
    connect(BtnKaydet, &QPushButton::clicked, this, &TFStdDev::AKaydetClick);
    connect(btnKaydetYeni, &QPushButton::clicked, this, &TFStdDev::btnKaydetYeniClick);
    // Vazgeç goes through BtnVazgecClick so the dirty-editors check runs before the cancel.
    connect(BtnVazgec, &QPushButton::clicked, this, [this] { BtnVazgecClick(); });
    PC->addTab(TSR, QStringLiteral("Kayit"));

    // The detail page.
    TSD = new QWidget;
    TSD->setObjectName(QStringLiteral("TSD"));
    auto* detail = new QVBoxLayout(TSD);
    detail->setContentsMargins(0, 0, 0, 0);
    DBD = new QTableView(TSD);
    DBD->setObjectName(QStringLiteral("DBD"));
    DBD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBD->setItemDelegate(new ListCellDelegate(DBD));
    detail->addWidget(DBD, 1);
    ADgeri = new QPushButton(QStringLiteral("Geri"), TSD);
    ADgeri->setObjectName(QStringLiteral("ADgeri"));
    ADgeri->setMinimumHeight(40);
    ADgeri->setAutoDefault(false);
    detail->addWidget(ADgeri, 0, Qt::AlignRight);
    connect(ADgeri, &QPushButton::clicked, this, [this] {
        // Geri closes the whole screen when it was opened straight on the detail page (start page
        // 2); otherwise it returns to the list.
        if (controller_->startPage() == 2)
            accept();
        else
            controller_->showPage(ScreenPage::List);
    });
    PC->addTab(TSD, QStringLiteral("Detay"));
    // Every page switch runs PCChange, which subclasses override to adjust their own widgets.
    connect(PC, &QTabWidget::currentChanged, this, [this](int page) { PCChange(page); });

    SBar = new QStatusBar(this);
    SBar->setObjectName(QStringLiteral("SBar"));
    SBar->setSizeGripEnabled(false);
    root->addWidget(SBar);
    built_ = true;
}

void TFStdDev::buildDateBar() {
    // Builds the date bar hidden; afterOpen and PCChange show it only on the list page of a
    // configuration with a date bar.
    PStdT = new QWidget(TSG);
    PStdT->setObjectName(QStringLiteral("PStdT"));
    auto* bar = new QHBoxLayout(PStdT);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* first = new QLabel(QStringLiteral("İlk Tarih : "), PStdT);
    first->setObjectName(QStringLiteral("LSDTP1"));
    SDTP1 = makeDateBox(QStringLiteral("SDTP1"), PStdT);
    auto* second = new QLabel(QStringLiteral("Son Tarih : "), PStdT);
    second->setObjectName(QStringLiteral("LSDTP2"));
    SDTP2 = makeDateBox(QStringLiteral("SDTP2"), PStdT);
    auto* apply = new QPushButton(QStringLiteral("Filitrele"), PStdT);
    apply->setObjectName(QStringLiteral("BtnTarihFiltre"));
    apply->setAutoDefault(false);
    bar->addWidget(first);
    bar->addWidget(SDTP1);
    bar->addWidget(second);
    bar->addWidget(SDTP2);
    bar->addWidget(apply);
    bar->addStretch(1);
    PStdT->hide();
    connect(apply, &QPushButton::clicked, this, [this] {
        // Blank boxes give invalid dates, and those are passed to the controller as they are.
        controller_->setDateBar(true, dateOf(SDTP1), dateOf(SDTP2));
        RecordNoShow();
    });
}

void TFStdDev::setDetail(const QString& table, const QString& detailKey, const QString& masterKey) {
    // Only the names are stored here; the detail dataset is created on the first openDetail. Once
    // afterOpen has dropped the Detay page for lack of a detail table, setting one later does not
    // bring the page back.
    detailTable_ = table;
    detailKey_ = detailKey;
    masterKey_ = masterKey;
}

void TFStdDev::addLookup(const QString& localKey, const QString& table, const QString& keyField,
                         const QString& resultField) {
    // Keys are stored upper-cased to match the upper-cased checks in buildRecordEditors. A lookup
    // must be added before opening, since the editors are built in afterOpen.
    lookups_.insert(localKey.toUpper(), {table, keyField, resultField});
}

void TFStdDev::setPickerMode(bool on) {
    controller_->setPickerMode(on);
}

bool TFStdDev::openScreen() {
    // Calling this again is harmless: an open controller returns true at once. Otherwise the date
    // boxes are filled from DateBarPeriod, the controller opens, and afterOpen builds the
    // field-dependent widgets. The result is false, with nothing built, when the controller fails
    // to open.
    if (controller_->isOpen())
        return true;
    // The date bar's period before the first reading, so a dated list opens narrowed.
    const DateRange period = DateBarPeriod(dateBarTag_);
    setDateOf(SDTP1, period.from);
    setDateOf(SDTP2, period.to);
    if (!controller_->open())
        return false;
    afterOpen();
    return true;
}

void TFStdDev::afterOpen() {
    const ScreenConfig& config = controller_->config();
    if (!config.caption.isEmpty())
        setWindowTitle(config.caption);
    // A configured size counts only when both sides exceed 100; for example, 800 x 90 is ignored.
    if (config.width > 100 && config.height > 100)
        resize(config.width, config.height);
    if (config.hasDetail())
        setDetail(config.detailTable, config.detailKey, config.masterKey);
    PStdT->setVisible(config.hasDateBar());
    // The stored period narrows the list only when both ends are set; a half-filled bar applies
    // nothing until Filitrele is pressed.
    if (config.hasDateBar() && dateOf(SDTP1).isValid() && dateOf(SDTP2).isValid())
        controller_->setDateBar(true, dateOf(SDTP1), dateOf(SDTP2));
    buildFilterRow();
    buildTabs();
    buildRecordEditors();
    // Saved column layouts of both grids are restored under the screen's object name.
    RestoreScreenLayouts(objectName(), {{QStringLiteral("DBG"), DBG->horizontalHeader()},
                                        {QStringLiteral("DBD"), DBD->horizontalHeader()}});
    FillUserMenu(*userMenu_, ReadUserMenu(objectName()));
    // The Menü button shows only when the user menu got at least one entry.
    userMenuAction_->setVisible(!userMenu_->actions().isEmpty());
    if (detailTable_.isEmpty())
        PC->removeTab(PC->indexOf(TSD));
    // Rights are applied after the user menu is filled, because applyRights enables its items by
    // position.
    applyRights();
    showControllerPage(controller_->page());
    RecordNoShow();
}

void TFStdDev::buildFilterRow() {
    // Builds one line edit per field, replacing any earlier ones, keyed by the upper-cased name
    // and prefilled with the controller's stored filter text. Typing updates the controller's
    // filter for that field and refreshes the counter.
    qDeleteAll(filterEditors_);
    filterEditors_.clear();
    const QStringList names = tDBG.fieldNames();
    for (const QString& name : names) {
        auto* editor = new QLineEdit(FilterRow);
        editor->setObjectName(QStringLiteral("Filtre_") + name);
        editor->setToolTip(QStringLiteral("Filtrelemek için burayi kullaniniz"));
        editor->setText(controller_->filterText(name));
        filterEditors_.insert(name.toUpper(), editor);
        connect(editor, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            controller_->setFilterText(name, text);
            RecordNoShow();
        });
    }
    // Every editor carries the hint as a tooltip, but only the first one shows it as placeholder
    // text.
    if (!names.isEmpty())
        filterEditors_.value(names.first().toUpper())
            ->setPlaceholderText(QStringLiteral("Filtrelemek için burayi kullaniniz"));
    placeFilterRow();
}

void TFStdDev::placeFilterRow() {
    // Header signals can fire before these widgets exist or after DBG is gone.
    if (!FilterRow || !DBG)
        return;
    QHeaderView* header = DBG->horizontalHeader();
    // Each editor's x is the vertical header width (when shown) plus the frame plus the section's
    // viewport position. For example, a header of 30, a frame of 1 and a section at 120 give x =
    // 151, and scrolling or moving columns moves the editor with its column.
    const int left = DBG->verticalHeader()->isVisible() ? DBG->verticalHeader()->width() : 0;
    const QStringList names = tDBG.fieldNames();
    // Sections are matched to field names by logical index, the order of tDBG.fieldNames();
    // editors of hidden columns are hidden.
    for (int section = 0; section < names.size(); ++section) {
        QLineEdit* editor = filterEditors_.value(names[section].toUpper());
        if (!editor)
            continue;
        const bool hidden = header->isSectionHidden(section);
        editor->setVisible(!hidden);
        if (hidden)
            continue;
        editor->setGeometry(left + DBG->frameWidth() + header->sectionViewportPosition(section), 0,
                            header->sectionSize(section), FilterRow->height());
    }
}

void TFStdDev::buildTabs() {
    // Signals are blocked while the tabs are rebuilt, so removing and adding tabs does not select
    // tabs on the controller.
    const QSignalBlocker quiet(TabG);
    while (TabG->count() > 0)
        TabG->removeTab(0);
    const QStringList captions = controller_->tabCaptions();
    for (const QString& caption : captions)
        TabG->addTab(caption);
    // A configured tab width above 0 fixes the bar's width.
    if (controller_->config().tabWidth > 0)
        TabG->setFixedWidth(controller_->config().tabWidth);
    TabG->setVisible(!captions.isEmpty());
}

void TFStdDev::buildRecordEditors() {
    // Adds one labelled editor per field: a combo box for a lookup field, a check box for Boolean,
    // a date box for Date or DateTime, and otherwise a line edit, right-aligned for numbers.
    // Fields without a ListField are treated as text.
    const ListFields& fields = controller_->query().fields();
    const QStringList names = tDBG.fieldNames();
    int row = 0;
    for (const QString& name : names) {
        // Existing editors are kept, so a second call only adds new fields. Hidden names are
        // compared upper-cased.
        if (editors_.contains(name) || hiddenFields_.contains(name.toUpper()))
            continue;
        const ListField* field = fields.find(name);
        const ListFieldKind kind = field ? field->kind : ListFieldKind::Text;
        auto* label = new QLabel(name, Panel3);
        label->setObjectName(QStringLiteral("Lbl_") + name);
        QWidget* editor = nullptr;
        if (lookups_.contains(name.toUpper())) {
            const Lookup lookup = lookups_.value(name.toUpper());
            auto* box = new QComboBox(Panel3);
            // The empty first item stands for a null value; loadEditors selects it for a null or
            // unmatched key.
            box->addItem(QString(), QVariant());
            if (TFSDM::instance()) {
                // The choices are read once here, the key from column 0 and the shown text from
                // column 1, ordered by the shown text. Without a TFSDM the combo has only the
                // empty item.
                const StatementResult r = TFSDM::instance()->DB.exec(
                    QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                        .arg(lookup.keyField, lookup.resultField, lookup.table));
                for (const QVariantList& choice : r.rows)
                    box->addItem(choice.value(1).toString(), choice.value(0));
            }
            // activated fires only on a user's choice, so loading needs no guard here. Check boxes
            // and date boxes signal on every change and are guarded by loadingEditors_ instead.
            connect(box, &QComboBox::activated, this, [this] { editorsDirty_ = true; });
            editor = box;
        } else if (kind == ListFieldKind::Boolean) {
            auto* box = new QCheckBox(Panel3);
            connect(box, &QCheckBox::toggled, this, [this] {
                if (!loadingEditors_)
                    editorsDirty_ = true;
            });
            editor = box;
        } else if (kind == ListFieldKind::Date || kind == ListFieldKind::DateTime) {
            auto* box = makeDateBox(QString(), Panel3);
            connect(box, &QDateEdit::dateChanged, this, [this] {
                if (!loadingEditors_)
                    editorsDirty_ = true;
            });
            editor = box;
        } else {
            auto* line = new QLineEdit(Panel3);
            if (kind == ListFieldKind::Integer || kind == ListFieldKind::Float)
                line->setAlignment(Qt::AlignRight);
            // textEdited, unlike textChanged, does not fire on setText, so loading does not mark
            // the editors dirty.
            connect(line, &QLineEdit::textEdited, this, [this] { editorsDirty_ = true; });
            editor = line;
        }
        editor->setObjectName(QStringLiteral("Edit_") + name);
        label->setBuddy(editor);
        editorGrid_->addWidget(label, row, 0);
        editorGrid_->addWidget(editor, row, 1);
        editors_.insert(name, editor);
        ++row;
    }
}

void TFStdDev::loadEditors() {
    // Fills every editor from the current row, or blanks it when there is no row or the field is
    // gone. loadingEditors_ keeps the change signals from setting editorsDirty_, and editorsDirty_
    // is reset at the end.
    loadingEditors_ = true;
    const bool hasRow = tDBG.recNo() >= 0;
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        const int index = tDBG.fieldIndex(it.key());
        const QVariant value =
            hasRow && index >= 0 ? tDBG.valueAt(tDBG.recNo(), index) : QVariant();
        if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            if (value.isNull())
                line->clear();
            else if (value.typeId() == QMetaType::Double)
                line->setText(FloatToDotText(value.toDouble()));
            else
                line->setText(value.toString());
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            box->setChecked(!value.isNull() && value.toInt() != 0);
        } else if (auto* date = qobject_cast<QDateEdit*>(it.value())) {
            setDateOf(date, value.toDate());
        } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            // A null or unmatched key selects the empty first item.
            const int found = value.isNull() ? 0 : combo->findData(value);
            combo->setCurrentIndex(found < 0 ? 0 : found);
        }
    }
    loadingEditors_ = false;
    editorsDirty_ = false;
}

bool TFStdDev::pushEditors() {
    // Outside editing nothing is written and the result is true. Otherwise only editors whose
    // value differs from the stored one go through the controller's setters. The first refused
    // value stops the loop and returns false, so later fields stay unwritten.
    if (!controller_->editing())
        return true;
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        const int index = tDBG.fieldIndex(it.key());
        // Fields missing from tDBG are skipped, as are database-numbered ones flagged by
        // setEditorsEditable.
        if (index < 0 || it.value()->property("readOnlyField").toBool())
            continue;
        const QVariant stored = tDBG.valueAt(tDBG.recNo(), index);
        if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            // The stored value is turned into text the same way loadEditors shows it, so an
            // untouched editor compares equal and is not rewritten.
            const QString shown = stored.isNull() ? QString()
                                  : stored.typeId() == QMetaType::Double
                                      ? FloatToDotText(stored.toDouble())
                                      : stored.toString();
            if (line->text() != shown && !controller_->setFieldText(it.key(), line->text()))
                return false;
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            const bool was = !stored.isNull() && stored.toInt() != 0;
            // Check boxes store 1 or 0.
            if (box->isChecked() != was &&
                !controller_->setFieldValue(it.key(), box->isChecked() ? 1 : 0))
                return false;
        } else if (auto* date = qobject_cast<QDateEdit*>(it.value())) {
            // A blank date box writes a null value.
            if (dateOf(date) != stored.toDate() &&
                !controller_->setFieldValue(
                    it.key(), dateOf(date).isValid() ? QVariant(dateOf(date)) : QVariant()))
                return false;
        } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            const QVariant chosen = combo->currentData();
            // Combo values are compared as text, so a stored 5 and a chosen "5" count as
            // unchanged.
            if (chosen.toString() != stored.toString() &&
                !controller_->setFieldValue(it.key(), chosen))
                return false;
        }
    }
    return true;
}

void TFStdDev::setEditorsEditable(bool editable) {
    // Line edits become read-only and stay selectable; other editors are disabled instead.
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        // Numbers the database gives (identity keys) are never typed.
        const bool generated = controller_->isDatabaseNumbered(it.key());
        // The same property tells pushEditors to skip the field.
        it.value()->setProperty("readOnlyField", generated);
        const bool on = editable && !generated;
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setReadOnly(!on);
        else
            it.value()->setEnabled(on);
    }
    BtnKaydet->setEnabled(editable);
    // Kaydet Yeni also needs the add right and a writable screen, because it starts a new record
    // after saving.
    btnKaydetYeni->setEnabled(editable && controller_->rights().canAdd && !readOnly_);
}

void TFStdDev::applyRights() {
    // Enables the actions from the controller's rights combined with readOnly_. For example,
    // Çoğalt needs the copy right, the add right and a writable screen, and Detay also needs a
    // detail table. Names missing from actions_ are skipped.
    const ScreenRights& rights = controller_->rights();
    const bool writable = !readOnly_;
    const auto enable = [this](const char* name, bool on) {
        if (QAction* a = actions_.value(QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    enable("AEkle", rights.canAdd && writable);
    enable("AYenile", rights.canEdit && writable);
    enable("ASil", rights.canDelete && writable);
    enable("ASec", rights.canSelect);
    enable("ACogalt", rights.canCopy && rights.canAdd && writable);
    enable("ADetay", rights.canDetail && !detailTable_.isEmpty());
    enable("AListele", rights.canReport);
    enable("AKaydet", (rights.canEdit || rights.canAdd) && writable);
    // User menu items are enabled by position: the i-th item follows rights.menuItem(i).
    for (int i = 0; i < userMenu_->actions().size(); ++i)
        userMenu_->actions()[i]->setEnabled(rights.menuItem(i));
}

void TFStdDev::setActionEnabled(Action action, bool enabled) {
    // Changes the controller's rights rather than the action, so every later applyRights keeps the
    // choice. Before opening, the change waits for afterOpen's applyRights.
    ScreenRights& rights = controller_->rights();
    switch (action) {
    case Action::Add:
        rights.canAdd = enabled;
        break;
    case Action::Edit:
        rights.canEdit = enabled;
        break;
    case Action::Delete:
        rights.canDelete = enabled;
        break;
    case Action::Select:
        rights.canSelect = enabled;
        break;
    case Action::Duplicate:
        rights.canCopy = enabled;
        break;
    case Action::Print:
        rights.canPrint = enabled;
        break;
    case Action::Report:
        rights.canReport = enabled;
        break;
    case Action::Detail:
        rights.canDetail = enabled;
        break;
    }
    if (controller_->isOpen())
        applyRights();
}

void TFStdDev::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Turning read-only on also clears canEdit, and turning it off again does not restore that
    // right.
    if (readOnly)
        controller_->rights().canEdit = false;
    if (controller_->isOpen())
        applyRights();
}

void TFStdDev::addFilter(const QString& filter) {
    // Blank or whitespace-only text adds nothing.
    if (!filter.trimmed().isEmpty())
        controller_->addBaseFilter(filter);
}

void TFStdDev::addFilter(const SqlCondition& condition) {
    // The condition's values are passed to the controller along with its text; unlike the text
    // overload, an empty condition is passed on as well.
    controller_->addBaseFilter(condition.text, condition.values);
}

void TFStdDev::startNewRecord() {
    if (openScreen())
        controller_->add();
}

bool TFStdDev::editFirstRecord() {
    // False when the screen cannot open or has no rows; otherwise the first row is made current
    // and edited as row 0.
    if (!openScreen() || tDBG.isEmpty())
        return false;
    tDBG.first();
    return controller_->edit(0);
}

void TFStdDev::showPage(int page) {
    // The start page is recorded before opening. Then 1 maps to the record page, 2 to the detail
    // page (its rows are read first), and anything else, including -1, to the list.
    controller_->setStartPage(page);
    openScreen();
    const ScreenPage target = page == 1   ? ScreenPage::Record
                              : page == 2 ? ScreenPage::Detail
                                          : ScreenPage::List;
    if (target == ScreenPage::Detail)
        openDetail();
    controller_->showPage(target);
}

void TFStdDev::showControllerPage(ScreenPage page) {
    QWidget* target = page == ScreenPage::Record ? TSR : page == ScreenPage::Detail ? TSD : TSG;
    // A page missing from PC, such as a dropped Detay page, falls back to the list.
    if (PC->indexOf(target) < 0)
        target = TSG;
    if (page == ScreenPage::Record) {
        // The record page reloads its editors each time it is shown, and they are editable only
        // while the controller edits.
        loadEditors();
        setEditorsEditable(controller_->editing());
    }
    // When the page is already current no currentChanged fires, so PCChange is called by hand to
    // refresh the caption and status.
    if (PC->currentWidget() != target)
        PC->setCurrentWidget(target);
    else
        PCChange(PC->currentIndex());
}

void TFStdDev::PCChange(int) {
    const bool onList = PC->currentWidget() == TSG;
    // The date bar shows only on the list page.
    PStdT->setVisible(onList && controller_->config().hasDateBar());
    updateCaption();
    updateStatus();
    RecordNoShow();
}

void TFStdDev::updateCaption() {
    const ScreenConfig& config = controller_->config();
    // Caption priority is the page's own caption (record or detail), then the list caption, then
    // the window title.
    QString caption = config.listCaption.isEmpty() ? windowTitle() : config.listCaption;
    if (PC->currentWidget() == TSR && !config.recordCaption.isEmpty())
        caption = config.recordCaption;
    else if (PC->currentWidget() == TSD && !config.detailCaption.isEmpty())
        caption = config.detailCaption;
    mnuFormCaption->setText(caption);
}

void TFStdDev::updateStatus() {
    // The state name goes through TranslatedMessage before it is shown.
    SBar->showMessage(TranslatedMessage(QString::fromUtf8(kStateNames[int(tDBG.state())])));
}

void TFStdDev::RecordNoShow() {
    // The counter needs an open controller; the status bar is updated either way.
    if (controller_->isOpen())
        LCount->setText(controller_->recordCounter());
    updateStatus();
}

bool TFStdDev::RefreshList() {
    const bool ok = controller_->refresh();
    RecordNoShow();
    return ok;
}

bool TFStdDev::AKaydetExecute() {
    if (!pushEditors())
        return false; // what was typed stays in the editors
    const bool saved = controller_->save();
    // After a refused save the editors follow the controller's editing state again; the counter is
    // refreshed either way.
    if (!saved)
        setEditorsEditable(controller_->editing());
    RecordNoShow();
    return saved;
}

void TFStdDev::BtnVazgecClick() {
    // Changes typed but not yet pushed are reported to the controller first, so its cancel treats
    // them like a modified record.
    if (editorsDirty_)
        controller_->markModified();
    controller_->cancel();
    RecordNoShow();
}

QList<int> TFStdDev::selectedRows() const {
    // Row numbers of all selected rows in ascending order, used for a multi-row delete.
    QList<int> rows;
    for (const QModelIndex& index : DBG->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> TFStdDev::visibleColumns(const QTableView* view) const {
    // Logical column indexes in on-screen order without hidden columns, so print and export follow
    // the user's column arrangement.
    QList<int> columns;
    const QHeaderView* header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

void TFStdDev::AEkleExecute() {
    if (openScreen() && !readOnly_) {
        // On the record page the typed values are pushed first; a refused value keeps the current
        // record and no new one starts.
        if (PC->currentWidget() == TSR && !pushEditors())
            return;
        controller_->add();
    }
    RecordNoShow();
}

void TFStdDev::AYenileExecute() {
    if (!openScreen())
        return;
    if (readOnly_) {
        ShowWarning(QStringLiteral("Bu ekranda kayıt düzeltme yetkiniz yok."));
        return;
    }
    // -1 is passed when the grid has no current cell.
    controller_->edit(DBG->currentIndex().isValid() ? DBG->currentIndex().row() : -1);
}

void TFStdDev::AGorExecute() {
    if (openScreen())
        controller_->view(DBG->currentIndex().isValid() ? DBG->currentIndex().row() : -1);
}

void TFStdDev::ASilExecute() {
    if (!openScreen() || readOnly_)
        return;
    controller_->remove(selectedRows());
    RecordNoShow();
}

void TFStdDev::ASecExecute() {
    if (openScreen())
        controller_->pick(DBG->currentIndex().isValid() ? DBG->currentIndex().row() : -1);
}

void TFStdDev::ACogaltExecute() {
    if (openScreen() && !readOnly_)
        controller_->copy();
}

bool TFStdDev::openDetail() {
    // A detail table and a current master row are both needed.
    if (detailTable_.isEmpty() || tDBG.recNo() < 0)
        return false;
    // The detail dataset is created once and reused; its model is a child of DBD.
    if (!detail_) {
        detail_ = std::make_unique<TDDSet>(tDBG.connection());
        detail_->setObjectName(QStringLiteral("TDBD"));
        detail_->eTableName = detailTable_;
        // The filter has one placeholder, bound to the master's key value below.
        detail_->eFilter = detailKey_ + QStringLiteral("=?");
        detailModel_ = new TDDSetModel(detail_.get(), DBD);
        DBD->setModel(detailModel_);
    }
    // Each call closes the dataset and opens it again with the current master row's masterKey_
    // value, so the rows follow the master; a failed open shows the error.
    detail_->close();
    detail_->eFilterParams = {tDBG.value(masterKey_)};
    if (!detail_->open()) {
        ShowError(detail_->lastError());
        return false;
    }
    return true;
}

void TFStdDev::ADetayExecute() {
    // Shows the detail page only when opening, the detail right and reading the detail rows all
    // succeed.
    if (openScreen() && controller_->rights().canDetail && openDetail())
        controller_->showPage(ScreenPage::Detail);
}

void TFStdDev::AFilitreExecute() {
    // Filitrele re-reads whichever page is shown: the detail rows on the detail page, the list
    // otherwise.
    if (PC->currentWidget() == TSD)
        openDetail();
    else
        RefreshList();
}

void TFStdDev::AKaydetClick() {
    AKaydetExecute();
}

void TFStdDev::KapatExecute() {
    // Closing steps back one level. On the record page it cancels the edit, and on the detail page
    // it returns to the list unless the screen was opened on it. Anywhere else it closes the
    // screen.
    if (PC->currentWidget() == TSR)
        BtnVazgecClick();
    else if (PC->currentWidget() == TSD && controller_->startPage() != 2)
        controller_->showPage(ScreenPage::List);
    else
        reject();
}

void TFStdDev::btnKaydetYeniClick() {
    // After a successful save, Kaydet Yeni starts another record, except on a screen opened
    // straight on the record page (start page 1).
    if (AKaydetExecute() && controller_->startPage() != 1)
        AEkleExecute();
}

void TFStdDev::AListeleExecute() {
    if (!controller_->rights().canReport)
        return;
    // Prints the grid of the current page to a PDF with its visible columns; without the report
    // right or a model nothing happens.
    QTableView* view = PC->currentWidget() == TSD ? DBD : DBG;
    if (!view->model())
        return;
    const QString path = ListPrintFile(windowTitle());
    QString error;
    if (!PrintListToPdf(*view->model(), visibleColumns(view), windowTitle(), path, &error)) {
        ShowError(error);
        return;
    }
    ShowStatus(QStringLiteral("Liste yazdırıldı: ") + path);
    RecordNoShow();
}

void TFStdDev::exportList(int format) {
    // Exports the grid of the current page with its visible columns to the path ExportFilePath
    // gives; a failure shows the error and skips the status message.
    QTableView* view = PC->currentWidget() == TSD ? DBD : DBG;
    if (!view->model())
        return;
    const auto kind = ExportFormat(format);
    const QString path = ExportFilePath(windowTitle(), kind);
    QString error;
    if (!ExportList(*view->model(), visibleColumns(view), kind, path, windowTitle(), &error)) {
        ShowError(QStringLiteral("Liste yazılamadı: ") + error);
        return;
    }
    ShowStatus(QStringLiteral("Liste yazıldı: ") + path);
    RecordNoShow();
}

void TFStdDev::AExceleGonderExecute() {
    exportList(int(ExportFormat::Xlsx));
}

void TFStdDev::AHTMLGonderExecute() {
    exportList(int(ExportFormat::Html));
}

void TFStdDev::ATextGonderExecute() {
    exportList(int(ExportFormat::Csv));
}

void TFStdDev::AZorunluExecute() {
    controller_->chooseRequiredFields();
}

void TFStdDev::AFormTasKaydetExecute() {
    StoreScreenLayouts(objectName(), {{QStringLiteral("DBG"), DBG->horizontalHeader()},
                                      {QStringLiteral("DBD"), DBD->horizontalHeader()}});
}

void TFStdDev::AKolonTasSifirlaExecute() {
    ForgetScreenLayouts(objectName());
    // Puts every list column back at its logical position, visible and at the default width, after
    // the stored layouts are forgotten.
    QHeaderView* header = DBG->horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical) {
        header->moveSection(header->visualIndex(logical), logical);
        header->showSection(logical);
        header->resizeSection(logical, header->defaultSectionSize());
    }
}

void TFStdDev::AFormSilExecute() {
    controller_->dropConfiguration();
}

void TFStdDev::AFormTasAcExecute() {
    if (!AskSystemPassword())
        return;
    // The form list is narrowed to this screen's own FORMLAR row and opened modally.
    auto* list = new TFFormList;
    list->addFilter(SqlCondition{QStringLiteral("FORMADI=?"), {objectName()}});
    OpenStdScreen(list, 0, true);
}

void TFStdDev::AYardimExecute() {
    // The help dialog lives on the stack only for the modal run.
    TFHelp help(objectName(), this);
    DialogService::instance().execModal(&help);
}

void TFStdDev::showEvent(QShowEvent* event) {
    // The first show opens the screen; the filter row is placed after the base show so it uses the
    // final header geometry.
    openScreen();
    TFMultiLang::showEvent(event);
    placeFilterRow();
}

void TFStdDev::keyPressEvent(QKeyEvent* event) {
    // Escape goes through KapatExecute, so it steps back a page instead of always closing.
    if (event->key() == Qt::Key_Escape) {
        KapatExecute();
        return;
    }
    TFMultiLang::keyPressEvent(event);
}

void TFStdDev::reject() {
    // Asks only when closing from the record page during an edit that has changes in the
    // controller or the editors; answering no keeps the screen open.
    if (PC->currentWidget() == TSR && controller_->editing() &&
        (controller_->modified() || editorsDirty_)) {
        if (!Confirm(QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?")))
            return;
    }
    // A pending edit is cancelled before the dialog closes.
    if (controller_->editing())
        tDBG.cancel();
    TFMultiLang::reject();
}

} // namespace pos
