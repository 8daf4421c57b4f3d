#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace pos {

// The numeric keypad of the terminal windows: digits go into the field last touched, "Sil"
// clears it, "Login" (when shown) confirms. Its buttons never take the focus from the field.
class TouchKeypad : public QWidget {
    Q_OBJECT
public:
    TouchKeypad(QLineEdit* defaultField, bool withLogin, QWidget* parent = nullptr);
    // Another field the keypad writes into once touched.
    void addField(QLineEdit* field);
    QLineEdit* activeField() const;

signals:
    void loginClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(const QString& digits);
    QList<QLineEdit*> fields_;
    QPointer<QLineEdit> active_;
};

} // namespace pos
