// The "Menü" page: product groups, products, the quantity pad and the barcode field.
#include "pos/MenuPage.h"

#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "pos/PosSettings.h"
#include "pos/TFEk.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/PrintSettings.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace pos {

namespace {

// Empties a button grid; the buttons go later, since one of them may be the sender of the
// click being handled. Every column and row keeps its share, so a few buttons keep their size.
void menuPageClear(QGridLayout* grid, int columns, int rows) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QWidget* button = item->widget()) {
            button->hide();
            button->setParent(nullptr); // off the page at once
            button->deleteLater();
        }
        delete item;
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    for (int r = 0; r < rows; ++r)
        grid->setRowStretch(r, 1);
}

} // namespace

// Borrows the caller's OrderEntry; the page keeps only a reference, so that object must outlive
// the page.
MenuPage::MenuPage(TFDM& fdm, OrderEntry& entry, QWidget* parent)
    : QWidget(parent), fdm_(fdm), entry_(entry) {
    build();
}

// The header declares ownEntry_ before entry_, so it is constructed first and entry_ can bind to
// *ownEntry_. Swapping the two declarations would bind the reference through an empty unique_ptr.
MenuPage::MenuPage(TFDM& fdm, QWidget* parent)
    : QWidget(parent), fdm_(fdm), ownEntry_(std::make_unique<OrderEntry>(fdm)), entry_(*ownEntry_) {
    build();
}

MenuPage::~MenuPage() = default;

// Every pad and paging key is a parented TouchButton, slightly wider than it is tall (kTouchHeight
// + 16) so that short captions such as "0.25" fit.
QPushButton* MenuPage::padKey(const QString& caption, const QString& name) {
    QPushButton* key = TouchButton(caption, name, this);
    key->setMinimumWidth(kTouchHeight + 16);
    return key;
}

