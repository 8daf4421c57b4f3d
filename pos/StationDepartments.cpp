/*
 * Lists the sales departments (TUR 'B', ordered by name) that a station may offer. A department is
 * kept when the computer's station list is blank or contains its code. If the query fails, the
 * vector comes back empty.
 */
#include "pos/StationDepartments.h"

#include "auth/AuthSettings.h"
#include "auth/Login.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"

namespace pos {

std::vector<StationDepartment> StationDepartments(const QString& computerName) {
    // The same setting the terminal login reads, but empty means every sales department here.
    const QString stationList = StationDepartmentList(computerName, QString());
    const std::unique_ptr<TDDSet> departments =
        OpenQuery(QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE TUR='B' ORDER BY ADI"));
    std::vector<StationDepartment> found;
    if (!departments)
        return found;
    for (departments->first(); !departments->eof(); departments->next()) {
        const QString code = departments->value(QStringLiteral("KODU")).toString();
        // A blank or spaces-only list does not filter anything.
        if (!stationList.trimmed().isEmpty() && !CodeInList(code, stationList))
            continue;
        found.push_back({code, departments->value(QStringLiteral("ADI")).toString()});
    }
    return found;
}

} // namespace pos
