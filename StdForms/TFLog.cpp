/*
 * Builds the "Log Listesi" screen on LOGLISTESI with the highest LOGID first, opened only after
 * the system password. In AfterOpen it switches off the add, edit, delete and duplicate rights.
 * One extra toolbar action hands the current row's LOGID to RestoreDeletedRecord.
 */
#include "StdForms/TFLog.h"

#include "StdForms/StdScreenOpeners.h"
#include "core/LogRestore.h"
#include "core/Passwords.h"
#include "platform/DialogService.h"

#include <QAction>

namespace pos {

namespace {

ScreenDesign LogDesign() {
    ScreenDesign design;
    design.name = QStringLiteral("TFLog");
    design.caption = QStringLiteral("Log Listesi");
    design.table = QStringLiteral("LOGLISTESI");
    design.order = QStringLiteral("LOGID DESC");
    return design;
}

} // namespace

TFLog::TFLog(QWidget* parent) : TFStdDev(LogDesign(), parent) {
    // The log is written by the program only.
    mainSet().eAllowedUpdateKinds = 0;
    // The action is placed on the toolbar just before Kapat.
    addScreenAction(QStringLiteral("ASilinenGeriAl"), QStringLiteral("Silinen Kayıdı Geri Al"),
                    [this] { ASilinenGeriAlExecute(); });
}

void TFLog::openList() {
    if (AskSystemPassword())
        OpenStdScreen(new TFLog, 0, false);
}

void TFLog::AfterOpen(TDDSet&) {
    for (Action action : {Action::Add, Action::Edit, Action::Delete, Action::Duplicate})
        setActionEnabled(action, false);
}

void TFLog::ASilinenGeriAlExecute() {
    TDDSet& set = mainSet();
    // A current row is needed: an empty set, or recNo() below 0, only shows "Kayıt Yok!".
    if (set.isEmpty() || set.recNo() < 0) {
        ShowInfo(QStringLiteral("Kayıt Yok!"));
        return;
    }
    RestoreDeletedRecord(set.value(QStringLiteral("LOGID")).toInt());
}

} // namespace pos
