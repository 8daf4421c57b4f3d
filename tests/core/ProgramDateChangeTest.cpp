/*
 * Drives ChangeProgramDate through its chain of dialogs. For each case the date is reset to 1
 * March 2026, the TARIH.ACT action file is deleted, and the answers are scripted in the order the
 * dialogs must appear. Afterwards the dialogs shown must match the script in kind and text. The
 * date must have moved only in the "goes on" case. Only that case must leave one line in the
 * action file naming the user and both dates.
 */
#include "core/ProgramDateChange.h"

#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"

#include <QFile>

namespace pos::test {
namespace {

class ProgramDateChangeTest : public DbTest {};

TEST_P(ProgramDateChangeTest, TheDateMovesOnlyAfterBothAnswersAllowIt) {
    const QDate oldDate(2026, 3, 1);
    const QDate newDate(2026, 3, 5);
    const QString sure = QStringLiteral("05.03.2026 olarak değiştirilecektir; Emin misiniz ?");
    const QString giveUp = QStringLiteral(
        "Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; Vazgeçmek İster misiniz ?");
    const QString done = QStringLiteral("Program tarihi 05.03.2026 olarak değiştirildi");
    struct Step {
        MessageKind kind;
        QString text;
        bool answer;
    };
    struct Case {
        const char* what;
        QDate chosen;
        std::vector<Step> dialogs; // in the order they must appear
        bool changed;
    };
    // The same date shows no dialog at all. The Confirm dialog asks whether to give up, so
    // answering true there keeps the old date. Only a false answer goes on, and that path ends
    // with an Info message.
    const std::vector<Case> cases = {
        {"same date", oldDate, {}, false},
        {"not sure", newDate, {{MessageKind::YesNo, sure, false}}, false},
        {"gives up",
         newDate,
         {{MessageKind::YesNo, sure, true}, {MessageKind::Confirm, giveUp, true}},
         false},
        {"goes on",
         newDate,
         {{MessageKind::YesNo, sure, true},
          {MessageKind::Confirm, giveUp, false},
          {MessageKind::Info, done, true}},
         true},
    };
    LoginContext::current().UserCode = QStringLiteral("ADMIN");
    const QString actions = program().path(QStringLiteral("Actions/TARIH.ACT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetProgramDate(oldDate));
        QFile::remove(actions);
        // The number of records before the call, so that only the dialogs this case added are
        // compared.
        const size_t shown = Responder().records().size();
        for (const Step& step : c.dialogs)
            Responder().expectMessage(step.kind, step.text, step.answer);

        EXPECT_EQ(ChangeProgramDate(c.chosen), c.changed);

        ASSERT_EQ(Responder().records().size(), shown + c.dialogs.size());
        for (size_t i = 0; i < c.dialogs.size(); ++i) {
            const auto& record = Responder().records()[shown + i];
            EXPECT_EQ(record.messageKind, c.dialogs[i].kind);
            EXPECT_EQ(record.text, c.dialogs[i].text);
        }
        EXPECT_EQ(ProgramDate(), c.changed ? newDate : oldDate);
        IniFile actionFile(actions);
        // The load result is not checked because the file is absent in the cases that change
        // nothing. Its "Liste" section then has no keys, and the list stays empty.
        actionFile.load();
        QStringList lines;
        for (const QString& key : actionFile.keys(QStringLiteral("Liste")))
            lines << actionFile.value(QStringLiteral("Liste"), key);
        EXPECT_EQ(lines, c.changed ? QStringList{QStringLiteral(
                                         "ADMIN KODLU KULLANICI PROGRAM TARIHINI 01.03.2026 DEN "
                                         "05.03.2026 GüNüNE DEĞİŞTİRDİ")}
                                   : QStringList{});
    }
}

POS_DB_TEST_SUITE(ProgramDateChangeTest);

} // namespace
} // namespace pos::test
