#pragma once

#include "StdForms/HelpSession.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pos {

// The help of a screen: its help text (read-only until "Yazılabilir Yap") and the users' notes.
// What is read and written is the HelpSession's.
class TFHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFHelp(const QString& screenName, QWidget* parent = nullptr);

protected:
    void reject() override; // Escape: closes without writing
    void closeEvent(QCloseEvent* event) override;

private:
    void handIn();

    HelpSession session_;
    QPlainTextEdit* MemoHelp = nullptr;
    QPlainTextEdit* MemoNotes = nullptr;
    QPushButton* BtnYazilabilir = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnKapat = nullptr;
};

} // namespace pos
