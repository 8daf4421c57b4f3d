#pragma once

#include "auth/CardIdentity.h"
#include "tests/support/TestProgram.h"

namespace pos::test {

// Database tests of the logins and rights, with a few rows every test needs.
class AuthTest : public DbTest {
protected:
    void addDepartment(const QString& code, const QString& name, const QString& kind = "B",
                       int operations = 1) {
        sql(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES (?,?,?,?)"),
            {code, name, kind, operations});
    }
    // A waiter whose card or password is `entry`; `clear` stores it the old way.
    int addWaiter(const QString& code, const QString& name, const QString& entry,
                  const QString& departments = {}, const QString& level = "1", int group = 0,
                  bool clear = false) {
        sql(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU,GYETKI,GGRUPID) "
                           "VALUES (?,?,?,?,?,?)"),
            {code, name, clear ? entry : WaiterSecretHash(entry), departments, level, group});
        return sql(QStringLiteral("SELECT ID FROM GARSON WHERE GKODU=?"), {code}).value().toInt();
    }
    // USERD rights of a group on a form: LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY,
    // RAPOR in that order.
    void addRights(const QString& group, const QString& form, const QList<int>& flags) {
        QVariantList values{group, form};
        for (int flag : flags)
            values << flag;
        sql(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,"
                           "DETAY,RAPOR) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
            values);
    }
    QString stored(const QString& table, const QString& column, const QString& keyColumn,
                   const QVariant& key) {
        return sql(QStringLiteral("SELECT %1 FROM [%2] WHERE %3=?").arg(column, table, keyColumn),
                   {key})
            .value()
            .toString();
    }
    int count(const QString& table, const QString& where = "1=1", const QVariantList& p = {}) {
        return sql(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(table, where), p)
            .value()
            .toInt();
    }
};

} // namespace pos::test
