// The one main of every test executable: an offscreen application, fresh process state and a
// fresh scripted dialog responder for each test, and a failed run for any dialog nobody
// expected (CTest runs each test in its own process, so the exit code fails that test).
#include "tests/support/TestProgram.h"

#include "core/ParamStore.h"
#include "core/SettingsCatalogue.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace pos::test {

namespace {
ScriptedResponder* g_responder = nullptr;
bool g_unexpectedDialogs = false;

class DialogGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetProcessState();
        auto responder = std::make_unique<ScriptedResponder>();
        g_responder = responder.get();
        DialogService::install(std::move(responder));
        // A window asked for while a unit of work holds its locks is a fault of the code.
        ModalRefusedHandler() = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // A setting of the catalogue read with a default other than the catalogue's is a fault
        // of the code (tests may make up keys of their own).
        SettingReadObserver() = [](const QString& section, const QString& key,
                                   const QString& fallback, bool databaseIni) {
            const bool known = databaseIni ? FindDatabaseIniSetting(section, key).has_value()
                                           : FindSetting(section, key).has_value();
            if (known) {
                const QString problem = SettingReadProblem(section, key, fallback, databaseIni);
                if (!problem.isEmpty())
                    ADD_FAILURE() << problem.toStdString();
            }
        };
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const QStringList unexpected = g_responder->unexpected();
        if (unexpected.isEmpty())
            return;
        g_unexpectedDialogs = true;
        std::fprintf(stderr, "[ DIALOGS ] %s.%s showed dialogs nobody expected:\n  %s\n",
                     info.test_suite_name(), info.name(),
                     qPrintable(unexpected.join(QStringLiteral("\n  "))));
    }
};
} // namespace

ScriptedResponder& Responder() {
    return *g_responder;
}

} // namespace pos::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new pos::test::DialogGuard);
    const int result = RUN_ALL_TESTS();
    return result != 0 ? result : (pos::test::g_unexpectedDialogs ? 1 : 0);
}
