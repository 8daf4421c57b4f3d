#include "tools/DemoData.h"

#include "core/PasswordHash.h"
#include "core/UnitOfWork.h"
#include "core/ZelvoriDB.h"

namespace pos {

bool FillDemoData(const QString& databaseFile, QString* error) {
    TZelvoriDB db(QStringLiteral("demo"));
    ConnectionTarget target;
    target.database = databaseFile;
    db.setTarget(target);
    if (!db.open(error))
        return false;
    UnitOfWork work(db);
    const struct {
        const char* sql;
        QVariantList params;
    } rows[] = {
        {"INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES (?,?,?)", {"TL", "TURK LIRASI", ""}},
        {"INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES (?,?,?)", {"USD", "AMERIKAN DOLARI", "USD"}},
        {"INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES (?,?,?)", {"EURO", "EURO", "EUR"}},
        {"INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES (?,?)", {"01", "Merkez"}},
        {"INSERT INTO [USER] (KODU,ADI,GOREVI,SIFRESI,YETKISI,DIL,YGRUBU,USERID) "
         "VALUES (?,?,?,?,?,?,?,?)",
         {"ADMIN", "Yönetici", "Sistem Yöneticisi", HashPassword("1234"), 7, "tr", 0, 1}},
    };
    for (const auto& row : rows) {
        const StatementResult r = db.exec(QString::fromUtf8(row.sql), row.params);
        if (!r.ok) {
            *error = r.error;
            return false;
        }
    }
    if (!work.commit()) {
        *error = work.error();
        return false;
    }
    return true;
}

} // namespace pos
