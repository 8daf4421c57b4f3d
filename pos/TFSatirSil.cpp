/*
 * Cancels all or part of the bill line on screen: the dialog shows the product name, a return
 * quantity bounded by the line's whole quantity, and a cancel reason chosen from, or typed over, a
 * list read from a text file. İptal and Zayii both pass the quantity and the reason to CancelLine
 * of LineCorrections, with waste false or true, and accept only when it succeeds. Run checks
 * CancelAllowed before building the window and reports whether it was accepted.
 */
#include "pos/TFSatirSil.h"

#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "platform/LegacyText.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/TFDM.h"
#include "ui/TFMetinEditor.h"
#include "ui/TouchControls.h"
#include "ui/TouchLetterPad.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

namespace {

// Relative to the program folder; the file holds one reason per line.
const QString kReasonFile = QStringLiteral("Opt/AdisyonSatirSilSebep");

void refuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

QWidget* captioned(QPushButton* button, const QString& caption, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    auto* label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return box;
}

} // namespace

// A file that cannot be opened gives an empty list; lines are trimmed and blank ones dropped, so
// "A\n\n B \n" yields A and B.
QStringList TFSatirSil::Reasons() {
    QFile file(ProgramFolder::file(kReasonFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList reasons;
    for (const QString& line : DecodeLegacyText(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            reasons << line.trimmed();
    return reasons;
}

TFSatirSil::TFSatirSil(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm), corrections_(fdm) {
    setObjectName(QStringLiteral("FSatirSil"));
    setWindowTitle(QStringLiteral("Satır Sil"));
    QFont big = font();
    big.setPointSize(14);

    LUrunAdi = new QLabel(this);
    LUrunAdi->setObjectName(QStringLiteral("LUrunAdi"));
    LUrunAdi->setFont(big);
    // The name is looked up by the current bill line's STOKID; with no row the label stays empty.
    auto name = OpenQuery(QStringLiteral("SELECT ADI FROM STOK WHERE STOKID=?"),
                          {fdm_.tAdsSatir.value(QStringLiteral("STOKID"))}, &fdm_.database());
    if (name && !name->isEmpty())
        LUrunAdi->setText(name->value(QStringLiteral("ADI")).toString());

    EAdet = TouchLineEdit(QStringLiteral("EAdet"), this);
    EAdet->setFont(big);
    EAdet->setText(QStringLiteral("1"));
    EAdet->setMaximumWidth(2 * kTouchButtonWidth);
    QPushButton* BtnArtir = TouchButton(QStringLiteral("Artır"), QStringLiteral("BtnArtir"), this);
    QPushButton* BtnAzalt = TouchButton(QStringLiteral("Azalt"), QStringLiteral("BtnAzalt"), this);

    CSebep = new QComboBox(this);
    CSebep->setObjectName(QStringLiteral("CSebep"));
    // Editable with NoInsert, so a typed reason is used as it stands but never added to the list.
    CSebep->setEditable(true);
    CSebep->setInsertPolicy(QComboBox::NoInsert);
    CSebep->setFont(big);
    CSebep->setMinimumHeight(kTouchHeight);
    CSebep->addItems(Reasons());
    CSebep->setEditText(QStringLiteral("İPTAL SEBEBİ"));
    CSebep->lineEdit()->setObjectName(QStringLiteral("CSebepEdit"));
    QPushButton* BtnSebepDuzenle =
        TouchButton(QStringLiteral("Düzenle"), QStringLiteral("BtnSebepDuzenle"), this);
    auto* letters = new TouchLetterPad(CSebep->lineEdit(), false, this);
    // With cancel reasons off, the box, its edit button and the letter pad are hidden, while
    // finish still reads the box's text.
    const bool reasons = LineCancelReasonsOn();
    CSebep->setVisible(reasons);
    BtnSebepDuzenle->setVisible(reasons);
    letters->setVisible(reasons);

    auto* form = new QGridLayout;
    form->addWidget(LUrunAdi, 0, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("İade Adedi"), this), 1, 0);
    form->addWidget(EAdet, 1, 1);
    form->addWidget(BtnArtir, 1, 2);
    form->addWidget(BtnAzalt, 1, 3);
    form->addWidget(CSebep, 2, 0, 1, 3);
    form->addWidget(BtnSebepDuzenle, 2, 3);

    QPushButton* BtnIptal = TouchButton(QStringLiteral("&İptal"), QStringLiteral("BtnIptal"), this);
    QPushButton* BtnZayii = TouchButton(QStringLiteral("&Zayii"), QStringLiteral("BtnZayii"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addWidget(captioned(BtnIptal, QStringLiteral("(Stoktan Düşmez)"), this));
    actions->addWidget(captioned(BtnZayii, QStringLiteral("(Stoktan Düşer)"), this));
    actions->addStretch();
    actions->addWidget(BtnVazgec);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(letters);
    layout->addStretch();
    layout->addLayout(actions);
    resize(900, 600);

    connect(BtnArtir, &QPushButton::clicked, this, &TFSatirSil::BtnArtirClick);
    connect(BtnAzalt, &QPushButton::clicked, this, &TFSatirSil::BtnAzaltClick);
    // The list is reloaded only when the editor returns true, and the text already typed is put
    // back after reloading.
    connect(BtnSebepDuzenle, &QPushButton::clicked, this, [this] {
        if (TFMetinEditor::edit(ProgramFolder::ensureFolder(QStringLiteral("Opt")) +
                                QStringLiteral("AdisyonSatirSilSebep"))) {
            const QString typed = CSebep->currentText();
            CSebep->clear();
            CSebep->addItems(Reasons());
            CSebep->setEditText(typed);
        }
    });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { finish(false); });
    connect(BtnZayii, &QPushButton::clicked, this, [this] { finish(true); });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

int TFSatirSil::wholeQuantity() const {
    // The line's quantity is floored to whole pieces, with 1e-9 added so 2.9999999999 counts as 3;
    // a quantity of 2.5 allows at most 2.
    return int(std::floor(fdm_.tAdsSatir.value(QStringLiteral("ADET")).toDouble() + 1e-9));
}

int TFSatirSil::typedQuantity() const {
    bool ok = false;
    const int typed = EAdet->text().trimmed().toInt(&ok);
    // Any text that is not a number counts as 1, so Artır from an empty box gives 2.
    return ok ? typed : 1; // an empty box counts as 1
}

void TFSatirSil::BtnArtirClick() {
    const int next = typedQuantity() + 1;
    // With ADET 3 and the box at 3, next is 4 and is refused; the box keeps 3.
    if (next > wholeQuantity()) {
        refuse(QStringLiteral("Iade Adedi Ürün Adedinden Fazla Olamaz"));
        return;
    }
    EAdet->setText(QString::number(next));
}

void TFSatirSil::BtnAzaltClick() {
    const int next = typedQuantity() - 1;
    // With the box at 1, next is 0 and is refused, so the buttons never go below 1.
    if (next < 1) {
        refuse(QStringLiteral("Iade Adedi Eksi Olamaz"));
        return;
    }
    EAdet->setText(QString::number(next));
}

void TFSatirSil::finish(bool waste) {
    bool ok = false;
    const int typed = EAdet->text().trimmed().toInt(&ok);
    // A quantity that is not a number, below 1 or above the whole quantity resets the box to the
    // whole quantity before the refusal is shown.
    if (!ok || typed < 1 || typed > wholeQuantity()) {
        EAdet->setText(QString::number(wholeQuantity()));
        refuse(QStringLiteral("Iade Adedi Ürün Adedinden Fazla Ya da Eksi / Sıfır Olamaz"));
        return;
    }
    // The dialog stays open when CancelLine fails.
    if (corrections_.CancelLine(typed, waste, CSebep->currentText().trimmed()))
        accept();
}

bool TFSatirSil::Run(TFDM& fdm) {
    LineCorrections corrections(fdm);
    // The permission is checked on a separate LineCorrections before the window is built, so a
    // refusal never shows it.
    if (!corrections.CancelAllowed())
        return false;
    TFSatirSil window(fdm);
    // True only when İptal or Zayii accepted the dialog; Vazgeç and closing give false.
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
