// The extra-request window of a bill line.
#include "pos/TFEk.h"

#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace pos {

namespace {

// Keyboard keys get a minimum width of the touch height plus 8.
QPushButton* ekKey(const QString& caption, const QString& name, QWidget* parent) {
    QPushButton* button = TouchButton(caption, name, parent);
    button->setMinimumWidth(kTouchHeight + 8);
    return button;
}

} // namespace

// requests_ is built on the bill model and holds the note that the window edits.
TFEk::TFEk(TFDM& fdm, QWidget* parent) : QDialog(parent), requests_(fdm) {
    setObjectName(QStringLiteral("FEk"));
    setWindowTitle(QStringLiteral("Ek"));
    auto* layout = new QVBoxLayout(this);
    EAciklama = TouchLineEdit(QStringLiteral("EAciklama"), this);
    // Read-only, so the note changes only through the list buttons and the on-screen keys.
    EAciklama->setReadOnly(true);
    EAciklama->setPlaceholderText(QStringLiteral("Açıklama"));
    layout->addWidget(EAciklama);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages, 1);

    auto* listPage = new QWidget(Pages);
    listPage->setObjectName(QStringLiteral("TSListe"));
    auto* listLayout = new QHBoxLayout(listPage);
    LOzellik = new QListWidget(listPage);
    LOzellik->setObjectName(QStringLiteral("LOzellik"));
    QFont big = LOzellik->font();
    big.setPointSize(14);
    LOzellik->setFont(big);
    listLayout->addWidget(LOzellik, 1);
    auto* listButtons = new QVBoxLayout;
    QPushButton* add = TouchButton(QStringLiteral("Ekle"), QStringLiteral("BtnEkle"), listPage);
    QPushButton* remove =
        TouchButton(QStringLiteral("Çıkar"), QStringLiteral("BtnCikar"), listPage);
    QPushButton* reset =
        TouchButton(QStringLiteral("Sıfırla"), QStringLiteral("BtnSifirla"), listPage);
    QPushButton* define =
        TouchButton(QStringLiteral("Yeni Özellik"), QStringLiteral("BtnYeniOzellik"), listPage);
    connect(define, &QPushButton::clicked, this, &TFEk::BtnYeniOzellikClick);
    for (QPushButton* b : {add, remove, reset, define})
        listButtons->addWidget(b);
    listButtons->addStretch();
    listLayout->addLayout(listButtons);
    Pages->addTab(listPage, QStringLiteral("Listeden Seç"));

    auto* manualPage = new QWidget(Pages);
    manualPage->setObjectName(QStringLiteral("TSManuel"));
    auto* keys = new QGridLayout(manualPage);
    // Each character is one key, laid out row by row, with an object name of "harf_" plus that
    // character.
    const QStringList rows = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOPĞÜ"),
                              QStringLiteral("ASDFGHJKLŞİ"), QStringLiteral("ZXCVBNMÖÇ.,")};
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString letter = rows[r].mid(c, 1);
            QPushButton* key = ekKey(letter, QStringLiteral("harf_") + letter, manualPage);
            connect(key, &QPushButton::clicked, this, [this, letter] { keyClicked(letter); });
            keys->addWidget(key, r, c);
        }
    }
    QPushButton* space =
        TouchButton(QStringLiteral("Boşluk"), QStringLiteral("BtnBosluk"), manualPage);
    QPushButton* back = ekKey(QStringLiteral("<-"), QStringLiteral("BtnGeri"), manualPage);
    QPushButton* clear = ekKey(QStringLiteral("Sil"), QStringLiteral("BtnSil"), manualPage);
    // The bottom row sits below the four letter rows: space over columns 0–5, back over 6–7, clear
    // over 8–9.
    keys->addWidget(space, int(rows.size()), 0, 1, 6);
    keys->addWidget(back, int(rows.size()), 6, 1, 2);
    keys->addWidget(clear, int(rows.size()), 8, 1, 2);
    connect(space, &QPushButton::clicked, this, [this] { keyClicked(QStringLiteral(" ")); });
    connect(back, &QPushButton::clicked, this, [this] {
        requests_.backspace();
        showNote();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        requests_.clearNote();
        showNote();
    });
    Pages->addTab(manualPage, QStringLiteral("Manuel Giriş"));

    QPushButton* close = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), this);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(add, &QPushButton::clicked, this, &TFEk::BtnEkleClick);
    connect(remove, &QPushButton::clicked, this, &TFEk::BtnCikarClick);
    connect(reset, &QPushButton::clicked, this, &TFEk::BtnSifirlaClick);
    connect(close, &QPushButton::clicked, this, &TFEk::BtnKapatClick);
    // Any tab change, in either direction, calls beginManual.
    connect(Pages, &QTabWidget::currentChanged, this, &TFEk::pageChanged);

    loadFeatures();
    // The first feature is selected when there is any.
    if (!features_.empty())
        LOzellik->setCurrentRow(0);
    showNote();
    resize(900, 560);
}

int TFEk::Run(TFDM& fdm) {
    TFEk window(fdm);
    return DialogService::instance().execModal(&window);
}

void TFEk::loadFeatures() {
    // features_ is a copy in list order, so a LOzellik row number indexes it in chosenFeature.
    features_ = requests_.features();
    LOzellik->clear();
    for (const ProductFeature& f : features_)
        LOzellik->addItem(f.price != 0 ? f.name + QStringLiteral("  ") + FormatMoney(f.price)
                                       : f.name);
}

void TFEk::BtnYeniOzellikClick() {
    const std::optional<QString> name = DialogService::instance().askText(
        QStringLiteral("Ek"), QStringLiteral("Yeni Özellik Adı"), QString(), false);
    // A cancelled name prompt or a refused definition leaves the list as it is.
    if (!name || !requests_.defineFeature(*name))
        return;
    loadFeatures();
    // After reloading, the last row is selected.
    LOzellik->setCurrentRow(LOzellik->count() - 1);
}

const ProductFeature* TFEk::chosenFeature() const {
    const int row = LOzellik->currentRow();
    // No selection, or a row past the features, gives nullptr, and the buttons then add or remove
    // nothing.
    return row >= 0 && row < int(features_.size()) ? &features_[size_t(row)] : nullptr;
}

void TFEk::showNote() {
    EAciklama->setText(requests_.note());
}

void TFEk::BtnEkleClick() {
    if (const ProductFeature* f = chosenFeature())
        requests_.addFeature(*f);
    showNote();
}

void TFEk::BtnCikarClick() {
    if (const ProductFeature* f = chosenFeature())
        requests_.removeFeature(*f);
    showNote();
}

void TFEk::BtnSifirlaClick() {
    requests_.reset();
    showNote();
}

void TFEk::pageChanged() {
    requests_.beginManual();
}

void TFEk::keyClicked(const QString& text) {
    requests_.appendText(text);
    showNote();
}

void TFEk::BtnKapatClick() {
    // When close() refuses, the window stays open.
    if (requests_.close())
        accept();
}

// Escape and the window's close button come through here, so they face the same close() check as
// "&Kapat".
void TFEk::reject() {
    if (requests_.close())
        QDialog::reject();
}

} // namespace pos
