#include "core/Counters.h"

#include "core/AuditLog.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"

namespace pos {

namespace {

const QString kCounterFailed =
    QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(");

// One statement hands out the number: the row is created on first use, incremented under the
// row lock otherwise, and the number before the increment comes back. `firstNext` is the SQL
// of the value stored for a new name (the number after the one handed out).
StatementResult drawNumber(TZelvoriDB& db, const QString& name, const QString& firstNext) {
    const QString sql =
        "INSERT INTO SAYACLAR (TABLENAME,SIRANO) SELECT " +
        db.dialect().typedParam(QStringLiteral("varchar(50)")) + ", " + firstNext +
        " WHERE 1=1 ON CONFLICT (TABLENAME) DO UPDATE SET SIRANO = COALESCE(SAYACLAR.SIRANO,1)+1 "
        "RETURNING SIRANO-1";
    return db.execTolerant(sql, {name});
}

} // namespace

int NextCounterOn(const QString& name, TZelvoriDB* connection) {
    TZelvoriDB& db = connection ? *connection : TFSDM::instance()->DB;
    const StatementResult r = drawNumber(db, name, QStringLiteral("2"));
    if (!r.ok || !r.hasRows() || r.value().toInt() <= 0) {
        // Any stand-in number could be another terminal's too: the caller stops instead.
        HandleError(kCounterFailed + r.error + ')');
        return 0;
    }
    return r.value().toInt();
}

int NextCounter(const QString& name) {
    return NextCounterOn(name, nullptr);
}

int DatasetCounter(TDDSet& set) {
    const QString table = set.TableNameFind();
    const QString key = set.fieldCount() > 0 ? set.field(0).name() : QString();
    TZelvoriDB* db = set.connection() ? set.connection() : &TFSDM::instance()->DB;
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(key)) {
        ShowPlainMessage(kCounterFailed + table + '.' + key + ')');
        return 0;
    }
    const QString firstNext =
        "(SELECT COALESCE(MAX(" + db->dialect().ident(key) + "),0)+2 FROM " +
        db->dialect().prepare(table.startsWith('[') ? table : '[' + table + ']') + ')';
    const StatementResult r = drawNumber(*db, table, firstNext);
    if (!r.ok || !r.hasRows()) {
        ShowPlainMessage(kCounterFailed + r.error + ')');
        return 0;
    }
    return r.value().toInt();
}

} // namespace pos
