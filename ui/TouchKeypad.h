#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLineEdit;
class QPushButton;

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
    // An extra key in the row under the digits that types `typed` (the decimal mark, "T").
    QPushButton* addKey(const QString& text, const QString& typed, const QString& name);

signals:
    void loginClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(const QString& digits);
    QPushButton* makeKey(const QString& text, const QString& name);
    QGridLayout* grid_ = nullptr;
    int extraKeys_ = 0;
    QList<QLineEdit*> fields_;
    QPointer<QLineEdit> active_;
};

} // namespace pos
