#pragma once

#include "pos/LineCorrections.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {

class TFDM;

// "Satır Sil": the cancellation ("&İptal", the goods stay in stock) or waste ("&Zayii", they
// leave it) of a line already sent or printed, with its quantity and reason.
class TFSatirSil : public QDialog {
    Q_OBJECT
public:
    explicit TFSatirSil(TFDM& fdm, QWidget* parent = nullptr);

    // The right, then the window on the current line through the dialog service; true when
    // lines were added.
    static bool Run(TFDM& fdm);

    // The reasons of the reason file, one a line; none when the file is missing.
    static QStringList Reasons();

private:
    int wholeQuantity() const;
    int typedQuantity() const;
    void BtnArtirClick();
    void BtnAzaltClick();
    void finish(bool waste);

    TFDM& fdm_;
    LineCorrections corrections_;
    QLabel* LUrunAdi = nullptr;
    QLineEdit* EAdet = nullptr;
    QComboBox* CSebep = nullptr;
};

} // namespace pos
