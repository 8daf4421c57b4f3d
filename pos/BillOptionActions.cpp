/*
 * Carries out one options-window command by handing the bill data module to the window that does
 * the work. It then tells the caller whether the options window stays, closes, or closes and opens
 * the table dialog. Only RecallBill and NewBill check command.right here.
 */
#include "pos/BillOptionActions.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"
#include "pos/TFAListe.h"
#include "pos/TFAdisyonBol.h"
#include "pos/TFCekTransfer.h"
#include "pos/TFMASABIRLESTIR.h"
#include "pos/TFMASATRANSFER.h"
#include "pos/TFMasaBol.h"
#include "pos/TFMasaGK.h"
#include "pos/TFUrunTransfer.h"
#include "pos/bill/TFDM.h"
#include "settlement/TFANoVer.h"

namespace pos {

BillOptionOutcome RunBillOption(TFDM& fdm, const BillOptionCommand& command) {
    // The table operation windows ask their own rights; the others are asked here.
    switch (command.option) {
    case BillOption::Persons:
        TFMasaGK::Run(fdm);
        return BillOptionOutcome::Stay;
    case BillOption::BillTransfer:
        TFCekTransfer::Run(fdm);
        return BillOptionOutcome::Close;
    case BillOption::BillSplit:
        TFAdisyonBol::Run(fdm);
        return BillOptionOutcome::Close;
    case BillOption::RecallBill:
        // Without the right, the recall is skipped silently and the window stays.
        if (HasPosRight(command.right))
            TFAListe::choose(fdm, LoginContext::current().DepartmentCode, QString());
        return BillOptionOutcome::Stay;
    case BillOption::NewBill:
        // NewBill opens nothing here; the caller acts on the NewBill outcome.
        return HasPosRight(command.right) ? BillOptionOutcome::NewBill : BillOptionOutcome::Stay;
    case BillOption::PaperNumber:
        TFANoVer::run(fdm);
        return BillOptionOutcome::Stay;
    case BillOption::TableTransfer:
        TFMASATRANSFER::Run(fdm);
        return BillOptionOutcome::Close;
    case BillOption::TableSplit:
        TFMasaBol::Run(fdm);
        return BillOptionOutcome::Close;
    case BillOption::TableMerge:
        TFMASABIRLESTIR::Run(fdm);
        return BillOptionOutcome::Close;
    case BillOption::ProductTransfer:
        TFUrunTransfer::Run(fdm);
        return BillOptionOutcome::Close;
    }
    // Reached only for a value outside the enumerators, which keeps the window open.
    return BillOptionOutcome::Stay;
}

} // namespace pos
