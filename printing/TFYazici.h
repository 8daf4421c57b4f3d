#pragma once

#include "printing/PrinterDefinitions.h"

#include <QDialog>

class QComboBox;

namespace pos {

// "Yazıcı Ayarları": the bill, invoice and order-slip printers of a department.
class TFYazici : public QDialog {
    Q_OBJECT
public:
    explicit TFYazici(const QStringList& departments, const QStringList& printers,
                      QWidget* parent = nullptr);
    QComboBox* department() const { return department_; }
    QComboBox* printer(int index) const { return printers_[index]; } // 0 bill, 1 invoice, 2-5
    void showDepartment();
    bool save();

private:
    QComboBox* department_;
    QComboBox* printers_[6];
};

} // namespace pos