// The grid settings are copied into members before pagedGrid runs, because the paging lambdas hold
// pointers to groupStep_ and productStep_. refresh() is called only at the end, once tusZayi_ and
// both grids exist.
void MenuPage::build() {
    setObjectName(QStringLiteral("TSMenu"));
    // A default is installed only when the caller has not set one. It captures the TFDM pointer,
    // not the page, so the callback stays usable after the page itself is gone.
    if (!entry_.openExtraRequests) {
        TFDM* fdm = &fdm_;
        entry_.openExtraRequests = [fdm] { TFEk::Run(*fdm); };
    }
    const bool english = EnglishCaptions();
    const MenuPageGrid grid = ReadMenuPageGrid();
    groupColumns_ = grid.groupColumns;
    groupRows_ = grid.groupRows;
    productColumns_ = grid.productColumns;
    productRows_ = grid.productRows;
    groupStep_ = grid.groupStep;
    productStep_ = grid.productStep;
    fontSize_ = grid.fontSize;

    auto* layout = new QVBoxLayout(this);
    TCUrunTur = new QTabBar(this);
    TCUrunTur->setObjectName(QStringLiteral("TCUrunTur"));
    // kindChosen passes the tab index, not the caption, to ProductMenu::setKind. Both languages
    // must therefore list the same four kinds in the same order.
    const QStringList kinds = english
                                  ? QStringList{"All", "Food", "Bvg", "Other"}
                                  : QStringList{QStringLiteral("Hepsi"), QStringLiteral("Yiyec."),
                                                QStringLiteral("İçecek"), QStringLiteral("Diğer")};
    for (const QString& k : kinds)
        TCUrunTur->addTab(k);
    TCUrunTur->setMinimumHeight(kTouchHeight);
    layout->addWidget(TCUrunTur);

    // Groups and products, each a grid of buttons with its paging keys.
    auto pagedGrid = [this, layout](const QString& name, QGridLayout** grid, const QString& back,
                                    const QString& next, const QString& keyName, int* offset,
                                    const int* step, auto count, void (MenuPage::*rebuild)(),
                                    int stretch) {
        auto* row = new QHBoxLayout;
        auto* area = new QWidget(this);
        area->setObjectName(name);
        *grid = new QGridLayout(area);
        row->addWidget(area, 1);
        auto* paging = new QVBoxLayout;
        QPushButton* backKey = padKey(back, QStringLiteral("Btn") + keyName + "Geri");
        QPushButton* nextKey = padKey(next, QStringLiteral("Btn") + keyName + "Ileri");
        paging->addWidget(backKey);
        paging->addWidget(nextKey);
        row->addLayout(paging);
        layout->addLayout(row, stretch);
        // The back key clamps at the start. With step 30 and offset 20, the new offset is max(0,
        // -10) = 0.
        connect(backKey, &QPushButton::clicked, this, [this, offset, step, rebuild] {
            *offset = std::max(0, *offset - *step);
            (this->*rebuild)();
        });
        // The next key moves only if the new page would still start inside the list. With 45
        // products and step 30, offset 0 becomes 30, and then 60 < 45 fails so it stays at 30. The
        // grid is rebuilt either way.
        connect(nextKey, &QPushButton::clicked, this, [this, offset, step, count, rebuild] {
            if (*offset + *step < count())
                *offset += *step;
            (this->*rebuild)();
        });
        return area;
    };
    // The group row gets stretch 0 and the product row stretch 1, so any extra height goes to the
    // products.
    DBCUGrup = pagedGrid(
        QStringLiteral("DBCUGrup"), &groupGrid_, QStringLiteral("Menu ▲"), QStringLiteral("Menu ▼"),
        QStringLiteral("Grup"), &groupOffset_, &groupStep_, [this] { return int(groups_.size()); },
        &MenuPage::buildGroupButtons, 0);
    DBCUrun = pagedGrid(
        QStringLiteral("DBCUrun"), &productGrid_, QStringLiteral("Up"), QStringLiteral("Down"),
        QStringLiteral("Urun"), &productOffset_, &productStep_,
        [this] { return int(products_.size()); }, &MenuPage::buildProductButtons, 1);

    tbcAra = new QTabBar(this);
    tbcAra->setObjectName(QStringLiteral("tbcAra"));
    for (const QString& letter : ProductMenu::LetterTabs())
        tbcAra->addTab(letter);
    tbcAra->setMinimumHeight(LetterBarHeight());
    tbcAra->setVisible(LetterSearchShown());
    layout->addWidget(tbcAra);

    // The quantity pad, the persons and the barcode panel.
    auto* bottom = new QHBoxLayout;
    auto* pad = new QGridLayout;
    // TAdet mirrors OrderEntry's pad text. The connections near the end of build() keep the two in
    // step in both directions.
    TAdet = TouchLineEdit(QStringLiteral("TAdet"), this);
    QFont padFont = TAdet->font();
    padFont.setPointSize(16);
    TAdet->setFont(padFont);
    pad->addWidget(TAdet, 0, 0, 1, 4);
    const QStringList digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    // The keys are placed at row 1 + i/3, column i%3. "1".."3" fill row 1, "7".."9" fill row 3,
    // and "0" (i = 9) lands at row 4, column 0, beside the fraction key at (4,1) and minus at
    // (4,2).
    for (int i = 0; i < digits.size(); ++i) {
        QPushButton* key = padKey(digits[i], QStringLiteral("tus_") + digits[i]);
        connect(key, &QPushButton::clicked, this, [this, d = digits[i]] { entry_.pressDigit(d); });
        pad->addWidget(key, 1 + i / 3, i % 3);
    }
    QPushButton* fraction = padKey(OrderEntry::FractionKeyCaption(), QStringLiteral("tus_kusurat"));
    // A hidden key still holds its grid cell, so the other keys do not shift when the setting is
    // off.
    fraction->setVisible(FractionKeyShown());
    pad->addWidget(fraction, 4, 1);
    QPushButton* oneAndHalf = padKey(QStringLiteral("1,5"), QStringLiteral("tus_15"));
    oneAndHalf->setVisible(OneAndHalfKeyShown());
    QPushButton* half = padKey(QStringLiteral("0.5"), QStringLiteral("tus_05"));
    QPushButton* quarter = padKey(QStringLiteral("0.25"), QStringLiteral("tus_025"));
    QPushButton* minus = padKey(QStringLiteral("-"), QStringLiteral("tus_eksi"));
    QPushButton* clear =
        padKey(english ? QStringLiteral("Del") : QStringLiteral("Sil"), QStringLiteral("tus_sil"));
    // Kept as a member because refresh() enables or disables it according to the table service
    // mode.
    tusZayi_ = padKey(QStringLiteral("Z"), QStringLiteral("tus_zayi"));
    pad->addWidget(oneAndHalf, 1, 3);
    pad->addWidget(half, 2, 3);
    pad->addWidget(quarter, 3, 3);
    pad->addWidget(minus, 4, 2);
    pad->addWidget(clear, 4, 3);
    pad->addWidget(tusZayi_, 5, 3);
    connect(fraction, &QPushButton::clicked, this, [this] { entry_.pressFraction(); });
    connect(oneAndHalf, &QPushButton::clicked, this, [this] { entry_.pressOneAndHalf(); });
    connect(half, &QPushButton::clicked, this, [this] { entry_.pressHalf(); });
    connect(quarter, &QPushButton::clicked, this, [this] { entry_.pressQuarter(); });
    connect(minus, &QPushButton::clicked, this, [this] { entry_.pressMinus(); });
    connect(clear, &QPushButton::clicked, this, [this] { entry_.clearPad(); });
    // linesChanged is emitted whatever Waste() returns, so the bill view is redrawn even after a
    // refusal.
    connect(tusZayi_, &QPushButton::clicked, this, [this] {
        entry_.Waste();
        emit linesChanged();
    });
    bottom->addLayout(pad);

    TabKisi = new QTabBar(this);
    TabKisi->setObjectName(QStringLiteral("TabKisi"));
    // Twelve tabs, 0 to 11. The tab index is passed unchanged to OrderEntry::setPerson as the
    // person number.
    for (int person = 0; person <= 11; ++person)
        TabKisi->addTab(QString::number(person));
    TabKisi->setMinimumHeight(kTouchHeight);
    const bool persons = PersonTabsShown();
    TabKisi->setVisible(persons);
    // OrderEntry needs to know whether the person tabs are shown, because AddProduct only requires
    // an equal person when merging lines if they are.
    entry_.setPersonTabsShown(persons);
    auto* side = new QVBoxLayout;
    side->addWidget(TabKisi);
    connect(TabKisi, &QTabBar::currentChanged, this,
            [this](int index) { entry_.setPerson(index); });

    pnlBarkod = new QWidget(this);
    pnlBarkod->setObjectName(QStringLiteral("pnlBarkod"));
    auto* barcode = new QHBoxLayout(pnlBarkod);
    barcode->addWidget(new QLabel(QStringLiteral("Barkod"), pnlBarkod));
    EBarkod = TouchLineEdit(QStringLiteral("EBarkod"), pnlBarkod);
    barcode->addWidget(EBarkod, 1);
    QPushButton* add =
        TouchButton(QStringLiteral("Ekle"), QStringLiteral("BtnBarkodEkle"), pnlBarkod);
    BtnBarkodTanimla = TouchButton(QStringLiteral("Barkod Tanımla"),
                                   QStringLiteral("BtnBarkodTanimla"), pnlBarkod);
    barcode->addWidget(add);
    barcode->addWidget(BtnBarkodTanimla);
    pnlBarkod->setVisible(BarcodePanelShown());
    BtnBarkodTanimla->setVisible(BarcodeDefinitionOn());
    side->addWidget(pnlBarkod);
    side->addStretch();
    bottom->addLayout(side, 1);
    layout->addLayout(bottom);

    // Enter in the barcode field and the Ekle key run the same path.
    connect(EBarkod, &QLineEdit::returnPressed, this, &MenuPage::addBarcode);
    connect(add, &QPushButton::clicked, this, &MenuPage::addBarcode);
    connect(BtnBarkodTanimla, &QPushButton::clicked, this, &MenuPage::defineBarcode);
    // textEdited fires only for user typing, not for setText, so the text pushed back from
    // OrderEntry below does not loop into setPadText again.
    connect(TAdet, &QLineEdit::textEdited, this,
            [this](const QString& text) { entry_.setPadText(text); });
    // While typing, setPadText echoes the same text back. The comparison skips that echo, so
    // setText does not reset the cursor.
    connect(&entry_, &OrderEntry::padTextChanged, TAdet, [this](const QString& text) {
        if (TAdet->text() != text)
            TAdet->setText(text);
    });
    // An OrderEntry shared with another page may already hold pad text, so the field starts from
    // it.
    TAdet->setText(entry_.padText());
    // Connected only after the tabs are added, since adding the first tab emits currentChanged(0)
    // and would otherwise call kindChosen during build.
    connect(TCUrunTur, &QTabBar::currentChanged, this, &MenuPage::kindChosen);
    connect(tbcAra, &QTabBar::currentChanged, this, &MenuPage::letterChosen);
    refresh();
}

