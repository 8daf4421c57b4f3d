#pragma once

#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "platform/ScriptedResponder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pos {
inline void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::SQLite ? "SQLite" : "PostgreSQL");
}
} // namespace pos

namespace pos::test {

// The engines the database tests run on. PostgreSQL tests skip unless ZELVORI_TEST_PG holds a
// connection ("host=... port=... user=... password=...").
std::vector<Backend> TestBackends();
bool BackendAvailable(Backend backend);
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);
// The PostgreSQL server of the tests; empty database.
ConnectionTarget TestServer();

// The PostgreSQL database that test databases are copied from.
QString PgTemplate();

// Makes the template databases when they are missing (the CTest fixture makes them first).
bool EnsureTemplates(QString* error);

// The process-wide records every test starts from.
void ResetProcessState();

// The scripted dialog responder installed for the running test.
ScriptedResponder& Responder();

// A fresh program folder with Database.Ini pointing at a fresh copy of the template database.
class TestProgram {
public:
    explicit TestProgram(Backend backend);
    ~TestProgram();

    Backend backend() const { return backend_; }
    QString folder() const;
    QString path(const QString& relative) const;
    // Connection target of this test's main database (for a second connection).
    ConnectionTarget target() const;
    // A key of this program's Database.Ini ("<missing>" when absent) and the file's bytes.
    QString databaseIni(const QString& section, const QString& key) const;
    QByteArray databaseIniBytes() const;
    // Creates the shared data module (the start-up sequence runs).
    TFSDM& start();
    TFSDM& module() { return *module_; }
    void stop();

private:
    Backend backend_;
    QTemporaryDir dir_;
    QString databaseName_;
    std::unique_ptr<TFSDM> module_;
};

// Base of database tests: runs once per engine, with a started program. A run on an engine
// without a server is skipped here, once: fixtures put their own set-up in the hooks below
// instead of SetUp, so none of it runs without a program.
class DbTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() final;
    void TearDown() final;
    // Before the program starts (what its start-up reads, such as the clock); a skip here
    // starts no program.
    virtual void BeforeStart() {}
    // The program has started on a fresh copy of the template database.
    virtual void AfterStart() {}
    // Before the program stops; only after AfterStart ran.
    virtual void BeforeStop() {}

    TestProgram& program() { return *program_; }
    TFSDM& sdm() { return program_->module(); }
    TZelvoriDB& db() { return program_->module().DB; }
    // Runs a statement that must succeed; returns its rows.
    StatementResult sql(const QString& text, const QVariantList& params = {});

    std::unique_ptr<TestProgram> program_;

private:
    bool started_ = false;
};

} // namespace pos::test

#define POS_DB_TEST_SUITE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(pos::test::TestBackends()),       \
                             pos::test::BackendName)
