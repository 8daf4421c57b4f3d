/*
 * Edits six printer names for a chosen department: bill, invoice and four order-slip printers.
 * Each change of the department combo reloads the six editable boxes from
 * PrinterDefinitions::load. Kaydet reads the boxes into a DepartmentPrinters record and hands it
 * to SavePrinterDefinitions, closing the dialog only when that succeeds. The department is keyed
 * by the first space-separated word of its combo text.
 */
#include "printing/TFYazici.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace pos {

TFYazici::TFYazici(const QStringList& departments, const QStringList& printers, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FYazici"));
    setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
    auto* form = new QFormLayout(this);
    department_ = new QComboBox(this);
    department_->addItems(departments);
    form->addRow(QStringLiteral("Departman"), department_);
    // The labels follow printers_ order: index 0 is the bill printer, 1 the invoice printer and 2
    // to 5 the four order-slip printers. showDepartment and save rely on the same order.
    const QString labels[6] = {QStringLiteral("Adisyon Yazicisi"),
                               QStringLiteral("Fatura Yazicisi"),
                               QStringLiteral("I. Siparis Çiktisi Yazicisi "),
                               QStringLiteral("II. Siparis Çiktisi Yazicisi "),
                               QStringLiteral("III. Siparis Çiktisi Yazicisi "),
                               QStringLiteral("IV. Siparis Çiktisi Yazicisi ")};
    for (int i = 0; i < 6; ++i) {
        printers_[i] = new QComboBox(this);
        printers_[i]->setObjectName(QStringLiteral("CBYazici%1").arg(i));
        printers_[i]->setEditable(true);
        printers_[i]->addItems(printers);
        // An address is taken as typed: "127.0.0.1:9" never becomes a listed "127.0.0.1:9111".
        printers_[i]->setCompleter(nullptr);
        // NoInsert keeps a typed address out of the dropdown, so every box keeps offering the same
        // printers list.
        printers_[i]->setInsertPolicy(QComboBox::NoInsert);
        printers_[i]->setMinimumHeight(44);
        form->addRow(labels[i], printers_[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("&Kaydet"), this);
    auto* quit = new QPushButton(QStringLiteral("&Çik"), this);
    for (QPushButton* b : {saveButton, quit}) {
        // Return ends typing an address; it neither saves nor leaves the window.
        b->setAutoDefault(false);
        b->setMinimumSize(140, 56);
        buttons->addWidget(b);
    }
    form->addRow(buttons);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(department_, &QComboBox::currentIndexChanged, this, [this] { showDepartment(); });
    // addItems selected the first department before the signal was connected, so the boxes are
    // filled once here.
    showDepartment();
}

void TFYazici::showDepartment() {
    const PrinterDefinitions::DepartmentPrinters current =
        PrinterDefinitions::load(department_->currentText().section(' ', 0, 0));
    const QString values[6] = {current.bill,      current.invoice,   current.places[0],
                               current.places[1], current.places[2], current.places[3]};
    for (int i = 0; i < 6; ++i)
        printers_[i]->setCurrentText(values[i]);
}

bool TFYazici::save() {
    PrinterDefinitions::DepartmentPrinters chosen;
    chosen.bill = printers_[0]->currentText();
    chosen.invoice = printers_[1]->currentText();
    for (int i = 0; i < 4; ++i)
        chosen.places[i] = printers_[i + 2]->currentText();
    // This uses the same key as showDepartment, so the record is saved under the department it was
    // loaded for. On failure the typed values stay and the dialog stays open.
    if (!SavePrinterDefinitions(department_->currentText().section(' ', 0, 0), chosen))
        return false;
    for (QComboBox* box : printers_)
        box->setCurrentText(QString());
    return true;
}

} // namespace pos
