/*
 * Shows the bill commands for one options window as a grid of touch buttons, one per entry of
 * BillOptionCommands for the window's kind, each enabled by BillOptionEnabled against the state
 * BillOptionsStateOf reads from the data module. A click runs its command through RunBillOption
 * and stores the outcome: Stay keeps the dialog open and re-applies the enabling, while any other
 * outcome accepts it. Run picks the first or second window through ChooseOptionsWindow, shows it
 * modally and returns its outcome.
 */
#include "pos/TFOpsiyonlar.h"

#include "platform/DialogService.h"
#include "pos/TFOpsiyon2.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {
// Buttons per grid row: the command at index 4 lands at row 4 / 3 = 1, column 4 % 3 = 1.
constexpr int kOptionsColumns = 3;
}

TFOpsiyonlar::TFOpsiyonlar(TFDM& fdm, QWidget* parent)
    : TFOpsiyonlar(fdm, OptionsWindow::First, parent) {}

TFOpsiyonlar::TFOpsiyonlar(TFDM& fdm, OptionsWindow kind, QWidget* parent)
    : QDialog(parent), fdm_(fdm), kind_(kind), commands_(BillOptionCommands(kind)) {
    setObjectName(QStringLiteral("FOpsiyonlar"));
    setWindowTitle(QStringLiteral("İşlem Seçiniz"));
    auto* head = new QLabel(QStringLiteral("O p s i y o n l a r"), this);
    head->setAlignment(Qt::AlignCenter);
    QFont big = head->font();
    big.setPointSize(18);
    big.setBold(true);
    head->setFont(big);
    auto* grid = new QGridLayout;
    for (int i = 0; i < commands_.size(); ++i) {
        QPushButton* button = TouchButton(commands_[i].caption, commands_[i].name, this);
        button->setMinimumHeight(64);
        grid->addWidget(button, i / kOptionsColumns, i % kOptionsColumns);
        buttons_ << button;
        // The index is captured, not the command, so commands_ and buttons_ must keep the same
        // order and size for the click and applyEnabling to address the same entry.
        connect(button, &QPushButton::clicked, this, [this, i] { run(commands_[i]); });
    }
    QPushButton* BtnKapat = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), this);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(bottom);
    resize(640, 420);
    // Enabling runs only after every button exists, because it indexes buttons_ by the same
    // position as commands_.
    applyEnabling();
}

void TFOpsiyonlar::applyEnabling() {
    const BillOptionsState state = BillOptionsStateOf(fdm_);
    for (int i = 0; i < commands_.size(); ++i)
        buttons_[i]->setEnabled(BillOptionEnabled(kind_, commands_[i].option, state));
}

void TFOpsiyonlar::run(const BillOptionCommand& command) {
    // Closing with Kapat returns Stay, since any other outcome has already accepted the dialog.
    outcome_ = RunBillOption(fdm_, command);
    if (outcome_ == BillOptionOutcome::Stay)
        applyEnabling();
    else
        accept();
}

BillOptionOutcome TFOpsiyonlar::Run(TFDM& fdm) {
    if (ChooseOptionsWindow() == OptionsWindow::Second) {
        TFOpsiyon2 window(fdm);
        DialogService::instance().execModal(&window);
        return window.outcome();
    }
    TFOpsiyonlar window(fdm);
    DialogService::instance().execModal(&window);
    return window.outcome();
}

} // namespace pos
