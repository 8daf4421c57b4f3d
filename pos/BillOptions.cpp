/*
 * Decides which of two bill options windows to show and takes a snapshot of the bill on screen as
 * a BillOptionsState. It lists each window's commands with caption, button name and right, and
 * applies the enabling rules to a command for a state. A caller takes the window from
 * ChooseOptionsWindow and builds buttons from BillOptionCommands. It enables each button with
 * BillOptionEnabled on the result of BillOptionsStateOf.
 */
#include "pos/BillOptions.h"

#include "core/ParamStore.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

namespace pos {

OptionsWindow ChooseOptionsWindow() {
    const PosState& state = PosState::current();
    // The parameter takes precedence: when it is "1", the second window opens even in
    // print-and-leave mode.
    if (ReadParam(QStringLiteral("Gorunum"), QStringLiteral("Opsiyon2 Formu Kullan"),
                  QStringLiteral("0")) == QLatin1String("1"))
        return OptionsWindow::Second;
    // Otherwise the second window needs print-and-leave off and an integration mode other than
    // "0"; an empty mode also counts as other than "0".
    return !state.PrintAndLeaveMode && state.IntegrationMode != QLatin1String("0")
               ? OptionsWindow::Second
               : OptionsWindow::First;
}

BillOptionsState BillOptionsStateOf(const TFDM& fdm) {
    BillOptionsState state;
    state.open = fdm.hasBill();
    state.closed =
        state.open && IsClosedTableNumber(fdm.tAdisyon.value(QStringLiteral("MASANO")).toString());
    // settled starts true and turns false only on a loaded unprinted line. No bill, an inactive
    // line set or one without a YAZ field therefore all count as settled.
    state.settled = true;
    const TDDSet& lines = fdm.tAdsSatir;
    const int printed = lines.isActive() ? lines.fieldIndex(QStringLiteral("YAZ")) : -1;
    // The first line whose YAZ is 0 decides the answer. For YAZ values 1, 0, 1 the loop stops at
    // the second row with settled false.
    for (int row = 0; state.open && printed >= 0 && row < lines.recordCount(); ++row)
        if (lines.valueAt(row, printed).toInt() == 0) {
            state.settled = false;
            break;
        }
    return state;
}

QList<BillOptionCommand> BillOptionCommands(OptionsWindow window) {
    // Both lists follow button order. PaperNumber has an empty right, and the second window's
    // RecallBill uses "MASA CAGIR" where the first uses "CEK CAGIR".
    if (window == OptionsWindow::First)
        return {
            {BillOption::RecallBill, QStringLiteral("Çek &Çağır"), QStringLiteral("BtnCekCagir"),
             QStringLiteral("CEK CAGIR")},
            {BillOption::NewBill, QStringLiteral("&Yeni Çek Aç"), QStringLiteral("BtnYeniCek"),
             QStringLiteral("CEK ACMA")},
            {BillOption::Persons, QStringLiteral("Kişi / Garson / &Masa Değiştir"),
             QStringLiteral("BtnMasaGK"), QStringLiteral("KISI-GARSON-MASA DEGISTIR")},
            {BillOption::BillTransfer, QStringLiteral("Çek &Transfer"),
             QStringLiteral("BtnCekTransfer"), QStringLiteral("CEK TRANSFER")},
            {BillOption::BillSplit, QStringLiteral("Çek &Böl"), QStringLiteral("BtnCekBol"),
             QStringLiteral("CEK BOL")},
            {BillOption::PaperNumber, QStringLiteral("Adisyon &No Yaz"),
             QStringLiteral("BtnAdisyonNo"), QString()},
        };
    return {
        {BillOption::NewBill, QStringLiteral("&Yeni Çek Aç"), QStringLiteral("BtnYeniCek"),
         QStringLiteral("CEK ACMA")},
        {BillOption::Persons, QStringLiteral("Masa/K&işi/Grs"), QStringLiteral("BtnMasaGK"),
         QStringLiteral("KISI-GARSON-MASA DEGISTIR")},
        {BillOption::RecallBill, QStringLiteral("&Masa Çağır"), QStringLiteral("BtnMasaCagir"),
         QStringLiteral("MASA CAGIR")},
        {BillOption::TableTransfer, QStringLiteral("Masa &Transfer"),
         QStringLiteral("BtnMasaTransfer"), QStringLiteral("MASA TRANSFER")},
        {BillOption::TableSplit, QStringLiteral("Masa B&öl"), QStringLiteral("BtnMasaBol"),
         QStringLiteral("Masa BOL")},
        {BillOption::TableMerge, QStringLiteral("Masa &Birleştir"),
         QStringLiteral("BtnMasaBirlestir"), QStringLiteral("MASA BIRLESTIR")},
        {BillOption::ProductTransfer, QStringLiteral("Ür&ün Transfer"),
         QStringLiteral("BtnUrunTransfer"), QStringLiteral("URUN TRANSFER")},
        {BillOption::PaperNumber, QStringLiteral("Adisyon &No Yaz"), QStringLiteral("BtnAdisyonNo"),
         QString()},
    };
}

bool BillOptionEnabled(OptionsWindow window, BillOption option, const BillOptionsState& s) {
    const bool openBill = s.open && !s.closed;
    // In the second window only Persons and PaperNumber depend on the state; every other command
    // stays enabled, even with no bill.
    if (window == OptionsWindow::Second) {
        // The commands on the bill need one; a closed bill takes no table operation.
        switch (option) {
        case BillOption::Persons:
        case BillOption::PaperNumber:
            return openBill;
        default:
            return true;
        }
    }
    switch (option) {
    case BillOption::RecallBill:
    case BillOption::NewBill:
        // In the first window, recall and new bill need either a closed table or no unprinted
        // line. An open bill with one unprinted line disables both.
        return s.closed || s.settled;
    case BillOption::Persons:
    case BillOption::BillSplit:
        return s.open && s.settled && !s.closed;
    case BillOption::BillTransfer:
        return s.settled;
    case BillOption::PaperNumber:
        return openBill;
    // Table operations are not first-window commands, so they are disabled there.
    default:
        return false;
    }
}

} // namespace pos
