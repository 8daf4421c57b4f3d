#pragma once

#include "pos/bill/TFDM.h"
#include "tests/support/TestProgram.h"

#include <QSize>
#include <QStringList>
#include <memory>

class QWidget;

namespace pos::test {

// The demo restaurant at a terminal: a program folder whose database the demo maker filled, the
// program started on it, department "01" with the waiter "AYSE" logged in and the POS data
// module made.
class DemoTerminal : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a new bill on a free table of the department with `lines` lines of different
    // products of the menu, saved; its id.
    int billWithLines(int lines);
    // A free table of the department (one without a bill).
    QString freeTable();
    // Runs a statement on the demo database that must succeed; returns its first value.
    QVariant value(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<TestProgram> program;
    std::unique_ptr<TFDM> fdm;
};

// The screen sizes every window of the terminals must fit.
const QList<QSize>& TerminalScreens();

// Shows a window at each terminal screen size, saves a screenshot of each ("sizes-" + name +
// "-WxH") and returns the faults found, each prefixed with its size. `atSize`, when given, runs
// after the window is laid out at a size and before it is checked.
QStringList FaultsAtTerminalSizes(QWidget* window, const QString& name,
                                  const std::function<void(const QSize&)>& atSize = {});

} // namespace pos::test
