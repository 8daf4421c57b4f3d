/*
 * Keeps settings in the CONFIG table, one row per program key, section and key, with the parameter
 * cache in front of every read. A first read of an unknown setting inserts it with its fallback.
 * Writes replace the row inside one unit of work and then drop the cached value. Workstation
 * settings are ordinary ones whose section starts with the computer name. The business date lives
 * in PTARIH and is mirrored to Date.Ini, Database.Ini and Hotel.ini when it is moved.
 */
#include "core/ParamStore.h"

#include "core/AppConstants.h"
#include "core/AuditLog.h"
#include "core/IniFile.h"
#include "core/IniStore.h"
#include "core/LocalDates.h"
#include "core/ParamCache.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"

namespace pos {

namespace {
// The last CONFIG error shown, so an unreachable database gives one message, not one per read.
QString& lastShownConfigError() {
    static QString error;
    return error;
}
} // namespace

SettingReadHook& SettingReadObserver() {
    static SettingReadHook hook;
    return hook;
}

QString ReadParamOf(const QString& section, const QString& key, const QString& fallback,
                    const QString& programKey) {
    // Only reads for this program's own key are reported.
    if (SettingReadObserver() && programKey == app::kProgramKey)
        SettingReadObserver()(section, key, fallback, false);
    TFSDM* module = TFSDM::instance();
    // Without the data module every read yields the fallback and nothing is cached.
    if (!module)
        return fallback;
    ParamCache& cache = ParamCache::instance();
    if (cache.enabled()) {
        if (auto hit = cache.find(section, key))
            return *hit;
    }
    TDDSet& set = module->qConfig;
    // qConfig is shared by every read, so it is closed before its command and parameters are
    // replaced.
    set.close();
    set.commandText = QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE "
                                     "PROGNAME=? AND SECTIONSTR=? AND KEYNAME=? ORDER BY CONFIGID");
    set.parameters = {programKey, section, key};
    if (!set.open()) {
        // Not cached: the next read tries the database again. Inside a unit that has already
        // failed every statement is refused; the unit's owner reports that failure once.
        if (module->DB.workFailed())
            return fallback;
        if (set.lastError() != lastShownConfigError()) {
            lastShownConfigError() = set.lastError();
            ShowPlainMessage(set.lastError());
        }
        return fallback;
    }
    // A read that works again forgets the error, so the same failure later is shown once more.
    lastShownConfigError().clear();
    QString value = fallback;
    if (set.isEmpty()) {
        // Created with its default so the configuration lists every setting ever asked for.
        const StatementResult r = module->DB.execTolerant(
            QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) SELECT "
                           "CAST(? AS varchar(50)),CAST(? AS varchar(200)),CAST(? AS varchar(200)),"
                           "CAST(? AS varchar(200)) WHERE NOT EXISTS (SELECT 1 FROM CONFIG WHERE "
                           "PROGNAME=? AND "
                           "SECTIONSTR=? AND KEYNAME=?)"),
            {programKey, section, key, fallback, programKey, section, key});
        if (!r.ok)
            ShowStatus(QStringLiteral("Config tablosuna yazilamadi: ") + r.error);
    } else {
        value = set.valueAt(0, 2).toString();
    }
    set.close();
    // The fallback of a first read is cached too, so later reads in this process return it without
    // the database.
    if (cache.enabled())
        cache.add(section, key, value);
    return value;
}

QString ReadParam(const QString& section, const QString& key, const QString& fallback) {
    return ReadParamOf(section, key, fallback, app::kProgramKey);
}

