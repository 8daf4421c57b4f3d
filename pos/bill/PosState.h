#pragma once

#include <QString>

namespace pos {

// The POS working state beside the login context: filled by the login, the department choice
// and the settings the main window reads; each test starts it fresh with reset().
struct PosState {
    QString CashierCode;
    QString CurrentTable;
    QString BranchId = QStringLiteral("1");
    QString DefaultRoomNo = QStringLiteral("T9999");
    QString DefaultDiscountRate = QStringLiteral("0");
    QString DefaultServiceRate = QStringLiteral("0");
    bool TableServiceMode = true;
    bool PrintAndLeaveMode = false;
    bool MergeEqualLinesOn = true;
    bool DepartmentPricesOn = false;
    bool ShowLinkedLines = false;
    bool OrderSlipsOn = false;      // order slips are printed when orders are sent
    bool KeepLinesOnCancel = false; // cancel writes the cached changes instead of dropping them
    bool KitchenDisplayMode = false;
    bool MarchCommandOn = false;
    bool NotifyWaiterOnSend = true;
    // The bill's happy hour started by hand: the happy-hour price applies whatever the time.
    bool HappyHourForced = false;
    QString IntegrationMode = QStringLiteral("0"); // "0" hotel, "1" restaurant, "2" member club
    bool BatchInProgress = false;
    bool ComplimentaryInProgress = false;
    double OpeningTotal = 0;
    double BillUsdRate = 1.0;
    double BillEuroRate = 1.0;
    QString RateColumn = QStringLiteral("KUR4");
    QString MainCurrencyName;
    // Shown by the main window as "Happy Hour Devrede" while the last priced line got a
    // happy-hour price.
    bool HappyHourActive = false;

    static PosState& current();
    static void reset();
    // The department's settings: the default discount and service rates, the mode switches.
    static void readDepartmentSettings(const QString& departmentCode);
};

} // namespace pos
