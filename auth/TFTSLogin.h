#pragma once

#include "auth/CardIdentity.h"
#include "auth/CardTrackCollector.h"
#include "auth/Login.h"
#include "auth/TerminalLogin.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;

namespace pos {

class SerialCardReader;
class TouchKeypad;

// The terminal login: a card (reader or keypad) and a department, touch only.
class TFTSLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFTSLogin(QWidget* parent = nullptr);
    ~TFTSLogin() override;

    // Shows the window modally; without a waiter and a department the process ends.
    static bool run();

    // The serial port of the station's card reader, from its settings.
    static bool ReaderActive();

private:
    void openReader();
    void readerData(const QString& chunk);
    void ESifreEnter(); // Enter in the card field, "Login" or the reader
    void BtnTamamClick();
    void DBDepKoduClick();
    void showMessage(const QString& text);

    TerminalLogin login_;
    QLineEdit* ESifre = nullptr;
    QLineEdit* EDepKodu = nullptr;
    QListWidget* DBDepKodu = nullptr;
    QLabel* LMesaj = nullptr;
    QLabel* Resim = nullptr;
    TouchKeypad* Keypad = nullptr;
    std::unique_ptr<SerialCardReader> reader_;
    std::unique_ptr<CardTrackCollector> collector_;
};

} // namespace pos
