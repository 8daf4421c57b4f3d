/*
 * Lets the user pick a payer by searching guests, rooms, or staff and members. A tab bar chooses
 * the search page, and the search text comes from an on-screen letter pad or the keyboard. search
 * asks SearchPayers for the current page and text and keeps the results in found_, whose order
 * matches the table rows. Changing tab clears both found_ and the table. take turns the selected
 * row into chosen_ and accepts, but only with the right POS right. choose runs the dialog and
 * returns that choice, and chooseForBill sets it on the open bill through SetBillPayer.
 */
#include "settlement/TFodaSor2.h"

#include "auth/Rights.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pos {

namespace {
// Thirty keys: the 29 letters of the Turkish alphabet in order, then a space, which fill three
// rows of ten on the pad.
const QStringList kOdaSorLetters{"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H",
                                 "I", "İ", "J", "K", "L", "M", "N", "O", "Ö", "P",
                                 "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z", " "};
} // namespace

TFodaSor2::TFodaSor2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FodaSor2"));
    setWindowTitle(QStringLiteral("Oda - Hesap Sor"));
    TabSayfa = new QTabBar(this);
    TabSayfa->setObjectName(QStringLiteral("TabSayfa"));
    TabSayfa->addTab(QStringLiteral("&Misafir"));
    TabSayfa->addTab(QStringLiteral("&Oda No"));
    TabSayfa->addTab(QStringLiteral("&Personel/Üye"));
    // Outside hotel mode the guest and room tabs are disabled and the staff/member tab is
    // selected, so searches go by account.
    if (!HotelMode()) {
        TabSayfa->setTabEnabled(0, false);
        TabSayfa->setTabEnabled(1, false);
        TabSayfa->setCurrentIndex(2);
    }
    EAra = TouchLineEdit(QStringLiteral("EAra"), this);
    QPushButton* BtnAra = TouchButton(QStringLiteral("&Ara"), QStringLiteral("BtnAra"), this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(EAra, 1);
    searchRow->addWidget(BtnAra);

    auto* pad = new QGridLayout;
    int i = 0;
    for (const QString& letter : kOdaSorLetters) {
        QPushButton* key =
            TouchButton(letter == QLatin1String(" ") ? QStringLiteral("Boşluk") : letter,
                        QStringLiteral("BtnHarf") + QString::number(i), this);
        key->setMinimumWidth(kTouchHeight);
        // Letter keys take no focus, so EAra keeps it and Enter there still runs search after
        // letters are tapped.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, letter] { type(letter); });
        // Index i lands at row i/10, column i%10; for example, "Ğ" at index 8 goes to row 0,
        // column 8, and "R" at index 20 to row 2, column 0.
        pad->addWidget(key, i / 10, i % 10);
        ++i;
    }
    QPushButton* BtnSil = TouchButton(QStringLiteral("SİL"), QStringLiteral("BtnSil"), this);
    BtnSil->setFocusPolicy(Qt::NoFocus);
    // After the loop i is 30, so SİL sits at row 3, column 0, two columns wide.
    pad->addWidget(BtnSil, i / 10, i % 10, 1, 2);
    connect(BtnSil, &QPushButton::clicked, this, [this] { EAra->backspace(); });

    GrdSonuc = new QTableWidget(this);
    GrdSonuc->setObjectName(QStringLiteral("GrdSonuc"));
    GrdSonuc->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdSonuc->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdSonuc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdSonuc->verticalHeader()->setDefaultSectionSize(kTouchHeight);
    GrdSonuc->verticalHeader()->hide();

    QPushButton* BtnSec =
        TouchButton(QStringLiteral("&Seç ve Çeke Aktar"), QStringLiteral("BtnSec"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSec);
    buttons->addWidget(BtnVazgec);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabSayfa);
    layout->addLayout(searchRow);
    layout->addLayout(pad);
    layout->addWidget(GrdSonuc, 1);
    layout->addLayout(buttons);
    resize(900, 700);

    connect(BtnAra, &QPushButton::clicked, this, &TFodaSor2::search);
    connect(EAra, &QLineEdit::returnPressed, this, &TFodaSor2::search);
    // take pairs the current page() with a row of found_, so results from one page must not
    // survive a switch to another; clearing both keeps them in step.
    connect(TabSayfa, &QTabBar::currentChanged, this, [this] {
        found_.clear();
        GrdSonuc->setRowCount(0);
    });
    connect(BtnSec, &QPushButton::clicked, this, &TFodaSor2::take);
    connect(GrdSonuc, &QTableWidget::cellDoubleClicked, this, &TFodaSor2::take);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Tab index 0 gives Guest and 1 gives Room; any other index, including -1 when no tab is current,
// gives Account.
PayerSearchPage TFodaSor2::page() const {
    return TabSayfa->currentIndex() == 0   ? PayerSearchPage::Guest
           : TabSayfa->currentIndex() == 1 ? PayerSearchPage::Room
                                           : PayerSearchPage::Account;
}

void TFodaSor2::type(const QString& text) {
    EAra->insert(text);
}

// The columns depend on the page: three for accounts, and six for guests and rooms with dates as
// dd.MM.yyyy. clear() drops the old items and headers before the new labels are set. Selecting row
// 0 lets "Seç" work at once without touching the table.
void TFodaSor2::search() {
    found_ = SearchPayers(page(), EAra->text());
    const bool accounts = page() == PayerSearchPage::Account;
    const QStringList headers = accounts
                                    ? QStringList{"Ünvanı", "Kart No", "Kart Türü"}
                                    : QStringList{"Oda", "Kişi", "Adı", "Acenta", "Giriş", "Çıkış"};
    GrdSonuc->clear();
    GrdSonuc->setColumnCount(int(headers.size()));
    GrdSonuc->setHorizontalHeaderLabels(headers);
    GrdSonuc->setRowCount(int(found_.size()));
    const QString day = QStringLiteral("dd.MM.yyyy");
    for (int row = 0; row < int(found_.size()); ++row) {
        const PayerCandidate& c = found_[size_t(row)];
        const QStringList cells =
            accounts ? QStringList{c.name, c.card, c.kind} : QStringList{c.room,
                                                                         c.person,
                                                                         c.name,
                                                                         c.agency,
                                                                         c.checkIn.toString(day),
                                                                         c.checkOut.toString(day)};
        for (int column = 0; column < cells.size(); ++column)
            GrdSonuc->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    GrdSonuc->resizeColumnsToContents();
    if (!found_.empty())
        GrdSonuc->selectRow(0);
}

// Does nothing when no valid row is current or the user lacks the "ODA SOR VE SECEREK AL" right.
// The window then stays open, and no message is shown here. The row is checked against found_
// because search fills the table and found_ together.
void TFodaSor2::take() {
    const int row = GrdSonuc->currentRow();
    if (row < 0 || row >= int(found_.size()))
        return;
    if (!HasPosRight(QStringLiteral("ODA SOR VE SECEREK AL")))
        return;
    chosen_ = PayerChoice{page(), found_[size_t(row)]};
    accept();
}

std::optional<PayerChoice> TFodaSor2::chosen() const {
    return chosen_;
}

// Returns nullopt for any close other than take's accept, such as Vazgeç or Escape.
std::optional<PayerChoice> TFodaSor2::choose() {
    TFodaSor2 window;
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return std::nullopt;
    return window.chosen();
}

// Returns false without opening the window when fdm has no bill, and returns false quietly when
// the user cancels. A failed SetBillPayer shows its error in red before returning false.
bool TFodaSor2::chooseForBill(TFDM& fdm) {
    if (!fdm.hasBill())
        return false;
    const std::optional<PayerChoice> choice = choose();
    if (!choice)
        return false;
    QString error;
    if (SetBillPayer(fdm, *choice, &error))
        return true;
    ShowBigMessage(error, false, 20, QStringLiteral("red"));
    return false;
}

} // namespace pos
