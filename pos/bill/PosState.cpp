/*
 * Keeps one process-wide PosState reached through current(). reset() restores the defaults, and
 * readDepartmentSettings overwrites the fields that depend on the department.
 */
#include "pos/bill/PosState.h"

#include "pos/bill/BillSettings.h"

namespace pos {

PosState& PosState::current() {
    static PosState state;
    return state;
}

void PosState::reset() {
    // Assigning a fresh value keeps the same static object, so references taken earlier stay
    // valid.
    current() = PosState{};
}

void PosState::readDepartmentSettings(const QString& departmentCode) {
    PosState& s = current();
    s.DefaultDiscountRate = DepartmentDefaultDiscountRate(departmentCode);
    s.DefaultServiceRate = DepartmentDefaultServiceRate(departmentCode);
    s.DefaultRoomNo = DefaultBillRoom();
    s.BranchId = DefaultBranchId();
    s.PrintAndLeaveMode = BillStaysOnTableWhenPrinted();
    s.MergeEqualLinesOn = EqualLinesMerged();
    s.DepartmentPricesOn = DepartmentPricesApply();
}

} // namespace pos
