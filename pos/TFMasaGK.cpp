/*
 * Changes the persons, waiter and table of the bill on screen. The fields start from the bill
 * record. Tabs with the department's table list, the waiter list (entries held as "CODE:NAME") and
 * a persons keypad fill those fields by touch. BtnOnaylaClick passes the four field texts to
 * ChangeTableWaiterPersons, with a callback that asks before using an occupied table, and keeps
 * the outcome text. Run shows that text, clears PosState's current table and, when the setting
 * asks for it, sends the order command.
 */
#include "pos/TFMasaGK.h"

#include "auth/Rights.h"
#include "platform/DialogService.h"
#include "platform/RunCommand.h"
#include "pos/PosSettings.h"
#include "pos/TableActions.h"
#include "pos/TableOperations.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "ui/TouchControls.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pos {

TFMasaGK::TFMasaGK(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FMasaGK"));
    setWindowTitle(QStringLiteral("Masa Listesi"));
    // The department comes from the bill record, not the login, so the table and waiter lists
    // match the bill.
    const QString department = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString();
    const QString waiter = fdm.tAdisyon.value(QStringLiteral("GARSONKODU")).toString().trimmed();
    const QString table = fdm.tAdisyon.value(QStringLiteral("MASANO")).toString().trimmed();
    EKisi = TouchLineEdit(QStringLiteral("EKisi"), this);
    EGarsonKodu = TouchLineEdit(QStringLiteral("EGarsonKodu"), this);
    EGarsonKodu->setText(waiter);
    EGarsonAdi = TouchLineEdit(QStringLiteral("EGarsonAdi"), this);
    EGarsonAdi->setReadOnly(true);
    EMasaNo = TouchLineEdit(QStringLiteral("EMasaNo"), this);
    EMasaNo->setText(table);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kişi Sayısı :"), EKisi);
    fields->addRow(QStringLiteral("Yeni Garsonu Seçiniz :"), EGarsonKodu);
    fields->addRow(QString(), EGarsonAdi);
    fields->addRow(QStringLiteral("Yeni Masa Noyu Seçiniz :"), EMasaNo);

    PcBosMasalar = new QTabWidget(this);
    PcBosMasalar->setObjectName(QStringLiteral("PcBosMasalar"));
    LstMasalar = TouchChoiceList(QStringLiteral("LstMasalar"), this);
    const QStringList tables = TablesOf(fdm.database(), department);
    for (const QString& t : tables)
        AddTouchChoice(LstMasalar, t);
    // indexOf returns -1 when the bill's table is not in the list, which leaves no row selected.
    LstMasalar->setCurrentRow(int(tables.indexOf(table)));
    LstGarsonlar = TouchChoiceList(QStringLiteral("LstGarsonlar"), this);
    waiters_ = TableDialogWaiters(department);
    // Each entry is shown as "NAME  (CODE)". section(':', 1) takes everything after the first
    // colon, so "12:Ali" shows as "Ali  (12)". The entry whose code matches the bill's waiter is
    // selected, and its name fills EGarsonAdi.
    for (const QString& w : waiters_) {
        AddTouchChoice(LstGarsonlar,
                       w.section(':', 1) + QStringLiteral("  (") + w.section(':', 0, 0) + ')');
        if (w.section(':', 0, 0) == waiter) {
            LstGarsonlar->setCurrentRow(LstGarsonlar->count() - 1);
            EGarsonAdi->setText(w.section(':', 1));
        }
    }
    auto* pad = new QWidget(this);
    auto* keys = new QGridLayout(pad);
    // Keys append to the persons text ("00" adds two zeros), and "Sil" empties it. The field stays
    // free text here and is not parsed in this dialog.
    const QStringList captions{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "00", "Sil"};
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* key = TouchButton(captions[i], QStringLiteral("BtnKisi") + captions[i], pad);
        keys->addWidget(key, i / 3, i % 3);
        connect(key, &QPushButton::clicked, this, [this, caption = captions[i]] {
            EKisi->setText(caption == QLatin1String("Sil") ? QString() : EKisi->text() + caption);
        });
    }
    // The three selection tabs are nested inside the single "Boş Masalar" tab of PcBosMasalar.
    auto* boxes = new QTabWidget(this);
    boxes->setObjectName(QStringLiteral("PcSecim"));
    PcBosMasalar->addTab(boxes, QStringLiteral("Boş Masalar"));
    boxes->addTab(LstMasalar, QStringLiteral("Masalar"));
    boxes->addTab(LstGarsonlar, QStringLiteral("Garsonlar"));
    boxes->addTab(pad, QStringLiteral("Kişi Sayısı"));
    connect(LstMasalar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { EMasaNo->setText(item->text()); });
    // List rows were added in the same order as waiters_, so the row indexes it directly. The
    // bounds check covers the case where no row is current.
    connect(LstGarsonlar, &QListWidget::itemClicked, this, [this] {
        const int row = LstGarsonlar->currentRow();
        if (row < 0 || row >= waiters_.size())
            return;
        EGarsonKodu->setText(waiters_[row].section(':', 0, 0));
        EGarsonAdi->setText(waiters_[row].section(':', 1));
    });

    QPushButton* BtnOnayla =
        TouchButton(QStringLiteral("&Onayla"), QStringLiteral("BtnOnayla"), this);
    QHBoxLayout* buttons = TouchConfirmButtons(this, BtnOnayla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(PcBosMasalar, 1);
    layout->addLayout(buttons);
    resize(760, 600);
    connect(BtnOnayla, &QPushButton::clicked, this, [this] {
        if (BtnOnaylaClick())
            accept();
    });
}

// Any refusal text is shown, and the dialog stays open. Refusals starting with "Garson,Masa" are
// shown in maroon, other refusals in red. On success the outcome text is kept for Run.
bool TFMasaGK::BtnOnaylaClick() {
    const TableWaiterPersonsOutcome outcome = ChangeTableWaiterPersons(
        fdm_, {EKisi->text(), EGarsonKodu->text(), EGarsonAdi->text(), EMasaNo->text()}, [] {
            return ShowBigMessage(
                       QStringLiteral("Seçilen Masa Dolu Buna Rağmen Onaylıyor musunuz?"), true, 20,
                       QStringLiteral("black")) == 1;
        });
    if (!outcome.refusal.isEmpty()) {
        const bool nothingChosen = outcome.refusal.startsWith(QStringLiteral("Garson,Masa"));
        ShowBigMessage(outcome.refusal, false, 20,
                       nothingChosen ? QStringLiteral("maroon") : QStringLiteral("red"));
        return false;
    }
    text_ = outcome.text;
    return true;
}

// A cancelled window shows a cancellation message. An accepted window with empty change text
// returns false silently. On success the current table is cleared before the message and before
// any order command.
bool TFMasaGK::Run(TFDM& fdm) {
    if (!fdm.hasBill() || !fdm.CheckBillOpen() ||
        !HasPosRight(QStringLiteral("KISI-GARSON-MASA DEGISTIR")))
        return false;
    TFMasaGK window(fdm);
    if (DialogService::instance().execModal(&window) != QDialog::Accepted) {
        ShowBigMessage(QStringLiteral("İşlem İptal Edildi..."), false, 20,
                       QStringLiteral("maroon"));
        return false;
    }
    if (window.changeText().isEmpty())
        return false;
    PosState::current().CurrentTable.clear();
    ShowBigMessage(window.changeText(), false, 20, QStringLiteral("maroon"));
    if (OrderAfterTableWaiterPersonsChange())
        RunCommand([&fdm] { return SendOrderCommand(fdm); });
    return true;
}

} // namespace pos
