/*
 * Creates views and triggers once per database. Each step has a marker key, checked with
 * SchemaStepDone and set with SetSchemaStepDone only after the object is verified, so a failed
 * step is tried again at the next start. Names must pass IsPlainIdentifier and are quoted through
 * the dialect of the TFSDM module's database, and an existing object is dropped first.
 */
#include "core/SchemaSteps.h"

#include "core/CoreSettings.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "platform/HostInfo.h"

namespace pos {

namespace {
// DDL runs loudly (errors reported) when this workstation asks for technical messages.
bool runDdl(const QString& sql, bool loud) {
    const bool technical = TechnicalErrorsShown(HostInfo::current().computerName);
    return loud || technical ? RunSqlW(sql) : RunSql(sql);
}
} // namespace

void EnsureView(const QString& label, const QString& view, const QString& select, bool loud) {
    // The key joins view and label: view VW_X with label "Rapor" gives "VW_X Rapor Olusturuldu",
    // so the same view under another label is made again.
    const QString key = view + ' ' + label + QStringLiteral(" Olusturuldu");
    if (SchemaStepDone(key))
        return;
    if (!IsPlainIdentifier(view))
        return;
    TFSDM& module = *TFSDM::instance();
    RunSql(" DROP VIEW IF EXISTS " + module.DB.dialect().ident(view));
    // A view that could not be made, or cannot be read (SQLite makes a view of a missing table),
    // is tried again at the next start.
    const QString name = module.DB.dialect().ident(view);
    if (runDdl(" CREATE VIEW " + name + " AS \r\n" + select, loud) &&
        RunSql(" SELECT * FROM " + name + " WHERE 1=0"))
        SetSchemaStepDone(key);
}

void EnsureTrigger(const QString& label, const QString& suffix, const QString& table,
                   const QString& sqliteBody, const QString& postgresBody, const QString& events) {
    const QString name = table + '_' + suffix;
    const QString key = name + ' ' + label + QStringLiteral(" Trigger Olusturuldu");
    if (SchemaStepDone(key))
        return;
    if (!IsPlainIdentifier(name) || !IsPlainIdentifier(table))
        return;
    TFSDM& module = *TFSDM::instance();
    const SqlDialect& d = module.DB.dialect();
    bool made;
    // On PostgreSQL the row body lives in a plpgsql function named <name>_fn, replaced in place,
    // which the trigger calls; only the trigger is dropped beforehand.
    if (d.isPostgres()) {
        const QString function = d.ident(name + QStringLiteral("_fn"));
        RunSql(" DROP TRIGGER IF EXISTS " + d.ident(name) + " ON " + d.ident(table));
        made = runDdl("CREATE OR REPLACE FUNCTION " + function +
                          "() RETURNS trigger LANGUAGE plpgsql AS $trg$ " + postgresBody + " $trg$",
                      false) &&
               runDdl(" CREATE TRIGGER " + d.ident(name) + ' ' + events + " ON " + d.ident(table) +
                          " FOR EACH ROW EXECUTE FUNCTION " + function + "()",
                      false);
        // Both CREATE statements must succeed and the trigger must then be found in pg_trigger
        // under its lower-cased name.
        made = made && QueryHasRows(QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgname=?"),
                                    {name.toLower()});
    } else {
        RunSql(" DROP TRIGGER IF EXISTS " + d.ident(name));
        // The result of CREATE is not used here; only whether the trigger then exists in
        // sqlite_master decides the marker.
        runDdl(" CREATE TRIGGER " + d.ident(name) + ' ' + events + " ON " + d.ident(table) +
                   " FOR EACH ROW BEGIN " + sqliteBody + " END",
               false);
        made = QueryHasRows(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='trigger' AND name=?"), {name});
    }
    if (made)
        SetSchemaStepDone(key);
}

} // namespace pos
