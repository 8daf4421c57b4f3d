/*
 * Shows the bills that TableBills returns for a department and table, one large row each, and
 * opens the chosen bill in the given TFDM. The button and a double click both call openChosen. The
 * window is accepted only when the bill really opened; otherwise a message is shown and the list
 * stays open. choose runs the window modally and reports whether TFDM then holds a bill.
 */
#include "pos/TFAListe.h"

#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFAListe::TFAListe(TFDM& fdm, const QString& department, const QString& table, QWidget* parent)
    : QDialog(parent), fdm_(fdm), bills_(TableBills(department, table)) {
    setObjectName(QStringLiteral("FAListe"));
    setWindowTitle(QStringLiteral("Adisyon Listesi"));
    QFont big = font();
    big.setPointSize(14);
    LMasaNo = new QLabel(table.isEmpty() ? QStringLiteral("Açık Adisyonlar")
                                         : QStringLiteral("MasaNo : ") + table,
                         this);
    LMasaNo->setObjectName(QStringLiteral("LMasaNo"));
    LMasaNo->setFont(big);
    LstAdisyon = TouchChoiceList(QStringLiteral("LstAdisyon"), this);
    for (const TableBill& bill : bills_) {
        // The waiter column shows the code alone when there is no name, and "code name" otherwise.
        const QString waiter =
            bill.waiterName.isEmpty() ? bill.waiter : bill.waiter + ' ' + bill.waiterName;
        AddTouchChoice(LstAdisyon, QStringLiteral("%1   %2 Kişi   %3   %4 TL")
                                       .arg(bill.table)
                                       .arg(bill.persons)
                                       .arg(waiter, FormatMoney(bill.total)));
    }
    QPushButton* BtnSec = nullptr;
    QHBoxLayout* buttons = TouchChoiceButtons(this, &BtnSec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LMasaNo);
    layout->addWidget(LstAdisyon);
    layout->addLayout(buttons);
    resize(520, 420);
    connect(BtnSec, &QPushButton::clicked, this, [this] {
        if (openChosen())
            accept();
    });
    connect(LstAdisyon, &QListWidget::itemDoubleClicked, this, [this] {
        if (openChosen())
            accept();
    });
}

bool TFAListe::openChosen() {
    const int row = LstAdisyon->currentRow();
    // A row of -1 (nothing chosen), or a row past the list, opens nothing.
    if (row < 0 || row >= int(bills_.size()))
        return false;
    if (fdm_.OpenBill(QStringLiteral("0"), bills_[size_t(row)].id))
        return true;
    ShowBigMessage(QStringLiteral("Adisyon Bulunamadı; Başka Bir Terminalde Kapatılmış Olabilir."),
                   false, 20, QStringLiteral("red"));
    return false;
}

bool TFAListe::choose(TFDM& fdm, const QString& department, const QString& table) {
    TFAListe window(fdm, department, table);
    // Both conditions must hold: the window was accepted and TFDM holds a bill afterwards.
    return DialogService::instance().execModal(&window) == QDialog::Accepted && fdm.hasBill();
}

} // namespace pos
