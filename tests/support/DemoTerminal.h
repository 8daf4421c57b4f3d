#pragma once

#include "pos/bill/TFDM.h"
#include "tests/support/TestProgram.h"

#include <memory>

class QWidget;

namespace pos::test {

// The demo restaurant at a terminal: a program folder whose database the demo maker filled, the
// program started on it, department "01" with the waiter "AYSE" logged in and the POS data
// module made. SQLite only: the demo maker fills a database file.
class DemoTerminal : public ::testing::Test {
protected:
    void SetUp() final;
    void TearDown() final;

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

} // namespace pos::test
