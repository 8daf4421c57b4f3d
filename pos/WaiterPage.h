#pragma once

#include "pos/TableActions.h"

#include <QWidget>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace pos {

class TFDM;

// The "Garson" page: a waiter card read in its box, and the waiters as large buttons, a page of
// them at a time. Choosing one gives the bill on screen its waiter.
class WaiterPage : public QWidget {
    Q_OBJECT
public:
    explicit WaiterPage(TFDM& fdm, QWidget* parent = nullptr);

    // Reads the waiter list again (the department may have changed) and shows its first page.
    void refresh();
    const std::vector<WaiterRow>& waiters() const { return waiters_; }
    int firstShown() const { return first_; }
    bool cardAccepted() const { return card_.accepted; }

signals:
    void waiterChosen();   // the bill got its waiter: show the "Menü" page
    void workPageNeeded(); // no bill is open: show the work page

private:
    void showPage();
    void cardEntered();
    void choose(const WaiterRow& waiter);
    int pageSize() const;

    TFDM& fdm_;
    std::vector<WaiterRow> waiters_;
    WaiterCard card_;
    int first_ = 0;
    QLineEdit* EKart = nullptr;
    QWidget* buttons_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QPushButton* BtnOnceki = nullptr;
    QPushButton* BtnSonraki = nullptr;
};

} // namespace pos