// The waste key is disabled in table service mode, where Waste() refuses anyway. The groups are
// reloaded for the login's department, and the group page goes back to the start.
void MenuPage::refresh() {
    tusZayi_->setEnabled(!PosState::current().TableServiceMode);
    groups_ = menu_.groups(LoginContext::current().DepartmentCode);
    groupOffset_ = 0;
    buildGroupButtons();
    if (!groups_.empty())
        chooseGroup(groups_.front());
    else {
        // With no groups, the product grid is emptied as well, so products of a department shown
        // earlier do not stay on screen.
        products_.clear();
        productOffset_ = 0;
        buildProductButtons();
    }
}

// Each group choice shows its products from the first page.
void MenuPage::chooseGroup(const MenuGroup& group) {
    products_ = menu_.products(group, LoginContext::current().DepartmentCode);
    productOffset_ = 0;
    buildProductButtons();
}

void MenuPage::buildGroupButtons() {
    menuPageClear(groupGrid_, groupColumns_, groupRows_);
    const int perPage = groupColumns_ * groupRows_;
    for (int i = 0; i < perPage && groupOffset_ + i < int(groups_.size()); ++i) {
        // The group is copied so that the click lambda holds its own value, independent of later
        // reloads of groups_.
        const MenuGroup group = groups_[size_t(groupOffset_ + i)];
        QPushButton* button =
            TouchButton(group.name.trimmed(), QStringLiteral("grup_") + group.code, DBCUGrup);
        button->setMinimumWidth(80);
        connect(button, &QPushButton::clicked, this, [this, group] { chooseGroup(group); });
        groupGrid_->addWidget(button, i / groupColumns_, i % groupColumns_);
        button->show(); // at once, not after the next event round
    }
}

