#pragma once

#include "pos/TFMain.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QSize>

namespace pos::test {

// Opens the main window as the waiter whose card is typed on the terminal login's keypad, and
// shows it at `size` when one is given.
inline void OpenMainWindowWithCard(TFMain& window, const QString& card, QSize size = {}) {
    Responder().expectModal("pos::TFTSLogin", [card](QObject* login) {
        tapDigits(login, card);
        press(login, "ESifre", Qt::Key_Return);
        return result(login);
    });
    window.Open();
    if (size.isValid()) {
        window.resize(size);
        window.show();
    }
}

} // namespace pos::test
