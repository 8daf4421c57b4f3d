#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pos {

class TFDM;

// "İndirim Menüsü": the open bill's discount and service charge, edited in its working copy.
class TFIndMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFIndMenu(TFDM& fdm, QWidget* parent = nullptr);

    // "İndirim Menüsü" on the open bill; true when "İndirimi &Uygula" applied the edit.
    static bool run(TFDM& fdm);

private:
    void fieldTyped(const QString& field, QLineEdit* edit);
    void showBill(const QLineEdit* typing);
    void apply();

    TFDM& fdm_;
    QComboBox* CIndOran = nullptr;
    QComboBox* CServisOran = nullptr;
    QLineEdit* EIndTutar = nullptr;
    QLineEdit* EServisTutar = nullptr;
    QLineEdit* EIndSebep = nullptr;
    QLabel* LNetToplam = nullptr;
    QLabel* LSatirToplam = nullptr;
    bool showing_ = false;
};

} // namespace pos
