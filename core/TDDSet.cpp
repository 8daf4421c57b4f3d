/*
 * An in-memory dataset over one statement. open runs either the caller's commandText or one built
 * from the table, columns, filters, order and top, and it may read a keyed page at a time, with
 * fetchMore reading the next page. Each row keeps its current values, the values as read, and a
 * status. Edits move through the Browse, Edit and Insert states. post and remove write at once
 * inside a unit of work, while with cachedUpdates they only mark rows, and applyUpdates writes
 * them later. Writes are built on openedTable_ and keyed on the catalogue's primary key or on the
 * first field. Each write adds an audit row to LOG within the same unit, and caller-supplied
 * callbacks can refuse or follow each step.
 */
#include "core/TDDSet.h"

#include "core/AuditLog.h"
#include "core/Counters.h"
#include "core/LocalDates.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "core/ValueKinds.h"
#include "core/schema/Catalogue.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <optional>

namespace pos {

namespace {

// A value as text the way audit rows show it (and the log restore reads it back).
QString auditText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return LocalDateText(value.toDate());
    case QMetaType::QDateTime:
        return LocalDateTimeText(value.toDateTime());
    case QMetaType::Double:
        // Fifteen significant digits hide float noise: 0.1+0.2 prints "0.3", so such a value does
        // not count as a change.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

bool sameAsText(const QVariant& a, const QVariant& b) {
    // Values are compared by text, so an int 5 and a double 5.0 are the same (both print "5").
    return a.isNull() == b.isNull() && auditText(a) == auditText(b);
}

// KAYITNO is the first field's value, unless that is a secret itself (a query led by a card).
QString auditKey(const QString& firstField, const QVariant& value) {
    return IsSecretColumn(firstField) ? QString() : auditText(value);
}

const QString kChangedElsewhere =
    QStringLiteral("Kayıt başka bir terminalde değiştirilmiş veya silinmiş; listeyi yenileyiniz.");

} // namespace

TDDSet::TDDSet(QObject* parent) : QObject(parent) {}

TDDSet::TDDSet(TZelvoriDB* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

TDDSet::~TDDSet() = default;

TZelvoriDB* TDDSet::effectiveConnection() {
    // When no connection was given, the dataset binds to the module's main DB on first use and
    // keeps it; the result is null only when there is no module.
    if (!connection_ && TFSDM::instance())
        connection_ = &TFSDM::instance()->DB;
    return connection_;
}

QString TDDSet::TableNameFind() const {
    // eTableName is used first. Otherwise the first word after the first "FROM " is taken; for
    // example, "SELECT * FROM STOK S WHERE ..." gives STOK.
    if (!eTableName.isEmpty())
        return eTableName;
    const QString upper = commandText.toUpper();
    const int from = upper.indexOf(QLatin1String("FROM "));
    if (from < 0)
        return {};
    const QString rest = commandText.mid(from + 5).trimmed();
    const int blank = rest.indexOf(' ');
    return blank < 0 ? rest : rest.left(blank);
}

QString TDDSet::selectFromWhere() const {
    QString sql = eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    // Names of up to 30 characters are bracketed; longer text is used as it stands.
    const QString table = eTableName.size() <= 30 ? '[' + eTableName + ']' : eTableName;
    sql += eColumns.isEmpty() ? QStringLiteral(" * FROM ") + table : eColumns + " FROM " + table;
    QStringList parts;
    // Each non-blank part that is not switched off is wrapped and ANDed. eFilter "A=?" with
    // eFilterUser "B=?" gives " WHERE ( (A=?)  AND  (B=?) )".
    auto addPart = [&parts](const QString& part, bool skipped) {
        if (!skipped && !part.trimmed().isEmpty())
            parts << " (" + part + ") ";
    };
    addPart(eFilter, eFilterOptions & foNotUseFilter);
    addPart(eFilterUser, eFilterOptions & foNotUseUserFilter);
    addPart(eFilterSube, eFilterOptions & foNotUseSubeFilter);
    if (!parts.isEmpty())
        sql += " WHERE (" + parts.join(QStringLiteral(" AND ")) + ')';
    return sql;
}

int TDDSet::topRows() const {
    // eTop is read as an integer: "10" gives 10, and empty, non-numeric or negative text gives -1
    // (no limit). "0" limits the result to zero rows.
    bool ok = false;
    const int rows = eTop.toInt(&ok);
    return ok && rows >= 0 ? rows : -1;
}

QString TDDSet::buildCommandText() const {
    QString sql = selectFromWhere();
    if (!eOrder.isEmpty())
        sql += " ORDER BY " + eOrder + ' ';
    if (topRows() >= 0) {
        const SqlDialect dialect =
            connection_ ? connection_->dialect() : SqlDialect(Backend::SQLite);
        sql = dialect.limit(sql, topRows());
    }
    return sql;
}

QVariantList TDDSet::buildParameters() const {
    QVariantList values;
    // This must skip and order the parts exactly as selectFromWhere does, so that the values line
    // up with that statement's "?" marks.
    auto addPart = [&values](const QString& part, const QVariantList& params, bool skipped) {
        if (!skipped && !part.trimmed().isEmpty())
            values += params;
    };
    addPart(eFilter, eFilterParams, eFilterOptions & foNotUseFilter);
    addPart(eFilterUser, eFilterUserParams, eFilterOptions & foNotUseUserFilter);
    addPart(eFilterSube, eFilterSubeParams, eFilterOptions & foNotUseSubeFilter);
    return values;
}

QString TDDSet::pageOrder() const {
    // Paging needs a total order, so every primary key column missing from eOrder is appended.
    // eOrder "ADI DESC" with key KODU gives "ADI DESC,[KODU]". The result is empty, which means no
    // paging, without a table, with DISTINCT, or without a catalogue key.
    if (eTableName.isEmpty() || eDistinct)
        return {};
    QStringList order;
    for (const QString& term : eOrder.split(',', Qt::SkipEmptyParts))
        order << term.trimmed();
    const TableDef* table = Catalogue::instance().table(eTableName);
    if (!table || table->primaryKey.isEmpty())
        return {};
    QStringList ordered;
    for (const QString& term : order)
        ordered << term.section(' ', 0, 0).remove('[').remove(']').toUpper();
    for (const QString& key : table->primaryKey) {
        if (!ordered.contains(key.toUpper()))
            order << '[' + key + ']';
    }
    return order.join(',');
}

StatementResult TDDSet::readPage(int offset, int rows) {
    // Called only while paged_ is set, which requires a non-empty pageOrder.
    const QString sql = selectFromWhere() + " ORDER BY " + pageOrder();
    // OFFSET reads the same on both engines.
    return effectiveConnection()->exec(effectiveConnection()->dialect().limit(sql, rows) +
                                           QStringLiteral(" OFFSET ") + QString::number(offset),
                                       parameters);
}

int TDDSet::fetchMore() {
    // Returns the number of rows added: 0 when nothing more is pending, and -1 on failure. A
    // pending edit is posted first, and if that post fails nothing is read.
    if (!isActive() || !morePending_)
        return 0;
    if ((state_ == State::Edit || state_ == State::Insert) && !post())
        return -1;
    const int top = topRows();
    // With a top, the last page shrinks to what is left: ePageSize 50, top 120 and 100 rows read
    // give wanted 20.
    const int wanted = top >= 0 ? qMin(ePageSize, top - serverRows_) : ePageSize;
    // One row beyond the page tells whether another page follows.
    const StatementResult result = readPage(serverRows_, wanted + 1);
    if (!result.ok) {
        lastError_ = result.error;
        return -1;
    }
    const int count = qMin(wanted, int(result.rows.size()));
    // Another page is pending only if the extra row came back and the top is not reached. For
    // example, wanted 20 with 21 returned keeps 20, and 100+20 equals the top of 120, so nothing
    // more is pending.
    morePending_ = result.rows.size() > wanted && (top < 0 || serverRows_ + count < top);
    if (count == 0)
        return 0;
    const int first = recordCount();
    // The signals bracket the append with the first and last new row index.
    emit rowsAboutToBeAppended(first, first + count - 1);
    for (int i = 0; i < count; ++i)
        rows_.push_back(Row{result.rows[i], result.rows[i], RowStatus::Unchanged});
    serverRows_ += count;
    if (current_ < 0)
        setCurrent(0);
    emit rowsAppended();
    return count;
}

int TDDSet::countAll() {
    // Counts the query's rows without reading them.
    TZelvoriDB* db = effectiveConnection();
    if (!db)
        return -1;
    // A built statement is counted without its limit, and the top is applied to the count
    // afterwards.
    const bool built = commandText.trimmed().isEmpty() || commandText == buildCommandText();
    const QString inner = built ? selectFromWhere() : commandText;
    const QVariantList values =
        built && commandText.trimmed().isEmpty() ? buildParameters() : parameters;
    const StatementResult r = db->exec("SELECT COUNT(*) FROM (" + inner + ") AS COUNTED", values);
    if (!r.ok) {
        lastError_ = r.error;
        return -1;
    }
    const int count = r.value().toInt();
    // For example, 500 matching rows with a top of 100 give 100.
    return built && topRows() >= 0 ? qMin(count, topRows()) : count;
}

void TDDSet::loadFields(const StatementResult& result) {
    // Where openedTable_ is in the catalogue, a column is writable only if the catalogue defines
    // it, so joined or computed columns are never written. A table the catalogue does not know has
    // every column writable.
    fields_.clear();
    const TableDef* table = Catalogue::instance().table(openedTable_);
    for (int i = 0; i < result.columns.size(); ++i) {
        FieldInfo f;
        f.name = result.columns[i];
        f.type = result.types.value(i);
        const ColumnDef* def = table ? table->column(f.name) : nullptr;
        f.writable = !table || def != nullptr;
        if (def) {
            switch (def->type) {
            case ColumnType::Identity:
                // A generated column left null is omitted from the INSERT, and its value is read
                // back through RETURNING.
                f.generated = true;
                f.integer32 = true;
                f.numeric = true;
                break;
            case ColumnType::Integer:
                f.integer32 = true;
                f.numeric = true;
                break;
            case ColumnType::SmallInt:
            case ColumnType::BigInt:
            case ColumnType::Float:
                f.numeric = true;
                break;
            case ColumnType::Blob:
                f.blob = true;
                break;
            default:
                break;
            }
        } else {
            // Without a catalogue definition the kind is taken from the engine's metatype, and
            // booleans count as numbers.
            f.numeric = IsNumberType(f.type) || f.type.id() == QMetaType::Bool;
            f.integer32 = f.type.id() == QMetaType::Int;
            f.blob = f.type.id() == QMetaType::QByteArray;
        }
        fields_.push_back(f);
    }
}

bool TDDSet::open() {
    // Opening an active dataset does nothing.
    if (isActive())
        return true;
    lastError_.clear();
    TZelvoriDB* db = effectiveConnection();
    if (!db) {
        lastError_ = QStringLiteral("Bağlantı yok");
        return false;
    }
    const bool built = commandText.trimmed().isEmpty();
    if (built) {
        // The built text is stored so that refresh and countAll can recognise and rerun it.
        // parameters are replaced only when the parts have values, which keeps values the caller
        // set.
        commandText = buildCommandText();
        const QVariantList partValues = buildParameters();
        if (!partValues.isEmpty())
            parameters = partValues;
    }
    openedTable_ = TableNameFind();
    const int top = topRows();
    // Paging requires a page size, the built statement unchanged, a key order, and a top that does
    // not fit in one page: ePageSize 100 with a top of 50 reads everything at once.
    paged_ = ePageSize > 0 && commandText == buildCommandText() && !pageOrder().isEmpty() &&
             (top < 0 || top > ePageSize);
    const StatementResult result =
        paged_ ? readPage(0, ePageSize + 1) : db->exec(commandText, parameters);
    if (!result.ok) {
        lastError_ = result.error;
        return false;
    }
    loadFields(result);
    if (built) {
        // Only a built statement's field list is remembered, together with its shape, so openEmpty
        // can reuse it without a query.
        knownFields_ = fields_;
        knownFieldsShape_ = fieldsShape();
    }
    const int count = paged_ ? qMin(ePageSize, int(result.rows.size())) : int(result.rows.size());
    // With ePageSize 100 and 101 rows returned, 100 are kept and another page is pending.
    morePending_ = paged_ && result.rows.size() > ePageSize;
    serverRows_ = count;
    rows_.clear();
    rows_.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows_.push_back(Row{result.rows[i], result.rows[i], RowStatus::Unchanged});
    deleted_.clear();
    state_ = State::Browse;
    setCurrent(rows_.empty() ? -1 : 0);
    emit dataChanged();
    return true;
}

QString TDDSet::fieldsShape() {
    // Everything that decides a built field list (table, columns, connection address and backend)
    // is joined with a 0x1f separator into one key.
    const TZelvoriDB* db = effectiveConnection();
    return eTableName + '\x1f' + eColumns + '\x1f' + QString::number(quintptr(db)) + '\x1f' +
           QString::number(db ? int(db->dialect().backend()) : -1);
}

bool TDDSet::openEmpty() {
    if (isActive())
        return true;
    // This opens with no rows and no query only when an earlier built open's fields still fit the
    // current shape; otherwise it runs a normal open.
    if (!commandText.trimmed().isEmpty() || knownFields_.empty() ||
        knownFieldsShape_ != fieldsShape())
        return open();
    lastError_.clear();
    openedTable_ = TableNameFind();
    fields_ = knownFields_;
    commandText = buildCommandText(); // what a refresh runs
    const QVariantList partValues = buildParameters();
    if (!partValues.isEmpty())
        parameters = partValues;
    rows_.clear();
    deleted_.clear();
    state_ = State::Browse;
    setCurrent(-1);
    emit dataChanged();
    return true;
}

void TDDSet::close() {
    // Unposted edits and cached changes are dropped. Without eNotClrCT the next open builds its
    // statement again from the properties.
    rows_.clear();
    deleted_.clear();
    fields_.clear();
    state_ = State::Inactive;
    current_ = -1;
    eof_ = bof_ = true;
    paged_ = morePending_ = false;
    serverRows_ = 0;
    if (!eNotClrCT) {
        commandText.clear();
        parameters.clear();
    }
    emit dataChanged();
}

bool TDDSet::refresh() {
    // Text and values are saved because close may clear them. The old position is restored,
    // clamped to the new count; when none fits, the position open chose stays.
    const QString text = commandText;
    const QVariantList params = parameters;
    const int at = current_;
    close();
    commandText = text;
    parameters = params;
    if (!open())
        return false;
    setRecNo(qMin(at, recordCount() - 1));
    return true;
}

void TDDSet::setCurrent(int row) {
    current_ = row;
    // Both flags are set from emptiness alone; first, last, next and prior adjust them after
    // moving.
    eof_ = rows_.empty();
    bof_ = rows_.empty();
    emit currentChanged(row);
}

bool TDDSet::setRecNo(int row) {
    // Moving posts any pending edit or insert first, and stays put when that post fails.
    if (row < 0 || row >= recordCount())
        return false;
    if (state_ == State::Edit || state_ == State::Insert) {
        if (!post())
            return false;
    }
    setCurrent(row);
    return true;
}

void TDDSet::first() {
    if (!rows_.empty())
        setRecNo(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void TDDSet::last() {
    if (!rows_.empty())
        setRecNo(recordCount() - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void TDDSet::next() {
    // At the last row the dataset stays put and only eof_ is set.
    if (current_ + 1 < recordCount()) {
        setRecNo(current_ + 1);
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TDDSet::prior() {
    if (current_ > 0) {
        setRecNo(current_ - 1);
        eof_ = false;
    } else {
        bof_ = true;
    }
}

bool TDDSet::locate(const QString& name, const QVariant& value) {
    // The first row whose value matches as text is chosen; moving there may post a pending edit.
    const int column = fieldIndex(name);
    if (column < 0)
        return false;
    for (int row = 0; row < recordCount(); ++row) {
        if (rows_[size_t(row)].values[column].toString() == value.toString())
            return setRecNo(row);
    }
    return false;
}

int TDDSet::fieldIndex(const QString& name) const {
    // Case-insensitive; the first field with the name wins.
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QStringList TDDSet::fieldNames() const {
    QStringList names;
    for (const auto& f : fields_)
        names << f.name;
    return names;
}

DDField TDDSet::field(const QString& name) {
    // A missing field gives a DDField with index -1.
    return DDField(this, fieldIndex(name));
}

QVariant TDDSet::value(const QString& name) const {
    const int column = fieldIndex(name);
    if (column < 0 || current_ < 0)
        return {};
    return rows_[size_t(current_)].values[column];
}

QVariant TDDSet::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    return rows_[size_t(row)].values[column];
}

bool TDDSet::isNumericField(int index) const {
    return index >= 0 && index < fieldCount() && fields_[size_t(index)].numeric;
}

QMetaType TDDSet::fieldType(int index) const {
    return index >= 0 && index < fieldCount() ? fields_[size_t(index)].type : QMetaType();
}

bool TDDSet::setValue(const QString& name, const QVariant& value) {
    // A value outside Browse, Edit or Insert fails here, because an inactive dataset has no
    // current row.
    const int column = fieldIndex(name);
    if (column < 0 || current_ < 0) {
        lastError_ = QStringLiteral("Alan bulunamadı: ") + name;
        return false;
    }
    // Setting a value in Browse enters Edit on its own.
    if (state_ == State::Browse && !edit())
        return false;
    if (validateField) {
        QString refusal;
        // A refused value is not stored, and the refusal becomes lastError.
        if (!validateField(*this, fields_[size_t(column)].name, value, &refusal)) {
            lastError_ = refusal;
            return false;
        }
    }
    rows_[size_t(current_)].values[column] = value;
    if (onFieldChange)
        onFieldChange(*this, fields_[size_t(column)].name);
    emit dataChanged();
    return true;
}

bool TDDSet::checkKind(UpdateKind kind) {
    // Operations the dataset does not allow are abandoned without a message.
    return (eAllowedUpdateKinds & kind) != 0;
}

int TDDSet::assignCounter() {
    return DatasetCounter(*this);
}

bool TDDSet::append() {
    if (!isActive() || !checkKind(ukInsert))
        return false;
    // A pending edit or insert is posted before the new row is added.
    if ((state_ == State::Edit || state_ == State::Insert) && !post())
        return false;
    if (beforeInsert) {
        QString refusal;
        if (!beforeInsert(*this, &refusal)) {
            lastError_ = refusal;
            return false;
        }
    }
    Row row;
    // The new row holds a typed null for each field, its originals equal its values, and it goes
    // at the end.
    for (const auto& f : fields_)
        row.values << QVariant(f.type);
    row.original = row.values;
    row.status = RowStatus::Inserted;
    rows_.push_back(row);
    insertedAt_ = recordCount() - 1;
    state_ = State::Insert;
    setCurrent(insertedAt_);
    if (!fields_.empty()) {
        const FieldInfo& first = fields_.front();
        // A first field ending in "ID" that is a 32-bit integer and not generated gets a counter
        // number. A number of 0 or less undoes the append entirely.
        if (first.name.endsWith(QLatin1String("ID")) && first.integer32 && !first.generated) {
            const int key = assignCounter();
            if (key <= 0) {
                // No row without its own key number: the counter's failure was told.
                rows_.pop_back();
                insertedAt_ = -1;
                state_ = State::Browse;
                setCurrent(rows_.empty() ? -1 : recordCount() - 1);
                lastError_ = QStringLiteral("Yeni kayıt numarası alınamadı.");
                return false;
            }
            rows_.back().values[0] = key;
        }
    }
    const int sube = fieldIndex(QStringLiteral("SUBEID"));
    TZelvoriDB* db = effectiveConnection();
    // With eSubeZorunlu, SUBEID starts as the connection's own value when both exist.
    if (eSubeZorunlu && sube >= 0 && db && !db->eSUBEID.isEmpty())
        rows_.back().values[sube] = db->eSUBEID.toInt();
    if (onNewRecord)
        onNewRecord(*this);
    emit dataChanged();
    return true;
}

bool TDDSet::edit() {
    // Calling edit while already editing or inserting succeeds and keeps the earlier backup.
    if (state_ == State::Edit || state_ == State::Insert)
        return true;
    if (!isActive() || current_ < 0 || !checkKind(ukModify))
        return false;
    if (beforeEdit) {
        QString refusal;
        if (!beforeEdit(*this, &refusal)) {
            lastError_ = refusal;
            return false;
        }
    }
    // The whole row is copied so cancel can restore it.
    editBackup_ = rows_[size_t(current_)];
    state_ = State::Edit;
    return true;
}

void TDDSet::zeroNullNumbers() {
    Row& row = rows_[size_t(current_)];
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldInfo& f = fields_[i];
        // A null numeric field becomes 0 unless it is generated or its name contains "ID", so
        // key-like fields stay null.
        if (f.numeric && !f.generated && row.values[int(i)].isNull() &&
            !f.name.contains(QLatin1String("ID")))
            row.values[int(i)] = 0;
    }
}

bool TDDSet::post() {
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    lastError_.clear();
    if (!eNotSetNumFZero)
        zeroNullNumbers();
    const int sube = fieldIndex(QStringLiteral("SUBEID"));
    TZelvoriDB* db = effectiveConnection();
    // At post, SUBEID is filled only when it is still 0 or null.
    if (eSubeZorunlu && sube >= 0 && db && !db->eSUBEID.isEmpty() &&
        rows_[size_t(current_)].values[sube].toInt() == 0)
        rows_[size_t(current_)].values[sube] = db->eSUBEID.toInt();
    if (beforePost) {
        QString refusal;
        if (!beforePost(*this, &refusal)) {
            lastError_ = refusal;
            return false;
        }
    }
    Row& row = rows_[size_t(current_)];
    // An Unchanged row becomes Modified only when some value differs in text or nullness;
    // otherwise no statement runs. Inserted rows keep their status.
    if (row.status == RowStatus::Unchanged) {
        bool changed = false;
        for (int i = 0; i < row.values.size() && !changed; ++i)
            changed = !sameAsText(row.values[i], row.original[i]) ||
                      row.values[i].isNull() != row.original[i].isNull();
        if (changed)
            row.status = RowStatus::Modified;
    }
    const State was = state_;
    // With cachedUpdates the row only keeps its status until applyUpdates.
    if (!cachedUpdates && row.status != RowStatus::Unchanged) {
        UnitOfWork work(*db);
        // The write works on a copy, so a failure leaves the edited row and its originals as they
        // were; the copy receives any RETURNING value.
        Row applied = row;
        QString error;
        StatementCache cache;
        const bool appliedOk = work.started() && applyRow(applied, cache, &error);
        // The audit row is written in the same unit, before commit.
        if (appliedOk)
            writeAuditOnPost(applied, was == State::Edit);
        if (!appliedOk || !work.commit()) {
            lastError_ = error.isEmpty() ? work.error() : error;
            return false; // still in edit or insert state, nothing lost
        }
        // After commit the originals become the saved values, so later edits compare against what
        // the database now holds.
        applied.original = applied.values;
        applied.status = RowStatus::Unchanged;
        row = applied;
    }
    state_ = State::Browse;
    insertedAt_ = -1;
    if (afterPost)
        afterPost(*this);
    emit dataChanged();
    return true;
}

void TDDSet::cancel() {
    // Edit restores the backup, and Insert removes the appended row; in Browse only the signal is
    // sent.
    if (state_ == State::Edit) {
        rows_[size_t(current_)] = editBackup_;
    } else if (state_ == State::Insert && insertedAt_ >= 0) {
        rows_.erase(rows_.begin() + insertedAt_);
        setCurrent(rows_.empty() ? -1 : qMin(insertedAt_, recordCount() - 1));
    }
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
    insertedAt_ = -1;
    emit dataChanged();
}

bool TDDSet::remove() {
    if (!isActive() || current_ < 0 || !checkKind(ukDelete))
        return false;
    // An inserted row was never saved, so removing it is a cancel.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    // Edits are dropped first, so the delete matches the row's original key.
    if (state_ == State::Edit)
        cancel();
    lastError_.clear();
    // A copy is taken because the row is erased below.
    Row row = rows_[size_t(current_)];
    if (!cachedUpdates) {
        TZelvoriDB* db = effectiveConnection();
        UnitOfWork work(*db);
        QString error;
        StatementCache cache;
        // The delete and its audit row share one unit.
        const bool deletedOk = work.started() && applyDelete(row, cache, &error);
        if (deletedOk)
            writeAuditOnDelete(row);
        if (!deletedOk || !work.commit()) {
            lastError_ = error.isEmpty() ? work.error() : error;
            return false;
        }
        if (paged_ && serverRows_ > 0)
            --serverRows_; // the next page starts one row earlier now
    } else if (row.status != RowStatus::Inserted) {
        deleted_.push_back(row);
    }
    rows_.erase(rows_.begin() + current_);
    setCurrent(rows_.empty() ? -1 : qMin(current_, recordCount() - 1));
    if (afterDelete)
        afterDelete(*this);
    emit dataChanged();
    return true;
}

int TDDSet::pendingUpdates() const {
    // The pending count is the queued deletes plus every row that is not Unchanged.
    int count = int(deleted_.size());
    for (const Row& r : rows_)
        count += r.status != RowStatus::Unchanged ? 1 : 0;
    return count;
}

void TDDSet::cancelUpdates() {
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    std::vector<Row> kept;
    // Inserted rows are dropped, modified rows get their originals back, and deleted rows return
    // at the end, not at their old places.
    for (Row& r : rows_) {
        if (r.status == RowStatus::Inserted)
            continue;
        r.values = r.original;
        r.status = RowStatus::Unchanged;
        kept.push_back(r);
    }
    for (Row& r : deleted_) {
        r.values = r.original;
        kept.push_back(r);
    }
    rows_ = std::move(kept);
    deleted_.clear();
    setCurrent(rows_.empty() ? -1 : 0);
    emit dataChanged();
}

QStringList TDDSet::keyColumns() const {
    // The catalogue key is used when all its columns are fields; otherwise the first field alone
    // serves as the key, and there is no key when there are no fields.
    const TableDef* table = Catalogue::instance().table(openedTable_);
    QStringList keys;
    if (table && !table->primaryKey.isEmpty()) {
        for (const QString& k : table->primaryKey) {
            if (fieldIndex(k) >= 0)
                keys << k;
        }
        if (keys.size() == table->primaryKey.size())
            return keys;
        keys.clear();
    }
    if (!fields_.empty())
        keys << fields_.front().name;
    return keys;
}

bool TDDSet::applyUpdates() {
    if (!applyStaged(false))
        return false;
    confirmStaged();
    return true;
}

bool TDDSet::applyUpdatesStaged() {
    // This joins the caller's open unit. rows_ stays as it was until confirmStaged, which the
    // caller runs once its own unit has committed, or until discardStaged.
    return applyStaged(true);
}

bool TDDSet::applyStaged(bool joinCallersWork) {
    // An earlier staging that was never confirmed is thrown away.
    discardStaged();
    if ((state_ == State::Edit || state_ == State::Insert) && !post())
        return false;
    lastError_.clear();
    TZelvoriDB* db = effectiveConnection();
    // Work on copies: when anything fails, the cache keeps every change as it was.
    std::vector<Row> rows = rows_;
    if (pendingUpdates() > 0) {
        QString error;
        // Inside the caller's unit a savepoint of our own would cost two statements and buy
        // nothing: the caller drops the whole unit when this fails.
        const bool joined = joinCallersWork && db->transactionDepth() > 0;
        std::optional<UnitOfWork> own;
        if (!joined)
            own.emplace(*db);
        // Joining a unit that has already failed writes nothing.
        bool ok = joined ? !db->workFailed() : own->started();
        StatementCache cache;
        // Deletes run before the inserts and updates, in queue order.
        for (const Row& r : deleted_) {
            if (!ok)
                break;
            ok = applyDelete(r, cache, &error);
        }
        for (Row& r : rows) {
            if (!ok)
                break;
            if (r.status != RowStatus::Unchanged)
                ok = applyRow(r, cache, &error);
        }
        if (ok) {
            // Audit rows belong to the same unit of work as the changes they describe.
            for (const Row& r : deleted_)
                writeAuditOnDelete(r);
            for (const Row& r : rows) {
                if (r.status != RowStatus::Unchanged)
                    writeAuditOnPost(r, r.status == RowStatus::Modified);
            }
        }
        if (joined && !ok) {
            lastError_ = error.isEmpty() ? db->workError() : error;
            // The caller's unit is marked failed so that its commit keeps nothing; nothing is
            // staged.
            db->failCurrentWork(lastError_);
            return false;
        }
        if (!joined && (!ok || !own->commit())) {
            lastError_ = error.isEmpty() ? own->error() : error;
            return false;
        }
    }
    // When nothing was pending, the copy is staged unchanged.
    for (Row& r : rows) {
        r.original = r.values;
        r.status = RowStatus::Unchanged;
    }
    stagedRows_ = std::move(rows);
    staged_ = true;
    return true;
}

void TDDSet::confirmStaged() {
    if (!staged_)
        return;
    // The staged copies carry the new originals and any generated keys.
    rows_ = std::move(stagedRows_);
    stagedRows_.clear();
    if (paged_)
        serverRows_ = qMax(0, serverRows_ - int(deleted_.size()));
    deleted_.clear();
    staged_ = false;
    emit dataChanged();
}

void TDDSet::discardStaged() {
    stagedRows_.clear();
    staged_ = false;
}

StatementResult TDDSet::runCached(StatementCache& cache, const QString& sql,
                                  const QVariantList& values) {
    auto it = cache.find(sql);
    if (it == cache.end())
        it = cache.insert(sql, effectiveConnection()->prepare(sql));
    return it->exec(values);
}

const QString& TDDSet::quotedName(size_t field, const SqlDialect& dialect) {
    // The quoted form is kept in the FieldInfo until the fields are loaded again.
    FieldInfo& f = fields_[field];
    if (f.quoted.isEmpty())
        f.quoted = dialect.ident(f.name);
    return f.quoted;
}

bool TDDSet::applyRow(Row& row, StatementCache& cache, QString* error) {
    TZelvoriDB* db = effectiveConnection();
    const SqlDialect& d = db->dialect();
    const QString table = openedTable_;
    // Nothing is written unless the table name is a plain identifier.
    if (!IsPlainIdentifier(table)) {
        *error = QStringLiteral("Bu liste değiştirilemez: tablo adı bulunamadı");
        return false;
    }
    auto writable = [&](size_t i) { return fields_[i].writable; };
    // Brackets are removed and then added once, so "[STOK]" and "STOK" give the same text before
    // the dialect prepares it.
    const QString quotedTable = d.prepare('[' + QString(table).remove('[').remove(']') + ']');
    if (row.status == RowStatus::Inserted) {
        QStringList columns, marks;
        QVariantList values;
        int generated = -1;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (!writable(i))
                continue;
            // A generated field is omitted only while null. If there are several, only the last
            // one is returned.
            if (fields_[i].generated && row.values[int(i)].isNull()) {
                generated = int(i);
                continue;
            }
            columns << quotedName(i, d);
            marks << QStringLiteral("?");
            values << row.values[int(i)];
        }
        QString sql = "INSERT INTO " + quotedTable + " (" + columns.join(',') + ") VALUES (" +
                      marks.join(',') + ')';
        if (generated >= 0)
            sql += " RETURNING " + quotedName(size_t(generated), d);
        const StatementResult r = runCached(cache, sql, values);
        if (!r.ok) {
            *error = r.error;
            return false;
        }
        if (generated >= 0 && r.hasRows())
            row.values[generated] = r.value();
        return true;
    }
    // Modified: only the changed columns, matched on the key and their original values, so a
    // change made meanwhile on another terminal is never overwritten.
    QStringList sets, where;
    QVariantList values, whereValues;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const int c = int(i);
        // Only columns whose text form changed go into SET.
        if (!writable(i) || sameAsText(row.values[c], row.original[c]))
            continue;
        sets << quotedName(i, d) + "=?";
        values << row.values[c];
        // With keyOnlyUpdates only the key is matched, so a change made elsewhere to the same row
        // is overwritten.
        if (keyOnlyUpdates)
            continue;
        where << d.nullSafeEquals(quotedName(i, d), QStringLiteral("?"));
        whereValues << row.original[c];
    }
    if (sets.isEmpty())
        return true;
    // Keys are never NULL: a plain comparison lets the engine use the key's index.
    for (const QString& key : keyColumns()) {
        where.prepend(d.ident(key) + "=?");
        whereValues.prepend(row.original[fieldIndex(key)]);
    }
    const StatementResult r = runCached(cache,
                                        "UPDATE " + quotedTable + " SET " + sets.join(',') +
                                            " WHERE " + where.join(QStringLiteral(" AND ")),
                                        values + whereValues);
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    // Zero rows means the row or one of its matched values changed or vanished meanwhile.
    if (r.rowsAffected == 0) {
        *error = kChangedElsewhere;
        return false;
    }
    return true;
}

bool TDDSet::applyDelete(const Row& row, StatementCache& cache, QString* error) {
    TZelvoriDB* db = effectiveConnection();
    const SqlDialect& d = db->dialect();
    if (!IsPlainIdentifier(openedTable_)) {
        *error = QStringLiteral("Bu liste değiştirilemez: tablo adı bulunamadı");
        return false;
    }
    QStringList where;
    QVariantList values;
    // A delete matches on the key's original values only.
    for (const QString& key : keyColumns()) {
        where << d.ident(key) + "=?";
        values << row.original[fieldIndex(key)];
    }
    const QString table = d.prepare('[' + QString(openedTable_).remove('[').remove(']') + ']');
    const StatementResult r = runCached(
        cache, "DELETE FROM " + table + " WHERE " + where.join(QStringLiteral(" AND ")), values);
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.rowsAffected == 0) {
        *error = kChangedElsewhere;
        return false;
    }
    return true;
}

void TDDSet::writeAuditOnPost(const Row& row, bool editing) {
    TZelvoriDB* db = effectiveConnection();
    // A unit that already failed keeps nothing, its audit rows neither.
    if (!db || db->eUserCode.isEmpty() || db->workFailed())
        return;
    QString content;
    QString change = QStringLiteral("BP : ");
    bool anyChange = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldInfo& f = fields_[i];
        if (f.blob)
            continue;
        const QVariant& now = row.values[int(i)];
        const QVariant& was = row.original[int(i)];
        // On insert every value is printed plainly. Secret fields still count toward anyChange but
        // are never printed.
        const bool changed = editing && !sameAsText(now, was);
        anyChange = anyChange || changed;
        if (IsSecretColumn(f.name))
            continue; // passwords never reach the log
        QString line = f.name.leftJustified(12, ' ') + ':';
        if (changed) {
            line += ' ' + auditText(was) + QStringLiteral("\t-->");
            change += f.name + ':' + auditText(was) + "->" + auditText(now) + " / ";
        }
        line += ' ' + auditText(now);
        // A line of 1000 or more characters is left out entirely.
        if (line.size() < 1000)
            content += line + '\r';
    }
    // An edit with no visible change writes no row.
    if (editing && !anyChange)
        return;
    content.replace('\'', ' ');
    change.replace('\'', ' ');
    const QString key = auditKey(fields_.front().name, row.values.value(0));
    // The fields are cut to 15, 15, 25 and 100 characters; the content is passed whole.
    const StatementResult r = InsertLogRow(
        *db, {db->eUserCode.left(15), editing ? QStringLiteral("YENILE") : QStringLiteral("EKLE"),
              openedTable_.left(15), key.left(25), change.left(100), content});
    if (!r.ok)
        ShowPlainMessage(QStringLiteral("Log Kaydedilemedi; ") + r.error);
}

void TDDSet::writeAuditOnDelete(const Row& row) {
    TZelvoriDB* db = effectiveConnection();
    // A unit that already failed keeps nothing, its audit rows neither.
    if (!db || db->eUserCode.isEmpty() || db->workFailed())
        return;
    QString content;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldInfo& f = fields_[i];
        if (f.blob || IsSecretColumn(f.name))
            continue;
        // Deletes print the values as read, not as edited.
        const QString line = f.name.leftJustified(12, ' ') + ": " + auditText(row.original[int(i)]);
        if (line.size() < 1000)
            content += line + '\r';
    }
    content.replace('\'', ' ');
    const QString key = auditKey(fields_.front().name, row.original.value(0));
    // On delete the table and key are passed without length cuts.
    const StatementResult r = InsertLogRow(*db, {db->eUserCode.left(15), QStringLiteral("SIL"),
                                                 openedTable_, key, QStringLiteral("BD"), content});
    if (!r.ok)
        ShowPlainMessage(QStringLiteral("Log Kaydedilemedi; ") + r.error);
}

bool ApplyCachedUpdates(TDDSet& set, QString* error) {
    // Without cachedUpdates there is nothing to apply, so the result is true; the error is written
    // only on failure.
    if (!set.cachedUpdates || set.applyUpdates())
        return true;
    *error = set.lastError();
    return false;
}

} // namespace pos
