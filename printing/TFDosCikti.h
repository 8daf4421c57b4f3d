#pragma once

#include <QDialog>

class QComboBox;

namespace pos {

// "Yazici Seçimi": the printer a raw job goes to.
class TFDosCikti : public QDialog {
    Q_OBJECT
public:
    explicit TFDosCikti(const QStringList& printers, QWidget* parent = nullptr);
    QComboBox* printerList() const { return printers_; }
    QString chosenPrinter() const;

private:
    QComboBox* printers_;
};

} // namespace pos
