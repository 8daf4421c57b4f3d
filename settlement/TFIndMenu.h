#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pos {

class TDDSet;
class TFDM;

// The rates offered for the bill discount and the service charge, and those of the radio group.
const QList<int>& DiscountRateChoices();
const QList<int>& DiscountRadioChoices();
// The header fields the menu edits with numbers.
const QStringList& DiscountNumberFields(); // INDORAN, SERVISORAN, INDTUTAR, SERVISTUTAR
// Writes a typed number (empty is 0) into one of those fields of the open bill's working copy;
// the bill's own rules then recompute its totals. False when the text is no number or the
// bill refused the value (its rules told why).
bool SetDiscountField(TFDM& fdm, const QString& field, const QString& text);
// Empty when the edit may be applied, else the refusal ("İndirim Açıklaması Giriniz !").
QString DiscountApplyRefusal(const TDDSet& header);
// Posts the header edit into the working copy; false with the reason.
bool ApplyDiscount(TFDM& fdm, QString* error);

// "İndirim Menüsü" on the open bill; true when "İndirimi &Uygula" applied the edit.
bool OpenDiscountMenu(TFDM& fdm);

class TFIndMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFIndMenu(TFDM& fdm, QWidget* parent = nullptr);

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
