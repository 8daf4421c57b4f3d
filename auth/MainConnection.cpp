/*
 * Gives the login code its access to the main TFSDM connection. It returns null, or a failed
 * result without running anything, while no module exists. It also builds the connection's user
 * text, which names the user and this host only while the database log setting is on.
 */
#include "auth/MainConnection.h"

#include "auth/AuthSettings.h"
#include "core/TFSDM.h"
#include "platform/HostInfo.h"

namespace pos {

TZelvoriDB* MainConnection() {
    return TFSDM::instance() ? &TFSDM::instance()->DB : nullptr;
}

StatementResult RunOnMain(const QString& sql, const QVariantList& params) {
    TZelvoriDB* db = MainConnection();
    // The empty result is marked failed, so callers cannot mistake it for a query that found
    // nothing.
    if (!db) {
        StatementResult none;
        none.ok = false;
        return none;
    }
    return db->exec(sql, params);
}

QString LoginUserText(const QString& userCode) {
    return DatabaseLogNamesUser()
               ? userCode + QStringLiteral(" (") + HostInfo::current().hostName + ')'
               : QString();
}

} // namespace pos
