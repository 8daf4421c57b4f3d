#include "StdForms/RecordDelete.h"

#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"

#include <QRegularExpression>
#include <algorithm>

namespace pos {

namespace {

bool deleting = false;

// Lowers the flag on every exit from the delete loop, the early failure return included.
struct DeletingFlag {
    DeletingFlag() { deleting = true; }
    ~DeletingFlag() { deleting = false; }
};

} // namespace

QString DeleteQuestion(int rowCount) {
    return QString::number(rowCount) + QStringLiteral(" ") +
           TranslatedMessage(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
}

bool RecordsBeingDeleted() {
    return deleting;
}

QString RelatedRowsMessage(const QString& table) {
    return TranslatedMessage(QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt "
                                            "silinemiyor! İlişkili tablo: ")) +
           table;
}

QString ReferringTableInError(const QString& error) {
    // ... violates foreign key constraint "x" on table "child"; DETAIL: ... referenced from
    // table "child".
    static const QRegularExpression detail(QStringLiteral("referenced from table \"([^\"]+)\""));
    static const QRegularExpression constraint(
        QStringLiteral("foreign key constraint \"[^\"]*\" on table \"([^\"]+)\""));
    // The DETAIL wording is tried before the constraint wording; 'referenced from table "orders"'
    // gives "ORDERS".
    QRegularExpressionMatch m = detail.match(error);
    if (!m.hasMatch())
        m = constraint.match(error);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString ReferringTableWithRows(TZelvoriDB& db, const TDDSet& set, int row) {
    // The name is quoted into SQL below, so a name that is not a plain identifier skips the search
    // and gives no table.
    const QString table = set.TableNameFind().remove('[').remove(']').trimmed();
    if (!IsPlainIdentifier(table))
        return {};
    for (const QString& child : db.database().tables()) {
        if (!IsPlainIdentifier(child))
            continue;
        const StatementResult keys =
            db.exec(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(child));
        if (!keys.ok)
            continue;
        const int parentColumn = keys.columnIndex(QStringLiteral("TABLE"));
        const int fromColumn = keys.columnIndex(QStringLiteral("FROM"));
        const int toColumn = keys.columnIndex(QStringLiteral("TO"));
        for (const QVariantList& key : keys.rows) {
            if (key.value(parentColumn).toString().compare(table, Qt::CaseInsensitive) != 0)
                continue;
            const QString from = key.value(fromColumn).toString();
            QString to = key.value(toColumn).toString();
            if (to.isEmpty() && set.fieldCount() > 0)
                to = set.fieldNames().first(); // a key naming no column refers to the parent's key
            const int index = set.fieldIndex(to);
            // Keys on a parent column the dataset does not hold are skipped, as are child columns
            // that cannot be quoted safely into the statement.
            if (index < 0 || !IsPlainIdentifier(from))
                continue;
            const QVariant value = set.valueAt(row, index);
            // A null key value cannot be referred to.
            if (value.isNull())
                continue;
            const StatementResult used = db.exec(
                QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\"=? LIMIT 1").arg(child, from),
                {value});
            if (used.ok && used.hasRows())
                return child.toUpper();
        }
    }
    return {};
}

DeleteOutcome DeleteSelectedRecords(TDDSet& set, QList<int> rows) {
    // An inactive or empty dataset fails without asking.
    if (!set.isActive() || set.isEmpty())
        return DeleteOutcome::Failed;
    // With one row or none the current record is deleted, whatever single row was given.
    if (rows.size() <= 1)
        rows = {set.recNo()};
    if (!AskYesNo(DeleteQuestion(int(rows.size()))))
        return DeleteOutcome::Declined;
    TZelvoriDB* db = set.connection();
    if (!db)
        return DeleteOutcome::Failed;
    // PostgreSQL enforces its foreign keys itself, so its refusal is read from the error after the
    // attempt.
    if (!db->dialect().isPostgres()) {
        for (int row : rows) {
            const QString related = ReferringTableWithRows(*db, set, row);
            if (!related.isEmpty()) {
                ShowError(RelatedRowsMessage(related));
                return DeleteOutcome::Failed;
            }
        }
    }
    // From the last row up, so that the record numbers still to go stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QString error;
    auto deleteRows = [&](QString* failure) {
        const DeletingFlag flag;
        for (int row : rows) {
            if (!set.setRecNo(row) || !set.remove()) {
                *failure = set.lastError();
                return false;
            }
        }
        // The removals reach the database only here, inside the unit of work, so any failure keeps
        // every row.
        return ApplyCachedUpdates(set, failure);
    };
    const bool ok = RunInUnitOfWork(*db, deleteRows, &error);
    if (ok)
        return DeleteOutcome::Deleted;
    // The rows taken out of memory before the failure are back in the database.
    set.refresh();
    // A foreign-key failure is shown as the related-rows message; any other error as it came.
    const QString related = ReferringTableInError(error);
    ShowError(related.isEmpty() ? error : RelatedRowsMessage(related));
    return DeleteOutcome::Failed;
}

} // namespace pos
