#pragma once

#include "settlement/PayerLookup.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QTabBar;
class QTableWidget;

namespace pos {

class TFDM;

// "Oda - Hesap Sor": guests by name or room, staff and member accounts by title; an on-screen
// letter pad with the Turkish letters; outside hotel mode only the account page.
class TFodaSor2 : public QDialog {
    Q_OBJECT
public:
    explicit TFodaSor2(QWidget* parent = nullptr);

    void search();
    PayerSearchPage page() const;
    std::optional<PayerChoice> chosen() const;

    // Shown modally for the payment screen; the chosen row.
    static std::optional<PayerChoice> choose();
    // Outside the payment screens: the choice's folio (MKNO) or account (MUSTERIID) written into
    // the open bill; true when written.
    static bool chooseForBill(TFDM& fdm);

private:
    void type(const QString& text);
    void take();

    QTabBar* TabSayfa = nullptr;
    QLineEdit* EAra = nullptr;
    QTableWidget* GrdSonuc = nullptr;
    std::vector<PayerCandidate> found_;
    std::optional<PayerChoice> chosen_;
};

} // namespace pos
