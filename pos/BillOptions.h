#pragma once

#include <QList>
#include <QString>

namespace pos {

class TFDM;

// The bill options windows: which one opens, and which of their commands are enabled for the
// bill on screen.

enum class OptionsWindow { First, Second }; // TFOpsiyonlar, TFOpsiyon2
// "Gorunum"/"Opsiyon2 Formu Kullan" is "1", or print-and-leave is off and the integration mode
// is not "0": the second window.
OptionsWindow ChooseOptionsWindow();

// What the enabling rules look at.
struct BillOptionsState {
    bool open = false;    // a bill is on screen
    bool closed = false;  // its table number begins with "Z"
    bool settled = false; // every loaded line is printed (also without a bill or lines)
};
BillOptionsState BillOptionsStateOf(const TFDM& fdm);

// The commands of the windows.
enum class BillOption {
    Persons,        // "Kişi / Garson / &Masa Değiştir", "Masa/K&işi/Grs"
    BillTransfer,   // "Çek &Transfer"
    BillSplit,      // "Çek &Böl"
    RecallBill,     // "Çek &Çağır", "&Masa Çağır"
    NewBill,        // "&Yeni Çek Aç"
    PaperNumber,    // "Adisyon &No Yaz"
    TableTransfer,  // "Masa &Transfer"
    TableSplit,     // "Masa B&öl"
    TableMerge,     // "Masa &Birleştir"
    ProductTransfer // "Ür&ün Transfer"
};

struct BillOptionCommand {
    BillOption option;
    QString caption;
    QString name;  // object name of its button
    QString right; // empty: none
};
// The commands of a window, in the order of its buttons.
QList<BillOptionCommand> BillOptionCommands(OptionsWindow window);
// Whether a command is enabled in a window for the state.
bool BillOptionEnabled(OptionsWindow window, BillOption option, const BillOptionsState& state);

} // namespace pos
