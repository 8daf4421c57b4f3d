#include "auth/FLogin.h"
#include "core/AppConstants.h"
#include "core/ConnectionSettings.h"
#include "core/DatabaseOperations.h"
#include "core/FSDM.h"
#include "pos/TFMain.h"
#include "pos/bill/FDM.h"
#include "schema/AllSchemas.h"
#include "ui/FDYSec.h"
#include "ui/QtDialogService.h"
#include "ui/Translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(pos::app::kTitle);
    QApplication::setApplicationDisplayName(pos::app::kTitle);
    QApplication::setApplicationVersion(pos::app::kVersion);

    pos::RegisterAllSchemas();
    pos::StartupArguments() = QApplication::arguments().mid(1);
    pos::DialogService::install(std::make_unique<pos::QtDialogService>());
    pos::InstallMessageTranslation();
    pos::TFSDM::databaseDialog() = [] { return pos::TFDYSec::choose(); };
    // A user not valid in a newly chosen database logs in again.
    pos::DatabaseOperations::loginWindow() = [] { pos::TFLogin::run(); };

    pos::TFSDM module;
    if (module.halted())
        return 0;

    pos::TFDM posData;
    pos::TFMain window(posData);
    window.show();
    return QApplication::exec();
}
