/*
 * Edits the table number, person count and name of the bill held by TFDM in a modal touch dialog.
 * The three fields start from the current bill record. An event filter remembers which field last
 * took focus, and the digit and letter pad tabs type into that field through padKey. Saving checks
 * the persons text, saves the bill, renames it in the database by id and reopens it, so TFDM then
 * holds the new values. Run opens the window only for an open bill and a user with the rename
 * right.
 */
#include "pos/TFMasaAdiDegistir.h"

#include "auth/Rights.h"
#include "platform/DialogService.h"
#include "pos/TableOperations.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pos {

namespace {

// Builds one pad page. Captions fill rows of `columns` buttons, each named prefix plus its index,
// and a click hands its caption to padKey. With 3 columns, caption index 10 ("/") lands at row 3,
// column 1.
QWidget* masaAdiPad(TFMasaAdiDegistir* window, const QStringList& captions, int columns,
                    const QString& prefix) {
    auto* pad = new QWidget(window);
    auto* keys = new QGridLayout(pad);
    keys->setSpacing(2);
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* key = TouchButton(captions[i], prefix + QString::number(i), pad);
        key->setMinimumWidth(48);
        keys->addWidget(key, i / columns, i % columns);
        QObject::connect(key, &QPushButton::clicked, window,
                         [window, caption = captions[i]] { window->padKey(caption); });
    }
    return pad;
}

} // namespace

TFMasaAdiDegistir::TFMasaAdiDegistir(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FMasaAdiDegistir"));
    setWindowTitle(QStringLiteral("Masa Adı Değiştir"));
    EMasaNo = TouchLineEdit(QStringLiteral("EMasaNo"), this);
    EMasaNo->setText(fdm.tAdisyon.value(QStringLiteral("MASANO")).toString().trimmed());
    EKisi = TouchLineEdit(QStringLiteral("EKisi"), this);
    EKisi->setText(QString::number(fdm.tAdisyon.value(QStringLiteral("KISI")).toInt()));
    EAdi = TouchLineEdit(QStringLiteral("EAdi"), this);
    EAdi->setText(fdm.tAdisyon.value(QStringLiteral("ADISYONNO")).toString());
    for (QLineEdit* field : {EMasaNo, EKisi, EAdi})
        field->installEventFilter(this);
    // Gives the pads a target before any field has been focused, because padKey uses focused_
    // directly.
    focused_ = EMasaNo;
    QPushButton* BtnAdiSil = TouchButton(QStringLiteral("Sil"), QStringLiteral("BtnAdiSil"), this);
    connect(BtnAdiSil, &QPushButton::clicked, EAdi, &QLineEdit::clear);
    auto* name = new QHBoxLayout;
    name->addWidget(EAdi, 1);
    name->addWidget(BtnAdiSil);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Masa No"), EMasaNo);
    fields->addRow(QStringLiteral("Kişi"), EKisi);
    fields->addRow(QStringLiteral("Adı"), name);
    auto* pads = new QTabWidget(this);
    pads->setObjectName(QStringLiteral("PcTuslar"));
    pads->addTab(masaAdiPad(this, {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "/", "Sil"}, 3,
                            QStringLiteral("BtnRakam")),
                 QStringLiteral("Rakam"));
    // The letter string ends in a space. That last entry is renamed "Boşluk" for display, and
    // padKey turns it back into a space; "Sil" is appended after it.
    QStringList letters;
    for (const QChar c : QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ "))
        letters << QString(c);
    letters.last() = QStringLiteral("Boşluk");
    letters << QStringLiteral("Sil");
    pads->addTab(masaAdiPad(this, letters, 8, QStringLiteral("BtnHarf")), QStringLiteral("Harf"));
    QPushButton* BtnKaydet =
        TouchButton(QStringLiteral("&Kaydet"), QStringLiteral("BtnKaydet"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKaydet);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(pads, 1);
    layout->addLayout(buttons);
    resize(720, 560);
    // Accepts only when BtnKaydetClick succeeds, so a refused save leaves the dialog open behind
    // its message.
    connect(BtnKaydet, &QPushButton::clicked, this, [this] {
        if (BtnKaydetClick())
            accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// A FocusIn on any of the three filtered line edits makes it the pad target. Every event is still
// passed on unchanged.
bool TFMasaAdiDegistir::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            focused_ = field;
    return QDialog::eventFilter(watched, event);
}

// "Sil" empties the whole field rather than one character. Other captions go through
// QLineEdit::insert, which replaces any selection and keeps the field's length limit.
void TFMasaAdiDegistir::padKey(const QString& caption) {
    if (caption == QLatin1String("Sil"))
        focused_->clear();
    else
        focused_->insert(caption == QStringLiteral("Boşluk") ? QStringLiteral(" ") : caption);
}

// An empty persons field counts as 0. Otherwise the trimmed text must parse as an integer: " 3 "
// gives 3, while "3a" shows the message and refuses.
bool TFMasaAdiDegistir::BtnKaydetClick() {
    bool number = false;
    const int persons =
        EKisi->text().trimmed().isEmpty() ? 0 : EKisi->text().trimmed().toInt(&number);
    if (!EKisi->text().trimmed().isEmpty() && !number) {
        ShowBigMessage(QStringLiteral("Kişi Sayısını Kontrol Ediniz..."), false, 20,
                       QStringLiteral("red"));
        return false;
    }
    // The id is taken before saving and renaming, and is used to reopen the bill afterwards. The
    // bill is saved first; if the save or the rename fails, its error text is shown and the dialog
    // stays open.
    const int id = fdm_.billId();
    QString error;
    if (!fdm_.SaveBill(&error) ||
        !RenameBill(fdm_.database(), id, EMasaNo->text(), persons, EAdi->text(), &error)) {
        ShowBigMessage(error, false, 20, QStringLiteral("red"));
        return false;
    }
    // Reopens the same bill by id, with an empty first argument, so the screen shows the renamed
    // record.
    fdm_.OpenBill(QString(), id);
    return true;
}

// Returns false without a window when there is no bill, the open check fails or the right is
// missing. It returns true only when the user saved.
bool TFMasaAdiDegistir::Run(TFDM& fdm) {
    if (!fdm.hasBill() || !fdm.CheckBillOpen() || !HasPosRight(QStringLiteral("MASA ADI DEGISTIR")))
        return false;
    TFMasaAdiDegistir window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
