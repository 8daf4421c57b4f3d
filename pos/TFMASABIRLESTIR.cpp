/*
 * Merges one open table bill into another. Run checks the right, saves the bill on screen, shows
 * the window and then closes the bill view. load fills both lists from one read of the open bills,
 * so a row number in either list is also an index into bills_. The confirm button either refuses,
 * asks and merges, or reloads after a failure.
 */
#include "pos/TFMASABIRLESTIR.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
#include "platform/DialogService.h"
#include "pos/TableOperations.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFMASABIRLESTIR::TFMASABIRLESTIR(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FMASABIRLESTIR"));
    setWindowTitle(QStringLiteral("Masa Birleştir"));
    auto* panel = new QLabel(QStringLiteral("Masa Birleştirme"), this);
    QFont big = panel->font();
    big.setPointSize(16);
    big.setBold(true);
    panel->setFont(big);
    // Both lists are touch choice lists over the same bills, one for the source and one for the
    // target.
    LstIlkMasa = TouchChoiceList(QStringLiteral("LstIlkMasa"), this);
    LstSonMasa = TouchChoiceList(QStringLiteral("LstSonMasa"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ILK MASA"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("SON MASA"), this), 0, 1);
    grid->addWidget(LstIlkMasa, 1, 0);
    grid->addWidget(LstSonMasa, 1, 1);
    QPushButton* BtnOnayla =
        TouchButton(QStringLiteral("&Onayla"), QStringLiteral("BtnOnayla"), this);
    QHBoxLayout* buttons = TouchConfirmButtons(this, BtnOnayla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(720, 560);
    // The lists are filled before the button is wired.
    load();
    connect(BtnOnayla, &QPushButton::clicked, this, [this] {
        if (BtnOnaylaClick())
            accept();
    });
}

void TFMASABIRLESTIR::load() {
    // A single read of the login department's open bills; an empty string is passed as the second
    // argument.
    bills_ = TableBills(LoginContext::current().DepartmentCode, QString());
    const int open = fdm_.billId();
    // Both lists are filled in the same order as bills_, so row i in either list is bills_[i].
    for (QListWidget* list : {LstIlkMasa, LstSonMasa}) {
        list->clear();
        for (const TableBill& bill : bills_)
            AddTouchChoice(list, bill.table);
    }
    // The bill that is open on screen is preselected as the first table. If it is not among the
    // bills, no row is current.
    for (size_t i = 0; i < bills_.size(); ++i)
        if (bills_[i].id == open)
            LstIlkMasa->setCurrentRow(int(i));
}

bool TFMASABIRLESTIR::BtnOnaylaClick() {
    const int first = LstIlkMasa->currentRow();
    const int second = LstSonMasa->currentRow();
    // With no row chosen in either list, the click is ignored silently and the window stays open.
    if (first < 0 || first >= int(bills_.size()) || second < 0 || second >= int(bills_.size()))
        return false;
    const TableBill& from = bills_[size_t(first)];
    const TableBill& into = bills_[size_t(second)];
    // The same bill on both sides is refused. Bills are compared by id, not by table name.
    if (from.id == into.id) {
        ShowBigMessage(QStringLiteral("Lütfen Farklı Masalar Seçiniz."), false, 20,
                       QStringLiteral("red"));
        return false;
    }
    // Any answer other than 1 to the confirmation leaves the window open and changes nothing.
    if (ShowBigMessage(from.table + QStringLiteral(" Nolu Masa ") + into.table +
                           QStringLiteral(" Nolu Masa İle Birleştirilecek ; Onaylıyor musunuz ?"),
                       true, 20, QStringLiteral("black")) != 1)
        return false;
    QString error;
    // On failure the error is shown and both lists are read again, because the open bills may have
    // changed since the window opened.
    if (!MergeTables(fdm_.database(), from.id, into.id, &error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        load();
        return false;
    }
    return true;
}

bool TFMASABIRLESTIR::Run(TFDM& fdm) {
    if (!HasPosRight(QStringLiteral("MASA BIRLESTIR")))
        return false;
    // An open bill that cannot be saved stops the merge before the window opens.
    if (fdm.hasBill() && !fdm.SaveBill())
        return false;
    TFMASABIRLESTIR window(fdm);
    const bool done = DialogService::instance().execModal(&window) == QDialog::Accepted;
    // The bill view is closed whether the merge was done or cancelled.
    fdm.CloseBillView();
    return done;
}

} // namespace pos
