// Database set-up from the command line: a demo program folder on SQLite, or a new database.
//   zelvori-setup demo <folder>          program folder with DB/ZELVORI.db and demo data
//   zelvori-setup sqlite <file.db>       an empty SQLite database with the whole schema
#include "core/AppConstants.h"
#include "core/IniFile.h"
#include "core/schema/DatabaseFactory.h"
#include "schema/AllSchemas.h"
#include "tools/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: zelvori-setup demo <folder> | sqlite <file.db>\n");
    return 2;
}

int fail(const QString& what) {
    std::fprintf(stderr, "zelvori-setup: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    pos::RegisterAllSchemas();
    const QStringList args = application.arguments().mid(1);
    if (args.size() != 2)
        return usage();
    QString error;
    if (args[0] == QLatin1String("sqlite")) {
        if (QFileInfo::exists(args[1]))
            return fail(args[1] + " already exists");
        return pos::DatabaseFactory::createFile(args[1], pos::DatabaseRole::Main, &error)
                   ? 0
                   : fail(error);
    }
    if (args[0] != QLatin1String("demo"))
        return usage();
    const QString folder = QDir(args[1]).absolutePath();
    const QString main = folder + "/DB/ZELVORI.db";
    const QString setup = folder + "/DB/" + pos::app::kSetupDatabase + ".db";
    const bool fresh = !QFileInfo::exists(main);
    for (const auto& [path, role] :
         {std::pair{main, pos::DatabaseRole::Main}, std::pair{setup, pos::DatabaseRole::Setup}}) {
        // Existing files are brought up to the current schema, their data kept.
        if (!pos::DatabaseFactory::createFile(path, role, &error))
            return fail(error);
    }
    if (fresh && !pos::FillDemoData(main, &error)) {
        // Nothing was written; without the file a second run starts over.
        QFile::remove(main);
        return fail(error);
    }
    pos::IniFile ini(folder + "/Database.Ini");
    ini.load();
    if (!ini.contains("Database", "SQL Server 2000")) {
        ini.setValue("Database", "SQL Server 2000", "0");
        ini.setValue(pos::app::kFileSection, QStringLiteral("Veri Tabanı Dosyası"),
                     pos::app::kDefaultDatabaseFile);
        if (!ini.save(true))
            return fail("cannot write " + ini.path());
    }
    std::printf("demo program folder: %s\n", qPrintable(folder));
    if (fresh) {
        std::printf("user ADMIN, password 1234; waiters (code, name: PIN or card):\n");
        for (const QString& line : pos::DemoWaiterEntries())
            std::printf("  %s\n", qPrintable(line));
        for (const QString& line : pos::DemoCodeEntries())
            std::printf("%s\n", qPrintable(line));
    }
    return 0;
}
