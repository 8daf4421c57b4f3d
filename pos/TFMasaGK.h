#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace pos {

class TFDM;

// "Masa Listesi": the persons, the waiter and the table of the bill on screen.
class TFMasaGK : public QDialog {
    Q_OBJECT
public:
    explicit TFMasaGK(TFDM& fdm, QWidget* parent = nullptr);

    // "&Onayla": refused (told, the window stays), or the change made; true when done.
    bool BtnOnaylaClick();
    const QString& changeText() const { return text_; }

    // The right, the window, the change and, as set, the order command. True when changed.
    static bool Run(TFDM& fdm);

private:
    TFDM& fdm_;
    QString text_;
    QStringList waiters_; // "CODE:NAME"
    QLineEdit* EKisi = nullptr;
    QLineEdit* EGarsonKodu = nullptr;
    QLineEdit* EGarsonAdi = nullptr;
    QLineEdit* EMasaNo = nullptr;
    QTabWidget* PcBosMasalar = nullptr;
    QListWidget* LstMasalar = nullptr;
    QListWidget* LstGarsonlar = nullptr;
};

} // namespace pos