// The caption is the name and the formatted price on two lines. Only the product id is captured,
// so the click does not depend on products_ still holding that entry.
void MenuPage::buildProductButtons() {
    menuPageClear(productGrid_, productColumns_, productRows_);
    const int perPage = productColumns_ * productRows_;
    for (int i = 0; i < perPage && productOffset_ + i < int(products_.size()); ++i) {
        const MenuProduct& p = products_[size_t(productOffset_ + i)];
        QPushButton* button = TouchButton(p.name + QLatin1Char('\n') + FormatMoney(p.price),
                                          QStringLiteral("urun_") + QString::number(p.id), DBCUrun);
        button->setMinimumSize(80, kTouchHeight + 24);
        QFont font = button->font();
        font.setPointSize(fontSize_);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, [this, id = p.id] { productClicked(id); });
        productGrid_->addWidget(button, i / productColumns_, i % productColumns_);
        button->show();
    }
}

void MenuPage::productClicked(int productId) {
    afterEntry(entry_.AddProduct(productId));
}

// Only NeedWorkPage sends the user elsewhere; every other result, Refused included, redraws the
// lines.
void MenuPage::afterEntry(EntryResult result) {
    if (result == EntryResult::NeedWorkPage)
        emit needWorkPage();
    else
        emit linesChanged();
}

void MenuPage::kindChosen(int index) {
    menu_.setKind(index);
    refresh();
}

// Tab 0 is the resting position. After each letter the bar is set back to 0 under a
// QSignalBlocker, so the same letter can be chosen twice running without letterChosen being called
// again by the reset.
void MenuPage::letterChosen(int index) {
    if (index <= 0)
        return;
    // Letters accumulate in the pad, and the first match becomes the page start, so the found
    // product appears in the top-left cell.
    const QString text = entry_.addSearchLetter(tbcAra->tabText(index));
    const int found = ProductMenu::FindByPrefix(products_, text);
    if (found >= 0) {
        productOffset_ = found;
        buildProductButtons();
    }
    const QSignalBlocker block(tbcAra);
    tbcAra->setCurrentIndex(0);
}

// NoBill keeps the typed code and asks for the work page. Empty changes nothing. Every other
// result, refusals included, clears the field and redraws the lines.
void MenuPage::addBarcode() {
    const BarcodeResult result = entry_.AddBarcode(EBarkod->text());
    if (result == BarcodeResult::NoBill) {
        emit needWorkPage();
        return;
    }
    if (result != BarcodeResult::Empty) {
        EBarkod->clear();
        emit linesChanged();
    }
    EBarkod->setFocus();
}

// The field is cleared only when the definition succeeded, so a refused code can be corrected.
void MenuPage::defineBarcode() {
    if (entry_.DefineBarcode(EBarkod->text()))
        EBarkod->clear();
    EBarkod->setFocus();
}

} // namespace pos
