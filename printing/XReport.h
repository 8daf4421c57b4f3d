#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <optional>

namespace pos {

class SqlDialect;

// The cashier's running summary of the business day's bills, built as text lines.

// Full: every block; restricted: the totals count only bills with a fiscal slip (FISLI) and the
// staff consumption block is left out.
enum class XReportMode { Full, Restricted };

// The closing times (KSAATI, time of day) a report takes bills from; a window that ends before
// it starts runs over midnight.
struct XReportTimeWindow {
    QTime from{0, 0, 0};
    QTime to{23, 59, 59};
    bool wholeDay() const;
};
// The window chosen last; later X reports of the same run use it.
XReportTimeWindow& CurrentXReportTimeWindow();
// A typed time: "14:30", "14:30:15", "1430", "143015" or "14"; the fallback when unreadable.
QTime ParseXReportTime(const QString& text, const QTime& fallback);

struct XReportRequest {
    QString department; // empty: all departments ("Genel X Raporu")
    XReportMode mode = XReportMode::Full;
    XReportTimeWindow window;
};

// The report's title: "Genel X Raporu" for all departments, else the department's name (its code
// when it has none).
QString XReportTitle(const QString& department, const QString& departmentName);

// The where-clause every block appends (bills of the program date in the window, closed ones
// unless the settings say otherwise, the department), with its values in order.
struct XReportCondition {
    QString sql;
    QVariantList params;
};
XReportCondition BuildXReportCondition(const XReportRequest& request, const SqlDialect& dialect);

// The sums of the one pass over the selected bills.
struct XReportTotals {
    double cash = 0, card = 0, credit = 0, total = 0, discount = 0, service = 0;
    double tickets[4] = {0, 0, 0, 0};
    int bills = 0;
    double covers = 0;
    double sales = 0, staff = 0, unpaid = 0, complimentary = 0, waste = 0;
    double allKinds = 0;
    double collected = 0;
};

struct XReportResult {
    bool ok = false;
    QString error;      // why there is no report ("X Raporu Almak İçin Adisyon Yok", a failure)
    QStringList lines;  // the report
    QStringList failed; // blocks left out because their query failed (logged)
    XReportTotals totals;
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// Builds the report on the main connection. Nothing is shown: the caller shows the error. A
// block whose query fails is left out and logged; the rest of the report stands.
XReportResult BuildXReport(const XReportRequest& request);

// The mode an access code opens: the codes "X Raporu Sadece Fişli" (restricted) and "X Raporu"
// (full) in section "VASO", stored as hashes (a clear value is hashed at its first use). An
// empty stored code opens nothing; nullopt when the code opens neither.
std::optional<XReportMode> XReportModeForCode(const QString& typed);
// Asks "X Raporu Şifresini Giriniz"; a wrong code is told "Yetkiniz Yok". Nullopt when refused
// or cancelled.
std::optional<XReportMode> AskXReportMode();

} // namespace pos
