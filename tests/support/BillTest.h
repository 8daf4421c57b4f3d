#pragma once

#include "core/LoginContext.h"
#include "pos/bill/FDM.h"
#include "pos/bill/PosState.h"
#include "tests/support/TestProgram.h"

#include <memory>

namespace pos::test {

// Database tests at one bill terminal: department "05", waiter "G1", cashier "K1", table "12"
// and the POS data module; a test changes what it needs after SetUp.
class BillTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (!program_)
            return;
        PosState::reset();
        LoginContext& login = LoginContext::current();
        login.DepartmentCode = "05";
        login.WaiterCode = "G1";
        PosState::current().CashierCode = "K1";
        PosState::current().CurrentTable = "12";
        fdm = std::make_unique<TFDM>();
    }
    void TearDown() override {
        fdm.reset();
        DbTest::TearDown();
    }

    std::unique_ptr<TFDM> fdm;
};

} // namespace pos::test
