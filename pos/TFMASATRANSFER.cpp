/*
 * Moves an open bill to a free table. When the settings allow it, the source and target tables can
 * be in different departments. The department combos drive two loaders: loadSource reads the open
 * bills into bills_ and the first list, and loadTarget reads the free tables into tables_ and the
 * second list. List rows and vector indexes match one to one. Run checks the right, saves the bill
 * on screen, shows the window and closes the bill view afterwards.
 */
#include "pos/TFMASATRANSFER.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
#include "platform/DialogService.h"
#include "pos/PosSettings.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFMASATRANSFER::TFMASATRANSFER(TFDM& fdm, QWidget* parent)
    : QDialog(parent), fdm_(fdm), departments_(DepartmentChoices(fdm.database())) {
    setObjectName(QStringLiteral("FMASATRANSFER"));
    setWindowTitle(QStringLiteral("Masa Transfer"));
    auto* panel = new QLabel(QStringLiteral("Masa Transfer"), this);
    QFont big = panel->font();
    big.setPointSize(16);
    big.setBold(true);
    panel->setFont(big);
    CbIlkDepart = new QComboBox(this);
    CbIlkDepart->setObjectName(QStringLiteral("CbIlkDepart"));
    CbSonDepart = new QComboBox(this);
    CbSonDepart->setObjectName(QStringLiteral("CbSonDepart"));
    const QString current = LoginContext::current().DepartmentCode;
    for (QComboBox* box : {CbIlkDepart, CbSonDepart}) {
        box->setMinimumHeight(kTouchHeight);
        for (const DepartmentChoice& d : departments_)
            box->addItem(d.code + QStringLiteral(" - ") + d.name, d.code);
        // If the login department is not among the choices, findData gives -1 and qMax makes it
        // the first entry.
        box->setCurrentIndex(qMax(0, box->findData(current)));
        // The combos are always filled, even when hidden, so department() still reads the login
        // department from them.
        box->setVisible(TableTransferAcrossDepartments());
    }
    LstIlkMasa = TouchChoiceList(QStringLiteral("LstIlkMasa"), this);
    LstSonMasa = TouchChoiceList(QStringLiteral("LstSonMasa"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ILK MASA"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("SON MASA"), this), 0, 1);
    grid->addWidget(CbIlkDepart, 1, 0);
    grid->addWidget(CbSonDepart, 1, 1);
    grid->addWidget(LstIlkMasa, 2, 0);
    grid->addWidget(LstSonMasa, 2, 1);
    QPushButton* BtnOnayla =
        TouchButton(QStringLiteral("Aktarımı &Onayla"), QStringLiteral("BtnOnayla"), this);
    QHBoxLayout* buttons = TouchConfirmButtons(this, BtnOnayla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(720, 560);
    // The first load happens before the combos are connected. Setting their current index above
    // therefore triggers no extra reload.
    loadSource();
    loadTarget();
    connect(CbIlkDepart, &QComboBox::currentIndexChanged, this, &TFMASATRANSFER::loadSource);
    connect(CbSonDepart, &QComboBox::currentIndexChanged, this, &TFMASATRANSFER::loadTarget);
    connect(BtnOnayla, &QPushButton::clicked, this, [this] {
        if (BtnOnaylaClick())
            accept();
    });
}

QString TFMASATRANSFER::department(QComboBox* box) const {
    // If a combo has no current entry, for example with no departments at all, the login
    // department is used.
    return box->currentIndex() >= 0 ? box->currentData().toString()
                                    : LoginContext::current().DepartmentCode;
}

void TFMASATRANSFER::loadSource() {
    bills_ = TableBills(department(CbIlkDepart), QString());
    LstIlkMasa->clear();
    const int open = fdm_.billId();
    for (size_t i = 0; i < bills_.size(); ++i) {
        AddTouchChoice(LstIlkMasa, bills_[i].table);
        // The bill open on screen is preselected; if it is not in the chosen department, no row is
        // current.
        if (bills_[i].id == open)
            LstIlkMasa->setCurrentRow(int(i));
    }
}

void TFMASATRANSFER::loadTarget() {
    // The target list holds only free tables of the chosen target department.
    tables_ = FreeTables(fdm_.database(), department(CbSonDepart));
    LstSonMasa->clear();
    for (const QString& table : tables_)
        AddTouchChoice(LstSonMasa, table);
}

bool TFMASATRANSFER::BtnOnaylaClick() {
    const int source = LstIlkMasa->currentRow();
    const int target = LstSonMasa->currentRow();
    // If either side has no choice, the click does nothing and the window stays open.
    if (source < 0 || source >= int(bills_.size()) || target < 0 || target >= tables_.size())
        return false;
    const TableBill& bill = bills_[size_t(source)];
    const QString table = tables_[target];
    // Tables are compared only by trimmed name, so a table of the same name in the other
    // department is refused too.
    if (bill.table.trimmed() == table) {
        ShowBigMessage(QStringLiteral("Lütfen Farklı Masalar Seçiniz."), false, 20,
                       QStringLiteral("red"));
        return false;
    }
    // Any answer other than 1 cancels the transfer and keeps the window open.
    if (ShowBigMessage(
            bill.table + QStringLiteral(" Nolu Masa ") + table +
                QStringLiteral(" Nolu Masaya Transfer Edilecektir ; Onaylıyor musunuz ?"),
            true, 20, QStringLiteral("black")) != 1)
        return false;
    QString error;
    // The target department is read again at confirm time, from the combo as it is now.
    if (!TransferTable(fdm_.database(), bill.id, department(CbSonDepart), table, &error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        // After a failure both sides are reloaded, because bills and free tables may have changed.
        loadSource();
        loadTarget();
        return false;
    }
    return true;
}

bool TFMASATRANSFER::Run(TFDM& fdm) {
    if (!HasPosRight(QStringLiteral("MASA TRANSFER")))
        return false;
    // What the bill on screen has not stored goes with it.
    if (fdm.hasBill() && !fdm.SaveBill())
        return false;
    TFMASATRANSFER window(fdm);
    const bool done = DialogService::instance().execModal(&window) == QDialog::Accepted;
    // The bill view is closed whether or not a transfer was made.
    fdm.CloseBillView();
    return done;
}

} // namespace pos
