#pragma once

#include "core/TZelvoriDB.h"

#include "core/DDField.h"
#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace pos {

class TDDSet;

// The system's dataset: all rows of a table or query in memory, browse, edit and insert states,
// the events the screens hook, automatic key numbers, zeroed NULL numbers, audit rows, and
// changes applied at once or cached and applied by one call.
class TDDSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum FilterOption { foNotUseFilter = 1, foNotUseUserFilter = 2, foNotUseSubeFilter = 4 };
    enum UpdateKind { ukModify = 1, ukInsert = 2, ukDelete = 4 };

    explicit TDDSet(QObject* parent = nullptr);
    explicit TDDSet(TZelvoriDB* connection, QObject* parent = nullptr);
    ~TDDSet() override;

    // What the SELECT is built from when the command text is empty.
    QString eTableName;
    int eFilterOptions = 0;
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    int eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;

    // Values bound to the "?" placeholders of eFilter, eFilterUser and eFilterSube; when the
    // statement is built from the parts above, these become its parameters, in that order.
    QVariantList eFilterParams;
    QVariantList eFilterUserParams;
    QVariantList eFilterSubeParams;
    // Rows read at a time (0: all at once). Paging applies to the statement built from the
    // parts above when its order is known (eOrder or the table's key, which is appended to
    // keep pages apart): open() reads the first page, fetchMore() the next, each one
    // finished query.
    int ePageSize = 0;

    // Command text and the values bound to its "?" placeholders.
    QString commandText;
    QVariantList parameters;
    // Cached updates: posts and deletes wait for applyUpdates().
    bool cachedUpdates = false;
    // Updates find their row by its key alone, so the last writer wins (instead of refusing a
    // row another terminal changed meanwhile).
    bool keyOnlyUpdates = false;

    TZelvoriDB* connection() const { return connection_; }
    void setConnection(TZelvoriDB* db) { connection_ = db; }

    QString TableNameFind() const;
    QString buildCommandText() const;
    QVariantList buildParameters() const;

    // Opening: false with lastError() set when the statement failed.
    bool open();
    // Opens with no rows, for a filter the caller knows matches none (a bill just numbered):
    // without a statement when an earlier opening of the same table and columns on this
    // connection left the fields; otherwise as open().
    bool openEmpty();
    void close();
    bool refresh(); // reopen with the same command text
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    const QString& lastError() const { return lastError_; }

    // Paging: more rows wait on the server; fetchMore() reads the next page and returns the
    // number of rows added (-1 on failure, lastError() says why). Rows deleted here move the
    // next page back; rows added here may show again when a later page holds them.
    bool canFetchMore() const { return morePending_; }
    int fetchMore();
    // All rows the statement selects (its row limit kept), by one COUNT(*); -1 on failure.
    int countAll();

    // Navigation.
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int recNo() const { return current_; } // 0-based, -1 when empty
    bool setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Moves to the first row whose field equals the value (text compare); false when none.
    bool locate(const QString& field, const QVariant& value);

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;
    QStringList fieldNames() const;
    DDField field(const QString& name);
    DDField field(int index) { return DDField(this, index); }
    QVariant value(const QString& name) const;
    QVariant valueAt(int row, int column) const;
    // False (lastError() says why) when the value was refused by validateField or by edit().
    bool setValue(const QString& name, const QVariant& value);
    bool isNumericField(int index) const;
    // The type the engine reported for the field (invalid when unknown).
    QMetaType fieldType(int index) const;

    // Changes. Each returns false (lastError() says why) when refused or failed.
    bool append();
    bool insert() { return append(); }
    bool edit();
    bool post();
    void cancel();
    bool remove();
    bool applyUpdates();
    // Applying as part of the caller's unit of work: the statements join its transaction (no
    // savepoint of their own; a failure fails the caller's unit), and the cache marks its rows
    // applied only at confirmStaged(), once the caller committed; discardStaged() keeps every
    // change cached. Without an open unit it runs in one of its own.
    bool applyUpdatesStaged();
    void confirmStaged();
    void discardStaged();
    void cancelUpdates();
    int pendingUpdates() const;

    // Events, as the screens hook them.
    std::function<void(TDDSet&)> onNewRecord;
    // Each may refuse (false, with the reason in error).
    std::function<bool(TDDSet&, QString* error)> beforeInsert;
    std::function<bool(TDDSet&, QString* error)> beforeEdit;
    std::function<bool(TDDSet&, const QString& field, const QVariant& value, QString* error)>
        validateField;
    std::function<bool(TDDSet&, QString* error)> beforePost; // false refuses the post
    std::function<void(TDDSet&)> afterPost;
    std::function<void(TDDSet&)> afterDelete;
    std::function<void(TDDSet&, const QString& field)> onFieldChange;

signals:
    void dataChanged(); // rows or their values changed
    void currentChanged(int row);
    // Around rows a page adds at the end (rows first..last).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();

private:
    friend class DDField;
    friend class TDDSetModel;
    struct FieldInfo {
        QString name;
        QMetaType type;
        bool numeric = false;
        bool integer32 = false;
        bool blob = false;
        bool generated = false; // filled by the database (identity)
        bool writable = true;   // a column of the table (not computed by the query)
        QString quoted;         // the name as the connection's dialect quotes it, once known
    };
    enum class RowStatus { Unchanged, Modified, Inserted };
    struct Row {
        QVariantList values;
        QVariantList original; // as read or last applied
        RowStatus status = RowStatus::Unchanged;
    };

    TZelvoriDB* effectiveConnection();
    // "SELECT <columns> FROM <table> WHERE <parts>" without order and row limit.
    QString selectFromWhere() const;
    int topRows() const; // eTop as a number, -1 when none
    // The order that keeps pages apart (eOrder plus the key); empty when none is known.
    QString pageOrder() const;
    StatementResult readPage(int offset, int rows);
    void loadFields(const StatementResult& result);
    void setCurrent(int row);
    bool checkKind(UpdateKind kind);
    void zeroNullNumbers();
    // Statements of one apply call, prepared once per table and column set.
    using StatementCache = QHash<QString, PreparedStatement>;
    StatementResult runCached(StatementCache& cache, const QString& sql,
                              const QVariantList& values);
    bool applyStaged(bool joinCallersWork);
    bool applyRow(Row& row, StatementCache& cache, QString* error);
    // The field's name quoted for SQL, computed once per opening.
    const QString& quotedName(size_t field, const SqlDialect& dialect);
    bool applyDelete(const Row& row, StatementCache& cache, QString* error);
    QStringList keyColumns() const;
    void writeAuditOnPost(const Row& row, bool editing);
    void writeAuditOnDelete(const Row& row);
    int assignCounter();

    TZelvoriDB* connection_ = nullptr;
    State state_ = State::Inactive;
    QString lastError_;
    QString openedTable_;
    // The fields of the last opening built from eTableName and eColumns, and what they were
    // built from (kept across close(), for openEmpty()).
    std::vector<FieldInfo> knownFields_;
    QString knownFieldsShape_;
    QString fieldsShape();
    std::vector<FieldInfo> fields_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    Row editBackup_;
    int insertedAt_ = -1;
    bool staged_ = false;
    // Paging: the statement read in pages, rows read from the server, more rows waiting.
    bool paged_ = false;
    int serverRows_ = 0;
    bool morePending_ = false;
    std::vector<Row> stagedRows_;
};

// Applies a cached set's changes (a set without cached updates has none waiting); false with
// the set's error.
bool ApplyCachedUpdates(TDDSet& set, QString* error);

} // namespace pos
