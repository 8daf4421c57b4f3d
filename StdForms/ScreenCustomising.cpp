/*
 * Screen-wide customising: who may change a screen's stored design, dropping that design, and
 * relabelling. MayChangeScreenDesign is the single gate; MayRelabelScreen adds the ETIKETPASIF
 * lock in front of it, and RenameScreenLabel stores the text only after MayRelabelScreen passes.
 */
#include "StdForms/ScreenCustomising.h"

#include "StdForms/ColumnLayouts.h"
#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "ui/TFMultiLang.h"

namespace pos {

bool MayChangeScreenDesign() {
    // The system password is asked for only below level 5, because the || stops at a level high
    // enough.
    return LoginContext::current().Level >= 5 || AskSystemPassword();
}

bool DropScreenConfig(const QString& screenName) {
    // Without a data module the call fails at once, before any question is asked.
    if (!TFSDM::instance() || !MayChangeScreenDesign())
        return false;
    if (!Confirm(QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?")))
        return false;
    QString error;
    const bool dropped = RunInUnitOfWork(
        TFSDM::instance()->DB,
        [&](QString* failure) {
            TZelvoriDB& db = TFSDM::instance()->DB;
            // Both deletes run in one unit of work, FORMDETAY before FORMLAR. The first failing
            // statement puts its error into failure and stops the loop.
            for (const char* sql :
                 {"DELETE FROM FORMDETAY WHERE FORMADI=?", "DELETE FROM FORMLAR WHERE FORMADI=?"}) {
                const StatementResult r = db.exec(QString::fromLatin1(sql), {screenName});
                if (!r.ok) {
                    *failure = r.error;
                    return false;
                }
            }
            return true;
        },
        &error);
    if (!dropped) {
        ShowError(error);
        return false;
    }
    // The layouts question comes only after the rows were dropped. Declining it still counts as
    // success.
    if (Confirm(QStringLiteral("Kolon Tasarımları da Silinsin mi ?")))
        ForgetScreenLayouts(screenName);
    ShowInfo(QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız"));
    return true;
}

bool MayRelabelScreen(const QString& screenName) {
    const StatementResult locked = ExecReported(
        QStringLiteral("SELECT ETIKETPASIF FROM FORMLAR WHERE FORMADI=?"), {screenName});
    if (!locked.ok)
        return false;
    // A missing FORMLAR row does not lock the labels; only a non-zero ETIKETPASIF does. A failed
    // read refuses.
    if (locked.hasRows() && locked.value().toInt() != 0) {
        ShowInfo(QStringLiteral("Bu Formun Etiketleri Değiştirilemez."));
        return false;
    }
    return MayChangeScreenDesign();
}

bool RenameScreenLabel(const QString& screenName, const QString& component,
                       const QString& caption) {
    if (!MayRelabelScreen(screenName))
        return false;
    QString error;
    if (!StoreFormLabel(screenName, component, caption, &error)) {
        ShowError(error);
        return false;
    }
    return true;
}

} // namespace pos
