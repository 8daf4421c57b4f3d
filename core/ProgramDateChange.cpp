#include "core/ProgramDateChange.h"

#include "core/IniStore.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "platform/DialogService.h"

namespace pos {

bool ChangeProgramDate(const QDate& newDate) {
    const QDate oldDate = ProgramDate();
    if (!newDate.isValid() || newDate == oldDate)
        return false;
    const QString newText = LocalDateText(newDate);
    if (!AskYesNo(newText + ' ' + QStringLiteral("olarak değiştirilecektir; Emin misiniz ?")))
        return false;
    // The second question asks whether to give up, so "No" goes on.
    if (Confirm(QStringLiteral("Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; "
                               "Vazgeçmek İster misiniz ?")))
        return false;
    if (!SetProgramDate(newDate))
        return false; // reported; no "changed" message and no action line for a failed write
    ShowInfo(QStringLiteral("Program tarihi ") + newText + QStringLiteral(" olarak değiştirildi"));
    WriteActionFile(QStringLiteral("TARIH.ACT"),
                    LoginContext::current().UserCode +
                        QStringLiteral(" KODLU KULLANICI PROGRAM TARIHINI ") +
                        LocalDateText(oldDate) + QStringLiteral(" DEN ") + newText +
                        QStringLiteral(" GüNüNE DEĞİŞTİRDİ"));
    return true;
}

} // namespace pos
