#pragma once

#include "pos/SalonDefinitions.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace pos {

// "Salon Masa ve Garson Tanımları": page "Salon ve Masa" (departments and their tables) and
// page "Garson ve Yetkileri" (waiters, groups and the rights of the chosen group).
class TFSalonMasaGarson : public QDialog {
    Q_OBJECT
public:
    explicit TFSalonMasaGarson(QWidget* parent = nullptr);

    SalonDefinitions& definitions() { return defs_; }
    // False when the definitions could not be read (the reason was shown).
    bool isReady() const { return ready_; }

private:
    QWidget* buildSalonPage();
    QWidget* buildWaiterPage();
    QTableView* grid(TDDSet& set, const QString& name, const QStringList& hidden);
    // Shows the refusal of an operation; true when it went through.
    bool done(bool ok, const QString& error);
    void refreshGroupChoice();
    void showWaiterCard();

    void btnDepartEkleClick();
    void btnDepartSilClick();
    void btnMasaEkleClick();
    void btnMasaSilClick();
    void btnGarsonEkleClick();
    void btnGarsonKartClick();
    void btnGarsonSilClick();
    void btnGrupEkleClick();
    void btnGrupSifreClick();
    void btnGrupSilClick();
    void btnYetkiClick();
    void btnTumYetkileriAktarClick();

    SalonDefinitions defs_;
    bool ready_ = false;
    QLineEdit* EDepKodu = nullptr;
    QLineEdit* EDepAdi = nullptr;
    QLineEdit* EMasaNo = nullptr;
    QSpinBox* SKisi = nullptr;
    QLineEdit* ESalon = nullptr;
    QLineEdit* EGKodu = nullptr;
    QLineEdit* EGAdi = nullptr;
    QLineEdit* EGKart = nullptr;
    QLineEdit* EGDepKodu = nullptr;
    QLineEdit* EGYetki = nullptr;
    QComboBox* CbGrup = nullptr;
    QLabel* LKart = nullptr;
    QLineEdit* EGrupAdi = nullptr;
    QLineEdit* EGrupSifre = nullptr;
};

// Asks the system password (the window's own password, "Salon Masa ve Garson", opens it too)
// and shows the window modally. False when the password was refused or the window could not
// open.
bool OpenSalonDefinitions();

} // namespace pos
