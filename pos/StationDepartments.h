#pragma once

#include <QString>
#include <vector>

namespace pos {

// A department the working screen's department strip offers.
struct StationDepartment {
    QString code; // KODU
    QString name; // ADI
};

// The sales departments (TUR 'B') by name; when the station setting "POS un Calısabildigi
// Departmanlar" of the computer lists department codes, only those. Empty when they could not
// be read (reported).
std::vector<StationDepartment> StationDepartments(const QString& computerName);

} // namespace pos