void WriteParamOf(const QString& section, const QString& key, const QString& value,
                  const QString& programKey) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return;
    {
        // Delete and insert together, so the setting is never missing or doubled in between.
        UnitOfWork work(module->DB);
        const StatementResult del = module->DB.exec(
            QStringLiteral("DELETE FROM [CONFIG] WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
            {programKey, section, key});
        const StatementResult ins =
            del.ok ? module->DB.exec(QStringLiteral("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,"
                                                    "KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                                     {programKey, section, key, value})
                   : del;
        if (!ins.ok || !work.commit())
            HandleError(QStringLiteral("Config tablosuna yazilamadi: ") +
                        (ins.ok ? work.error() : ins.error));
    }
    // Runs after the unit's block has closed, whether or not the write succeeded.
    if (!ParamCache::instance().remove(section, key))
        ShowInfo(QStringLiteral("Hafızadan Silinemedi ; Programı Açıp Kapatınız : ") + section +
                 ' ' + key);
}

void WriteParam(const QString& section, const QString& key, const QString& value) {
    WriteParamOf(section, key, value, app::kProgramKey);
}

QString StationSection(const QString& station, const QString& section) {
    // For computer KASA1 and section Genel the section is "KASA1-Genel".
    return station + '-' + section;
}

QString StationSection(const QString& section) {
    return StationSection(HostInfo::current().computerName, section);
}

bool ParamOn(const QString& section, const QString& key, const QString& fallback) {
    // Only "1" after trimming is on: " 1 " is on, while "01" and "true" are off.
    return ReadParam(section, key, fallback).trimmed() == QLatin1String("1");
}

QString ReadStationParam(const QString& section, const QString& key, const QString& fallback) {
    return ReadParam(StationSection(section), key, fallback);
}

void WriteStationParam(const QString& section, const QString& key, const QString& value) {
    WriteParam(StationSection(section), key, value);
}

QDate ProgramDate() {
    if (!ConnectionSettings::current().ProgramDateFollowsNightReport || !TFSDM::instance())
        return Clock::today();
    TFSDM& module = *TFSDM::instance();
    // At most two tries. A second query is made only when the first did not leave the dataset
    // active.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (QueryHasRowsDate(QStringLiteral("SELECT TARIH FROM PTARIH"))) {
            const QDate date = SqlDialect::toDate(module.qRaporTarih.valueAt(0, 0));
            if (date.isValid())
                return date;
        }
        if (module.qRaporTarih.isActive())
            break; // read, but no row
    }
    const QDate today = Clock::today();
    if (!module.qRaporTarih.isActive())
        return today; // the database is out of reach: nothing to write
    // PTARIH is emptied and given today's date in one unit. The audit row and the commit follow
    // only a good insert.
    UnitOfWork work(module.DB);
    module.DB.exec(QStringLiteral("DELETE FROM  PTARIH "));
    const StatementResult r = module.DB.exec(
        QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {SqlDialect::bindDate(today)});
    if (r.ok) {
        WriteAuditLog(QStringLiteral("PTARIH"), QStringLiteral("0"), QStringLiteral("SETPROGDATE"),
                      SqlDateLiteral(today));
        work.commit();
    }
    return today;
}

bool SetProgramDate(const QDate& date) {
    TFSDM* module = TFSDM::instance();
    // Whole days as text: 1 January 1900 is serial 2, written as "2".
    const QString serial = QString::number(DateToSerial(date), 'f', 0);
    // Both INI files are written before the database and whatever its outcome. Only PTARIH decides
    // the result.
    WriteIni(QStringLiteral("Date"), QStringLiteral("Otel"), QStringLiteral("Program Tarihi"),
             serial);
    WriteDbIni(QStringLiteral("Otel"), QStringLiteral("Program Tarihi"), serial);
    // Without the data module the result stays false, even though the INI files were written.
    bool ok = false;
    if (module) {
        UnitOfWork work(module->DB);
        const StatementResult del = module->DB.exec(QStringLiteral("DELETE FROM PTARIH"));
        const StatementResult ins =
            del.ok ? module->DB.exec(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"),
                                     {SqlDialect::bindDate(date)})
                   : del;
        ok = ins.ok && work.commit();
        if (!ok)
            HandleError(ins.ok ? work.error() : ins.error);
    }
    IniFile hotel(ProgramFolder::file(QStringLiteral("Hotel.ini")));
    hotel.load();
    // Hotel.ini holds the day-first text form, not the serial.
    hotel.setValue(QStringLiteral("Otel"), QStringLiteral("Program Tarihi"), LocalDateText(date));
    hotel.save();
    // The settings are read again last, after every copy of the date has been written.
    if (module)
        module->LoadConnectionSettings();
    return ok;
}

} // namespace pos
