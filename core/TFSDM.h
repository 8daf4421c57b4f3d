#pragma once

#include "core/ConnectionSettings.h"
#include "core/TDDSet.h"
#include "core/TZelvoriDB.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace pos {

class StatementLogger;

// The shared data module: owns every connection, the shared datasets of the SQL services, and
// the process-wide switches read at start. One exists per process (per test).
class TFSDM : public QObject {
    Q_OBJECT
public:
    // Runs the start-up steps (settings, environment, start-up parameters, schema).
    explicit TFSDM(QObject* parent = nullptr);
    ~TFSDM() override;

    static TFSDM* instance();

    TZelvoriDB DB;
    TZelvoriDB DBSetup;
    TZelvoriDB DBAdmin; // the server's maintenance database, to list and create databases

    // Shared datasets; a service's result is valid until the next call that uses the same one.
    TDDSet q, q2, q3, q4, q5, q6, qL, qRapor, qRapor2, qRapor3, qRapor4, qRaporTarih, qConfig;

    // Shows the database operations dialog; false when cancelled. Installed by the windows.
    static std::function<bool()>& databaseDialog();
    // Ends the process at once (a cancelled database choice). Tests replace it.
    static std::function<void()>& haltProcess();

    // Re-reads Database.Ini or the command line into ConnectionSettings (closes DB first).
    // False when nothing usable was chosen and the process was asked to halt. The four-argument
    // command line (database, server, login, password) is set-up only: it is stored in
    // Database.Ini once the server answers, and the process is asked to halt, so no terminal
    // keeps running with a password in its arguments.
    bool LoadConnectionSettings();

    // Creates a server database with the full schema (from template0, C collation); true when
    // it exists afterwards.
    bool CreateServerDatabase(const QString& name, QString* error);
    QStringList ListServerDatabases(QString* error);

    // Start-up values.
    QString UserMenuFile;
    QString HomeCurrencyCode;
    QString MainCurrencyName;
    QString ReportFolder = QStringLiteral("RPR");
    QString LayoutFolder = QStringLiteral("FR3");
    QString FormFolder = QStringLiteral("FRF");
    QString DefaultListSize = QStringLiteral("1000");
    int ListOutputKind = 0;
    QString ReportTitle2;
    QString NoRightMessage;
    bool ExcelBackgroundColours = true;
    bool GridBoldRows = true;
    bool GridFontSizeChanges = true;
    QString GridFontSize = QStringLiteral("9");
    bool ReportShowsSql = false;
    bool SaveFormNames = false;
    bool ReportPreviewLocked = true;
    bool TabbedWindows = true;
    bool ListsBold = false;

    // Switches of the statement logs.
    bool SqlAuditOn = false;
    bool SlowSqlLogOn = false;
    double SlowSqlSeconds = 3;
    bool SqlFileLogOn = false;
    // The statement trace of users above level 5, into StatementTraceFile() only.
    bool SqlTraceOn = false;
    int StatementTimeout = 300;

    bool halted() const { return halted_; }
    void ensureSetupDatabase();

private:
    bool connectMain(TZelvoriDB& db, QString* error);
    void storeCommandLineConnection(const QStringList& args);
    bool connectSetup(TZelvoriDB& db, QString* error);
    void readStartupParameters();
    void homeCurrencyStep();
    void runStartupSchemaSteps();

    std::unique_ptr<StatementLogger> logger_;
    bool halted_ = false;
    bool schemaChecked_ = false;
};

} // namespace pos
