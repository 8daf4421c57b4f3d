#include "pos/StationDepartments.h"

#include "auth/Login.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"

namespace pos {

std::vector<StationDepartment> StationDepartments(const QString& computerName) {
    const QString stationList = ReadStationParam(
        computerName, QStringLiteral("POS un Calısabildigi Departmanlar"), QString());
    const std::unique_ptr<TDDSet> departments =
        OpenQuery(QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE TUR='B' ORDER BY ADI"));
    std::vector<StationDepartment> found;
    if (!departments)
        return found;
    for (departments->first(); !departments->eof(); departments->next()) {
        const QString code = departments->value(QStringLiteral("KODU")).toString();
        if (!stationList.trimmed().isEmpty() && !CodeInList(code, stationList))
            continue;
        found.push_back({code, departments->value(QStringLiteral("ADI")).toString()});
    }
    return found;
}

} // namespace pos
