#pragma once

#include <QDialog>

class QLineEdit;

namespace pos {

class TFDM;

// The table rename: table number, persons and bill name of the bill on screen, typed on the
// digit and letter pads into the focused field.
class TFMasaAdiDegistir : public QDialog {
    Q_OBJECT
public:
    explicit TFMasaAdiDegistir(TFDM& fdm, QWidget* parent = nullptr);

    // "&Kaydet": refused (told, the window stays) or saved.
    bool BtnKaydetClick();
    // A pad key on the focused field ("Sil" empties it).
    void padKey(const QString& caption);

    // The right and the window; not for a closed bill.
    static bool Run(TFDM& fdm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFDM& fdm_;
    QLineEdit* EMasaNo = nullptr;
    QLineEdit* EKisi = nullptr;
    QLineEdit* EAdi = nullptr;
    QLineEdit* focused_ = nullptr;
};

} // namespace pos
