// The line buttons of the bill: increase, decrease, delete, extra requests, take-away or
// march, price, happy hour, the bill discount menu.
#include "pos/LineButtons.h"
#include "pos/TFIade.h"
#include "pos/TFIkram.h"

#include "auth/Rights.h"
#include "pos/OrderEntry.h"
#include "pos/PosSettings.h"
#include "pos/TFEk.h"
#include "pos/bill/TFDM.h"
#include "printing/PrintSettings.h"
#include "settlement/TFIndMenu.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QMenu>
#include <QPushButton>

namespace pos {

namespace {} // namespace

LineButtons::LineButtons(TFDM& fdm, OrderEntry& entry, QWidget* parent)
    : QWidget(parent), fdm_(fdm), entry_(entry) {
    setObjectName(QStringLiteral("LineButtons"));
    // The default handler is installed only when none is set. It captures a pointer to the data
    // module.
    if (!entry_.openExtraRequests) {
        TFDM* f = &fdm_;
        entry_.openExtraRequests = [f] { TFEk::Run(*f); };
    }
    auto* grid = new QGridLayout(this);
    // Buttons start without text; `applySettings` writes their captions.
    const auto make = [this](const QString& name) {
        QPushButton* b = TouchButton(QString(), name, this);
        b->setMinimumWidth(48);
        return b;
    };
    BtnArtir = make(QStringLiteral("BtnArtir"));
    BtnAzalt = make(QStringLiteral("BtnAzalt"));
    BtnSil = make(QStringLiteral("BtnSil"));
    BtnEkIstek = make(QStringLiteral("BtnEkIstek"));
    BtnPaket = make(QStringLiteral("BtnPaket"));
    BtnFiyat = make(QStringLiteral("BtnFiyat"));
    BtnHH = make(QStringLiteral("BtnHH"));
    BtnIade = make(QStringLiteral("BtnIade"));
    BtnIndirim = make(QStringLiteral("BtnIndirim"));
    const QList<QPushButton*> order = {BtnArtir, BtnAzalt, BtnSil,  BtnEkIstek, BtnPaket,
                                       BtnFiyat, BtnHH,    BtnIade, BtnIndirim};
    // Five columns: index i goes to row i/5 and column i%5, so BtnHH (6) sits at row 1, column 1
    // and BtnIndirim (8) at row 1, column 3.
    for (int i = 0; i < order.size(); ++i)
        grid->addWidget(order[i], i / 5, i % 5);

    connect(BtnArtir, &QPushButton::clicked, this, [this] { run(&OrderEntry::Increase); });
    connect(BtnAzalt, &QPushButton::clicked, this, [this] { run(&OrderEntry::Decrease); });
    connect(BtnSil, &QPushButton::clicked, this, [this] { run(&OrderEntry::Delete); });
    connect(BtnPaket, &QPushButton::clicked, this, [this] { run(&OrderEntry::TakeAwayOrMarch); });
    connect(BtnFiyat, &QPushButton::clicked, this, [this] { run(&OrderEntry::ChangePrice); });
    connect(BtnHH, &QPushButton::clicked, this, [this] { run(&OrderEntry::HappyHour); });
    connect(BtnEkIstek, &QPushButton::clicked, this, &LineButtons::BtnEkIstekClick);
    connect(BtnIndirim, &QPushButton::clicked, this, &LineButtons::BtnIndirimClick);
    linesMenu_ = new QMenu(this);
    linesMenu_->setObjectName(QStringLiteral("PopupSatir"));
    // Adds one action to the grid's context menu with the given caption, object name and handler.
    const auto item = [this](const QString& caption, const QString& name, auto command) {
        QAction* action = linesMenu_->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
    };
    item(QStringLiteral("Adedi Artır"), QStringLiteral("actAdetArtir"),
         [this] { run(&OrderEntry::Increase); });
    item(QStringLiteral("Adedi Azalt"), QStringLiteral("actAdetAzalt"),
         [this] { run(&OrderEntry::Decrease); });
    item(QStringLiteral("Sil"), QStringLiteral("actSil"), [this] { run(&OrderEntry::Delete); });
    item(QStringLiteral("Ek Özellikleri Gir"), QStringLiteral("actEkOzellik"),
         [this] { BtnEkIstekClick(); });
    item(QStringLiteral("Siparişi Verildi"), QStringLiteral("actSiparisVerildi"),
         [this] { run(&OrderEntry::MarkSent); });
    // Return and complimentary run their own windows and then signal so the panel shows the lines
    // again.
    item(QStringLiteral("İade Et"), QStringLiteral("actIadeEt"), [this] {
        TFIade::Run(fdm_);
        emit linesChanged();
    });
    item(QStringLiteral("İkram Et (Fiyatı Sıfırla)"), QStringLiteral("actIkramEt"), [this] {
        TFIkram::Run(fdm_);
        emit linesChanged();
    });
    connect(BtnIade, &QPushButton::clicked, this, [this] {
        TFIade::Run(fdm_);
        emit linesChanged();
    });
    // Called last because it needs every button created above.
    applySettings();
}

void LineButtons::applySettings() {
    const bool english = EnglishCaptions();
    const bool noTakeAway = PackageAndReturnHidden();
    const bool march = MarchCommandOn();
    BtnArtir->setText(english ? QStringLiteral("Up") : QStringLiteral("A&rtır"));
    BtnAzalt->setText(english ? QStringLiteral("Down") : QStringLiteral("A&zalt"));
    BtnSil->setText(english ? QStringLiteral("Del") : QStringLiteral("Sil"));
    BtnEkIstek->setText(english ? QStringLiteral("AddOns") : QStringLiteral("Ek İstek"));
    BtnPaket->setText(QStringLiteral("P"));
    BtnFiyat->setText(QStringLiteral("&F"));
    BtnHH->setText(QStringLiteral("HH"));
    BtnIade->setText(english ? QStringLiteral("Return") : QStringLiteral("İade"));
    BtnIndirim->setText(english ? QStringLiteral("Disc") : QStringLiteral("&İndirim"));
    // Visibility and widths are set back to their defaults first, so a repeated call after a
    // settings change starts clean.
    BtnPaket->setVisible(true);
    BtnIade->setVisible(true);
    BtnSil->setMinimumWidth(48);
    BtnSil->setMaximumWidth(QWIDGETSIZE_MAX);
    if (noTakeAway) {
        BtnPaket->setVisible(false);
        BtnIade->setVisible(false);
        BtnSil->setFixedWidth(128);
        BtnSil->setText(english ? QStringLiteral("Return / Del") : QStringLiteral("İade / Sil"));
    }
    // Applied after the hidden-take-away case. With both on, P shows as "Mars" and Sil returns to
    // width 48, but Sil keeps the "İade / Sil" caption.
    if (march) {
        BtnPaket->setVisible(true);
        BtnPaket->setText(QStringLiteral("Mars"));
        BtnPaket->setFixedWidth(80);
        BtnIade->setVisible(false);
        BtnSil->setFixedWidth(48);
    }
}

void LineButtons::run(bool (OrderEntry::*command)()) {
    (entry_.*command)();
    emit linesChanged();
}

void LineButtons::attachLinesMenu(QWidget* grid) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from the grid to screen coordinates.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { linesMenu_->popup(grid->mapToGlobal(at)); });
}

void LineButtons::BtnEkIstekClick() {
    const TDDSet& lines = fdm_.tAdsSatir;
    // Without a bill, an active non-empty line set, a current row or a product line, nothing
    // happens and no signal is sent.
    if (!fdm_.hasBill() || !lines.isActive() || lines.isEmpty() || lines.recNo() < 0 ||
        lines.value(QStringLiteral("STOKID")).toInt() <= 0)
        return;
    // When the bill is not open, the signal is still emitted so the panel is shown again.
    if (!fdm_.CheckBillOpen()) {
        emit linesChanged();
        return;
    }
    entry_.openExtraRequests();
    emit linesChanged();
}

void LineButtons::BtnIndirimClick() {
    // Without a bill or the discount right, nothing runs and no signal is sent.
    if (!fdm_.hasBill() || !HasPosRight(QStringLiteral("Adisyonda Indirim Oranı Secme")))
        return;
    TFIndMenu::run(fdm_);
    // Applied or not, the edits stay in the bill: its totals are shown again either way.
    emit linesChanged();
}

} // namespace pos
