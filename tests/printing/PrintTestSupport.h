#pragma once

#include "printing/OutputChannel.h"
#include "tests/support/TestProgram.h"

namespace pos::test {

// The output kind holds for the whole run: tests that choose one put the default back.
class OutputKindTest : public DbTest {
protected:
    void AfterStart() override { StandardOutputKind() = 0; }
    void BeforeStop() override { StandardOutputKind() = 0; }
};

} // namespace pos::test
