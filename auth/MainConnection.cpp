#include "auth/MainConnection.h"

#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "platform/HostInfo.h"

namespace pos {

TZelvoriDB* MainConnection() {
    return TFSDM::instance() ? &TFSDM::instance()->DB : nullptr;
}

StatementResult RunOnMain(const QString& sql, const QVariantList& params) {
    TZelvoriDB* db = MainConnection();
    if (!db) {
        StatementResult none;
        none.ok = false;
        return none;
    }
    return db->exec(sql, params);
}

QString LoginUserText(const QString& userCode) {
    return ParamOn(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), "1")
               ? userCode + QStringLiteral(" (") + HostInfo::current().hostName + ')'
               : QString();
}

} // namespace pos
