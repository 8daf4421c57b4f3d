/*
 * Reads and writes settings in the INI files of the program folder, in the files of the Tnm folder
 * and in dated action files. Each call loads the whole file, and a read of a missing key writes
 * the key back with its fallback before returning it. Reads and writes of files whose base does
 * not start with "DATA" go through the parameter cache while it is enabled, and each such write
 * drops the cached entry. Database.Ini is saved owner-only, and its reads are first reported to
 * the setting observer.
 */
#include "core/IniStore.h"

#include "core/IniFile.h"
#include "core/LocalDates.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace pos {
namespace {

// Sentinel default for the lookup, so an empty stored value counts as present and only an absent
// key gets the fallback written.
const QString kMissing = QStringLiteral("xyz123");

void blankToXXX(QString& section, QString& key) {
    // Empty section or key names all become the same placeholder, so reads and writes of a blank
    // name meet at one entry.
    if (section.isEmpty())
        section = QStringLiteral("XXX");
    if (key.isEmpty())
        key = QStringLiteral("XXX");
}

bool isDatabaseFile(const QString& base) {
    // The prefix test ignores case, so Database itself also counts and is never cached.
    return base.toUpper().startsWith(QLatin1String("DATA"));
}

bool ownerOnlyFile(const QString& base) {
    return base.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0;
}

QString readFromFile(const QString& path, const QString& section, const QString& key,
                     const QString& fallback, bool ownerOnly) {
    IniFile ini(path);
    ini.load();
    const QString value = ini.value(section, key, kMissing);
    if (value != kMissing)
        return value;
    // A missing key is written with its default so the file documents itself.
    ini.setValue(section, key, fallback);
    ini.save(ownerOnly);
    return fallback;
}

} // namespace

QString ReadIni(const QString& base, QString section, QString key, const QString& fallback) {
    blankToXXX(section, key);
    const bool cacheable = !isDatabaseFile(base);
    ParamCache& cache = ParamCache::instance();
    if (cacheable && cache.enabled()) {
        if (auto hit = cache.find(section, key))
            return *hit;
    }
    const QString value = readFromFile(ProgramFolder::file(base + QStringLiteral(".Ini")), section,
                                       key, fallback, ownerOnlyFile(base));
    // The cache keeps the first value added for a name, so this value stays until WriteIni or a
    // cache clear removes it.
    if (cacheable && cache.enabled())
        cache.add(section, key, value);
    return value;
}

void WriteIni(const QString& base, QString section, QString key, const QString& value) {
    blankToXXX(section, key);
    IniFile ini(ProgramFolder::file(base + QStringLiteral(".Ini")));
    ini.load();
    ini.setValue(section, key, value);
    ini.save(ownerOnlyFile(base));
    if (!isDatabaseFile(base))
        ParamCache::instance().remove(section, key);
}

QString ReadDbIni(const QString& section, const QString& key, const QString& fallback) {
    if (SettingReadObserver())
        SettingReadObserver()(section, key, fallback, true);
    return ReadIni(QStringLiteral("Database"), section, key, fallback);
}

void WriteDbIni(const QString& section, const QString& key, const QString& value) {
    WriteIni(QStringLiteral("Database"), section, key, value);
}

QString ReadTnmIni(const QString& base, QString section, QString key, const QString& fallback) {
    blankToXXX(section, key);
    ProgramFolder::ensureFolder(QStringLiteral("Tnm"));
    const QString path =
        ProgramFolder::file(QStringLiteral("Tnm/") + base + QStringLiteral(".Tnm"));
    IniFile ini(path);
    ini.load();
    // Unlike ReadIni, an empty stored value is treated like a missing key and overwritten with the
    // fallback.
    const QString value = ini.value(section, key);
    if (!value.isEmpty())
        return value;
    ini.setValue(section, key, fallback);
    ini.save();
    return fallback;
}

void WriteActionFile(const QString& fileName, const QString& text) {
    QString name = fileName;
    // Slashes become dots and only the file-name part is kept, so a name with slashes stays inside
    // the Actions folder.
    name.replace('/', '.');
    const QString folder = ProgramFolder::ensureFolder(QStringLiteral("Actions"));
    IniFile ini(folder + QFileInfo(name).fileName());
    ini.load();
    const QString stamp = LocalDateTimeText(Clock::currentDateTime());
    // Lines of the same second differ by their number; an existing line is never replaced.
    const int first = QRandomGenerator::global()->bounded(10, 99);
    QString key;
    for (int step = 0;; ++step) {
        // Numbers run through the 89 values 10 to 98, starting at the random one: with first 42,
        // step 0 gives 42 and step 57 wraps to 10. From step 89 on the step is appended, as in
        // "(42.89)".
        const int number = 10 + (first - 10 + step) % 89;
        key = stamp + QStringLiteral(" (") + QString::number(number) +
              (step >= 89 ? '.' + QString::number(step) : QString()) + ')';
        if (!ini.contains(QStringLiteral("Liste"), key))
            break;
    }
    ini.setValue(QStringLiteral("Liste"), key, text);
    ini.save();
}

} // namespace pos
