#include "auth/TFLogin.h"
#include "auth/TFTSLogin.h"
#include "core/AppConstants.h"
#include "core/ConnectionSettings.h"
#include "core/DatabaseOperations.h"
#include "core/TFSDM.h"
#include "pos/TFMain.h"
#include "pos/bill/HappyHour.h"
#include "pos/bill/TFDM.h"
#include "schema/AllSchemas.h"
#include "ui/QtDialogService.h"
#include "ui/TFDYSec.h"
#include "ui/TouchStyle.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace {

// ZELVORI_EXIT_AT_LOGIN=1: once the terminal login window has been drawn, the program says so
// on standard output and ends as if the login were cancelled. The start-up benchmark times it.
class ExitAtLogin : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<pos::TFTSLogin*>(watched) && !done_) {
            done_ = true;
            std::printf("zelvori-pos: login window shown\n");
            std::fflush(stdout);
            QApplication::exit(0);
        }
        return false;
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(pos::app::kTitle);
    QApplication::setApplicationDisplayName(pos::app::kTitle);
    QApplication::setApplicationVersion(pos::app::kVersion);
    pos::InstallTouchStyle();
    ExitAtLogin exitAtLogin;
    if (qEnvironmentVariableIntValue("ZELVORI_EXIT_AT_LOGIN") == 1)
        application.installEventFilter(&exitAtLogin);

    pos::RegisterAllSchemas();
    pos::StartupArguments() = QApplication::arguments().mid(1);
    pos::DialogService::install(std::make_unique<pos::QtDialogService>());
    pos::InstallMessageTranslation();
    // Nothing is configured yet, so there is no system password to ask for.
    pos::TFSDM::databaseDialog() = [] { return pos::TFDYSec::chooseAtStartup(); };
    // A user not valid in a newly chosen database logs in again.
    pos::DatabaseOperations::loginWindow() = [] { pos::TFLogin::run(); };
    // Line prices follow the happy-hour rows of HHOUR.
    pos::TFDM::HappyHourPrice() = pos::CurrentHappyHourPrice;

    pos::TFSDM module;
    if (module.halted())
        return 0;

    pos::TFDM posData;
    pos::TFMain window(posData);
    // The terminal's working screen takes the whole screen, whatever its size (also where no
    // window manager maximizes it).
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
