#pragma once

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/support/TestProgram.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <memory>

namespace pos::test {

// Database tests at one bill terminal: department "05", waiter "G1", cashier "K1", table "12"
// and the POS data module; a test changes what it needs after SetUp.
class BillTest : public DbTest {
protected:
    void AfterStart() override { startTerminal(); }
    // The terminal's process state as it starts: logged in, the data module made.
    void startTerminal() {
        PosState::reset();
        LoginContext& login = LoginContext::current();
        login.DepartmentCode = "05";
        login.WaiterCode = "G1";
        PosState::current().CashierCode = "K1";
        PosState::current().CurrentTable = "12";
        fdm = std::make_unique<TFDM>();
    }
    void BeforeStop() override { fdm.reset(); }

    // A new bill of the current table with lines of (product, quantity), opened at `opened`
    // when given; saved. Its id.
    int billWith(const QList<QPair<int, double>>& lines, const QTime& opened = {}) {
        EXPECT_TRUE(fdm->NewBill());
        if (opened.isValid())
            fdm->tAdisyon.setValue("ASAATI", QDateTime(ProgramDate(), opened));
        for (const auto& [id, quantity] : lines)
            addLine(id, quantity);
        fdm->RecomputeBillTotals();
        QString error;
        EXPECT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
        return fdm->billId();
    }
    void addLine(int product, double quantity) {
        ASSERT_TRUE(fdm->NewLine(product));
        fdm->tAdsSatir.setValue("ADET", quantity);
        ASSERT_TRUE(fdm->tAdsSatir.post()) << fdm->tAdsSatir.lastError().toStdString();
    }

    std::unique_ptr<TFDM> fdm;
};

} // namespace pos::test
