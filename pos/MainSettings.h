#pragma once

#include <QString>

namespace pos {

// What the working screen reads when it opens: its layout switches and captions. The flags the
// bill operations use go to PosState at the same moment.
struct MainWindowSettings {
    bool systemMenuNeedsRight = false;
    bool english = false;
    QString branchCode = QStringLiteral("01");
    bool departmentStrip = false;
    bool letterSearch = true;
    bool personTabs = false;
    bool gridEntry = false;
    int lineFontSize = 0; // 0: the window's own size
    bool showForeignTotals = true;
    bool receiptedBox = false;
    QString printCaption = QStringLiteral("&Adisyon");
    QString orderCaption = QStringLiteral("&Sipariş");
    QString closeCaption = QStringLiteral("&Kapat");
    bool hidePackageAndReturn = false;
    bool showLineDiscount = false;
    bool showLineAmount = false;
    bool discountPanel = false;
    bool pageTabs = false;
    bool cashBillPanel = false;
    bool scanStation = false;
    int scanSeconds = 5;
};

// Reads the window's settings and fills the matching PosState flags (integration mode, print and
// leave, merging, sending, cancel and display modes, the march command).
MainWindowSettings ReadMainWindowSettings(const QString& departmentCode);

// The department's working mode: table service (true) or counter sale.
bool ReadTableServiceMode(const QString& departmentCode);

// The warning about products without a revenue group, or empty when there are none.
QString ProductsWithoutRevenueGroupMessage();

// The bill-table maintenance: the missing tables, columns and views, and the seed rows the bills
// need (the service product). Runs once while its marker is "0", or again on demand.
bool RunBillTableMaintenance(bool force);

} // namespace pos
