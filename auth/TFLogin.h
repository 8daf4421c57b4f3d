#pragma once

#include "auth/Login.h"
#include "auth/UserLogin.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pos {

// The full login of the back office and after a database change.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget* parent = nullptr);

    // Shows the window modally; without a successful login the process ends.
    static bool run();
    bool loggedIn() const { return loggedIn_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EUserKoduExit();
    void BtnOkClick();
    void BtnCancelClick();

    UserLogin login_;
    QLineEdit* EUserKodu = nullptr;
    QLineEdit* ESifre = nullptr;
    QComboBox* DBLLang = nullptr;
    bool loggedIn_ = false;
    bool cancelled_ = false;
};

} // namespace pos
