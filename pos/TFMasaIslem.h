#pragma once

#include "pos/TableActions.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

class QComboBox;
class QLabel;

namespace pos {

class TFDM;

// What the main window does once the table dialog closed.
enum class TableDialogAction {
    Nothing,        // closed without a change
    ShowMenu,       // a bill is on screen: the "Menü" page
    ShowWaiterPage, // the new bill waits for its waiter: the "Garson" page
    RefreshMap,     // a table changed its state: rebuild the map
};

// "Masa İşlem": table number, persons, waiter and name typed on its own keypad, and the
// commands new bill, reserve, clean and close a table.
class TFMasaIslem : public QDialog {
    Q_OBJECT
public:
    TFMasaIslem(TFDM& fdm, const QString& table, QWidget* parent = nullptr);

    TableDialogAction action() const { return action_; }
    // The field the keypad writes into.
    QLineEdit* activeField() const { return active_; }

    // Shown modally through the dialog service.
    static TableDialogAction run(TFDM& fdm, const QString& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(const QString& text);
    void clearField();
    void nextField();
    void focusField(TableDialogField field);
    void finish(TableDialogAction action);
    void BtnYeniCekClick();
    QString persons() const;

    TFDM& fdm_;
    TableDialogAction action_ = TableDialogAction::Nothing;
    QLineEdit* EMasaNo = nullptr;
    QComboBox* CbKisi = nullptr;
    QComboBox* CbGarson = nullptr;
    QLineEdit* EAdi = nullptr;
    QPointer<QLineEdit> active_;
    TableDialogField activeField_ = TableDialogField::Table;
};

} // namespace pos
