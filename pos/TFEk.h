#pragma once

#include "pos/ExtraRequests.h"
#include "pos/OrderEntry.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace pos {

class TFDM;

// The extra-request window "Ek": features of the current line's product from a list, or a note
// typed on a letter keyboard. It does not close while a compulsory note is empty.
class TFEk : public QDialog {
    Q_OBJECT
public:
    explicit TFEk(TFDM& fdm, QWidget* parent = nullptr);

    // Opens the window on the current line through the dialog service.
    static int Run(TFDM& fdm);

    ExtraRequests& requests() { return requests_; }

public slots:
    void reject() override; // closing by any way checks the compulsory note

private:
    void BtnEkleClick();
    void BtnCikarClick();
    void BtnSifirlaClick();
    void BtnYeniOzellikClick();
    void loadFeatures();
    void BtnKapatClick();
    void pageChanged();
    void keyClicked(const QString& text);
    void showNote();
    const ProductFeature* chosenFeature() const;

    ExtraRequests requests_;
    std::vector<ProductFeature> features_;
    QTabWidget* Pages = nullptr;
    QListWidget* LOzellik = nullptr;
    QLineEdit* EAciklama = nullptr;
};

} // namespace pos
