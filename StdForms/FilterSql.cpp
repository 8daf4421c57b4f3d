/*
 * Translates a FilterTree, or a single FilterCriterion, into SQL condition text with "?"
 * placeholders and the values to bind, checked against the list's field descriptions. Translator
 * walks the tree recursively, wraps each non-empty part in parentheses and joins the parts with
 * AND or OR. Each criterion's field is validated and then sent, by its kind, to a builder that
 * parses the typed value and emits a comparison. Lookup fields become an IN subquery. The first
 * failure stores a message through error_ and stops the walk, and the public functions then clear
 * the partial output.
 */
#include "StdForms/FilterSql.h"

#include "core/Formatting.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"

#include <QTime>
#include <cmath>

namespace pos {

namespace {

// Floats are stored as 8-byte values: "=" finds them within half a thousandth.
constexpr double kFloatTolerance = 0.0005;

// Every caller passes a name that IsPlainIdentifier accepted first.
QString column(const QString& name) {
    return '[' + name + ']';
}

// Like and NotLike map to "=" and "<>" for kinds without a LIKE form. The range operators give
// empty text, but compare routes them to BETWEEN before this is reached.
QString operatorText(FilterOperator op) {
    switch (op) {
    case FilterOperator::Equal:
    case FilterOperator::Like:
        return QStringLiteral("=");
    case FilterOperator::NotEqual:
    case FilterOperator::NotLike:
        return QStringLiteral("<>");
    case FilterOperator::Less:
        return QStringLiteral("<");
    case FilterOperator::LessOrEqual:
        return QStringLiteral("<=");
    case FilterOperator::Greater:
        return QStringLiteral(">");
    case FilterOperator::GreaterOrEqual:
        return QStringLiteral(">=");
    case FilterOperator::Between:
    case FilterOperator::NotBetween:
        break;
    }
    return {};
}

bool isRange(FilterOperator op) {
    return op == FilterOperator::Between || op == FilterOperator::NotBetween;
}

bool isNegated(FilterOperator op) {
    return op == FilterOperator::NotEqual || op == FilterOperator::NotLike ||
           op == FilterOperator::NotBetween;
}

// An empty cell of a typed column counts as no value.
bool isBlank(const QVariant& value) {
    // An all-space string is blank too; onField applies this only to non-text kinds, so " " in a
    // number column is the NULL test.
    return value.isNull() || !value.isValid() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

QString refusal(const QString& field, const QString& what, const QVariant& value) {
    return field + QStringLiteral(" alanı için ") + what + QStringLiteral(": ") + value.toString();
}

// The pattern of a text criterion. Rule: the value is a prefix, so one "%" is always added at
// its end; a "%" the user typed last is that same wildcard, every other "%" and "_" is a
// literal character (escaped with "\" for LIKE ... ESCAPE '\'). "abc" and "abc%" search alike,
// "50%_off" finds the text "50%_off..." literally.
QString prefixPattern(const QString& typed) {
    QString value = typed;
    // Only one trailing "%" is dropped, so "abc%%" keeps one literal percent sign and gives
    // "abc\%%".
    if (value.endsWith('%'))
        value.chop(1);
    QString pattern;
    pattern.reserve(value.size() + 2);
    for (const QChar c : value) {
        // The backslash is escaped as well, because it is the ESCAPE character.
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

bool toInteger(const QVariant& value, qlonglong* out) {
    // A floating value must be whole: 3.0 gives 3, while 3.5, NaN or infinity is refused.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d))
            return false;
        *out = qlonglong(d);
        return true;
    }
    bool ok = false;
    *out = value.toString().trimmed().toLongLong(&ok);
    return ok;
}

bool toFloat(const QVariant& value, double* out) {
    // Text goes through ParseAmount, the same reader the clipboard import uses.
    if (value.typeId() == QMetaType::QString)
        return ParseAmount(value.toString(), out);
    bool ok = false;
    *out = value.toDouble(&ok);
    // Other types, such as an int 5, use QVariant's own conversion; non-finite results are
    // refused.
    return ok && std::isfinite(*out);
}

bool toBoolean(const QVariant& value, bool* out) {
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool();
        return true;
    }
    // Matched after trimming and lowercasing, so " Evet " is true; text in neither list is
    // refused.
    const QString t = value.toString().trimmed().toLower();
    static const QStringList yes{"true", "1", "-1", "evet", "e", "yes", "doğru"};
    static const QStringList no{"false", "0", "hayır", "h", "no", "yanlış"};
    if (yes.contains(t))
        *out = true;
    else if (no.contains(t))
        *out = false;
    else
        return false;
    return true;
}

// A date, and whether the value named a whole day (no time of day).
bool toDateTime(const QVariant& value, QDateTime* out, bool* wholeDay) {
    // A QDateTime counts as a whole day exactly when its time is 00:00.
    if (value.typeId() == QMetaType::QDateTime) {
        *out = value.toDateTime();
        *wholeDay = out->time() == QTime(0, 0);
        return out->isValid();
    }
    const QString text = value.toString().trimmed();
    // Only text longer than a bare "dd.MM.yyyy" is tried with a time of day. The formats are tried
    // in order, and the first valid parse wins.
    if (value.typeId() == QMetaType::QString && text.size() > 10) {
        for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss",
                                   "yyyy-MM-dd HH:mm"}) {
            const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
            if (parsed.isValid()) {
                *out = parsed;
                *wholeDay = parsed.time() == QTime(0, 0);
                return true;
            }
        }
    }
    // Everything else is a bare day at its start, read by ParseFilterDate; an invalid day gives
    // false.
    const QDate date = ParseFilterDate(value);
    *out = date.startOfDay();
    *wholeDay = true;
    return date.isValid();
}

bool toTime(const QVariant& value, QString* out) {
    QTime time;
    if (value.typeId() == QMetaType::QTime)
        time = value.toTime();
    else if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime().time();
    else
        time = QTime::fromString(value.toString().trimmed().left(5), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return false;
    *out = time.toString(QStringLiteral("HH:mm"));
    return true;
}

class Translator {
public:
    Translator(const ListFields& fields, const SqlDialect& dialect, QString* error)
        : fields_(fields), dialect_(dialect), error_(error) {}

    // list recurses into nested lists; criterion handles a single leaf.
    bool list(const FilterTree& tree, SqlCondition* out);
    bool criterion(const FilterCriterion& c, SqlCondition* out);

private:
    // ref is the SQL expression being tested: the bracketed column, or a lookup's result column.
    bool onField(const ListField& field, const QString& ref, const FilterCriterion& c,
                 SqlCondition* out);
    bool text(const QString& ref, const FilterCriterion& c, SqlCondition* out);
    bool integer(const ListField& field, const QString& ref, const FilterCriterion& c,
                 SqlCondition* out);
    bool floating(const ListField& field, const QString& ref, const FilterCriterion& c,
                  SqlCondition* out);
    bool date(const ListField& field, const QString& ref, const FilterCriterion& c,
              SqlCondition* out);
    bool dateTime(const ListField& field, const QString& ref, const FilterCriterion& c,
                  SqlCondition* out);
    bool timeOfDay(const ListField& field, const QString& ref, const FilterCriterion& c,
                   SqlCondition* out);
    bool boolean(const ListField& field, const QString& ref, const FilterCriterion& c,
                 SqlCondition* out);
    bool lookup(const ListField& field, const FilterCriterion& c, SqlCondition* out);
    // "ref op ?" or "ref [NOT] BETWEEN ? AND ?" with the two values given.
    static void compare(const QString& ref, FilterOperator op, const QVariant& first,
                        const QVariant& second, SqlCondition* out);
    // The time of day of a date-time column as text "HH:MM".
    QString timeText(const QString& ref) const {
        // Postgres uses to_char and the other dialect uses strftime. Both yield two-digit hour and
        // minute, comparable with toTime's "HH:mm" text.
        return dialect_.isPostgres() ? "to_char(" + ref + ", 'HH24:MI')"
                                     : "strftime('%H:%M', " + ref + ')';
    }
    bool fail(const QString& message) {
        *error_ = message;
        return false;
    }

    // Held by reference, so a Translator must not outlive the fields and dialect passed to it.
    const ListFields& fields_;
    const SqlDialect& dialect_;
    QString* error_;
};

bool Translator::list(const FilterTree& tree, SqlCondition* out) {
    QStringList parts;
    for (const FilterTree::Item& item : tree.items()) {
        SqlCondition part;
        if (item.isList) {
            // The nested tree's values are appended in the same order as its placeholders.
            if (!list(item.list.front(), &part))
                return false;
        } else if (!criterion(item.criterion, &part)) {
            return false;
        }
        // An empty part adds nothing and leaves no "()". Examples are a 00:00 time, or ">" on no
        // value.
        if (part.isEmpty())
            continue;
        parts << '(' + part.text.trimmed() + ')';
        // Values are appended in the same order as the parts' text, which keeps placeholders and
        // bound values aligned.
        out->values += part.values;
    }
    // A list whose parts are all empty leaves out untouched, and the parent then skips it.
    if (parts.isEmpty())
        return true;
    // For example, parts (a) and (b) under NotOr give NOT ((a) OR (b)).
    const bool any = tree.join() == FilterJoin::Or || tree.join() == FilterJoin::NotOr;
    out->text = parts.join(any ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    // Every list may be negated, not only the outermost one.
    if (tree.join() == FilterJoin::NotAnd || tree.join() == FilterJoin::NotOr)
        out->text = "NOT (" + out->text + ')';
    return true;
}

bool Translator::criterion(const FilterCriterion& c, SqlCondition* out) {
    const ListField* field = fields_.find(c.field);
    if (!field)
        return fail(QStringLiteral("Listede böyle bir alan yok: ") + c.field);
    // Calculated and Other fields are refused before the name check.
    if (field->calculated || field->kind == ListFieldKind::Other)
        return fail(field->name + QStringLiteral(" alanına göre filtrelenemez"));
    if (!IsPlainIdentifier(field->name))
        return fail(QStringLiteral("Alan adı geçersiz: ") + field->name);
    // Lookup fields test the looked-up table, not a column of the list, so they skip the bracketed
    // ref.
    if (field->kind == ListFieldKind::Lookup)
        return lookup(*field, c, out);
    return onField(*field, column(field->name), c, out);
}

bool Translator::onField(const ListField& field, const QString& ref, const FilterCriterion& c,
                         SqlCondition* out) {
    const bool textual = field.kind == ListFieldKind::Text;
    // Text keeps an empty string as a real value: it becomes the pattern "%", which matches any
    // non-null text. Other kinds treat blank text as no value.
    const bool noValue = textual ? (c.value.isNull() || !c.value.isValid()) : isBlank(c.value);
    if (noValue) {
        // Only "=" and "<>" mean something on a missing value: the NULL tests.
        if (c.op == FilterOperator::Equal)
            out->text = ref + QStringLiteral(" IS NULL");
        else if (c.op == FilterOperator::NotEqual)
            out->text = ref + QStringLiteral(" IS NOT NULL");
        // Any other operator on a missing value gives no condition at all, not an error.
        return true;
    }
    // A range needs an upper end by the same rule. For example, Between with an empty upTo on a
    // number column fails, and the message shows the lower value.
    if (isRange(c.op) && (textual ? !c.upTo.isValid() || c.upTo.isNull() : isBlank(c.upTo)))
        return fail(refusal(field.name, QStringLiteral("aralığın sonu eksik"), c.value));
    switch (field.kind) {
    case ListFieldKind::Text:
        return text(ref, c, out);
    case ListFieldKind::Integer:
        return integer(field, ref, c, out);
    case ListFieldKind::Float:
        return floating(field, ref, c, out);
    case ListFieldKind::Date:
        return date(field, ref, c, out);
    case ListFieldKind::DateTime:
        return dateTime(field, ref, c, out);
    case ListFieldKind::Time:
        return timeOfDay(field, ref, c, out);
    case ListFieldKind::Boolean:
        return boolean(field, ref, c, out);
    case ListFieldKind::Lookup:
    case ListFieldKind::Other:
        break;
    }
    // Reached for a lookup whose resultKind is Lookup or Other, since criterion already refuses
    // those kinds directly.
    return fail(field.name + QStringLiteral(" alanına göre filtrelenemez"));
}

void Translator::compare(const QString& ref, FilterOperator op, const QVariant& first,
                         const QVariant& second, SqlCondition* out) {
    // For ranges both values are bound, lower first; for other operators second is not used.
    if (isRange(op)) {
        out->text = ref +
                    (op == FilterOperator::NotBetween ? QStringLiteral(" NOT BETWEEN ")
                                                      : QStringLiteral(" BETWEEN ")) +
                    QStringLiteral("? AND ?");
        out->values << first << second;
    } else {
        out->text = ref + ' ' + operatorText(op) + QStringLiteral(" ?");
        out->values << first;
    }
}

bool Translator::text(const QString& ref, const FilterCriterion& c, SqlCondition* out) {
    switch (c.op) {
    case FilterOperator::Equal:
    case FilterOperator::Like:
    case FilterOperator::NotLike: {
        // A typed search: Turkish letters match whatever their case.
        out->text = dialect_.trFold(ref) + QStringLiteral(" LIKE ") +
                    dialect_.trFold(QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
        if (c.op == FilterOperator::NotLike)
            out->text = "NOT (" + out->text + ')';
        out->values << prefixPattern(c.value.toString());
        return true;
    }
    default:
        // "<>", the orderings and ranges compare the whole text as typed.
        compare(ref, c.op, c.value.toString(), c.upTo.toString(), out);
        return true;
    }
}

bool Translator::integer(const ListField& field, const QString& ref, const FilterCriterion& c,
                         SqlCondition* out) {
    // second stays 0 unless the operator is a range, and compare does not bind it then.
    qlonglong first = 0;
    qlonglong second = 0;
    if (!toInteger(c.value, &first))
        return fail(refusal(field.name, QStringLiteral("tam sayı giriniz"), c.value));
    if (isRange(c.op) && !toInteger(c.upTo, &second))
        return fail(refusal(field.name, QStringLiteral("tam sayı giriniz"), c.upTo));
    compare(ref, c.op, first, second, out);
    return true;
}

bool Translator::floating(const ListField& field, const QString& ref, const FilterCriterion& c,
                          SqlCondition* out) {
    double first = 0;
    double second = 0;
    if (!toFloat(c.value, &first))
        return fail(refusal(field.name, QStringLiteral("sayı giriniz"), c.value));
    if (isRange(c.op) && !toFloat(c.upTo, &second))
        return fail(refusal(field.name, QStringLiteral("sayı giriniz"), c.upTo));
    // Equality becomes a narrow range: "=4.5" binds BETWEEN 4.4995 AND 4.5005, and "<>" gives NOT
    // BETWEEN with the same bounds.
    if (c.op == FilterOperator::Equal || c.op == FilterOperator::Like ||
        c.op == FilterOperator::NotEqual || c.op == FilterOperator::NotLike) {
        const FilterOperator range =
            isNegated(c.op) ? FilterOperator::NotBetween : FilterOperator::Between;
        compare(ref, range, first - kFloatTolerance, first + kFloatTolerance, out);
        return true;
    }
    // Orderings and explicit ranges bind the parsed values with no tolerance.
    compare(ref, c.op, first, second, out);
    return true;
}

bool Translator::date(const ListField& field, const QString& ref, const FilterCriterion& c,
                      SqlCondition* out) {
    const QDate first = ParseFilterDate(c.value);
    // second is parsed only for ranges; otherwise it stays invalid, and compare does not bind it.
    const QDate second = isRange(c.op) ? ParseFilterDate(c.upTo) : QDate();
    if (!first.isValid())
        return fail(refusal(field.name, QStringLiteral("geçerli bir tarih giriniz"), c.value));
    if (isRange(c.op) && !second.isValid())
        return fail(refusal(field.name, QStringLiteral("geçerli bir tarih giriniz"), c.upTo));
    compare(ref, c.op, SqlDialect::bindDate(first), SqlDialect::bindDate(second), out);
    return true;
}

// A day typed for a date-time column means the whole day: "=" is [day, next day), a range
// ends before the day after its last day, "<=" takes the last day whole and ">" starts after it.
bool Translator::dateTime(const ListField& field, const QString& ref, const FilterCriterion& c,
                          SqlCondition* out) {
    QDateTime first, second;
    bool firstDay = false;
    bool secondDay = false;
    if (!toDateTime(c.value, &first, &firstDay))
        return fail(refusal(field.name, QStringLiteral("geçerli bir tarih giriniz"), c.value));
    if (isRange(c.op) && !toDateTime(c.upTo, &second, &secondDay))
        return fail(refusal(field.name, QStringLiteral("geçerli bir tarih giriniz"), c.upTo));
    const auto bind = [](const QDateTime& at) { return SqlDialect::bindDateTime(at); };
    // dayAfter is the start of the next day, the exclusive end of a whole day.
    const auto dayAfter = [](const QDateTime& at) { return at.date().addDays(1).startOfDay(); };
    const QString from = ref + QStringLiteral(" >= ?");
    const QString before = ref + QStringLiteral(" < ?");
    switch (c.op) {
    case FilterOperator::Equal:
    case FilterOperator::Like:
    case FilterOperator::NotEqual:
    case FilterOperator::NotLike:
        // A value with a time other than 00:00 is compared exactly with the given operator.
        if (!firstDay) {
            compare(ref, c.op, bind(first), {}, out);
            return true;
        }
        // A whole day becomes [its 00:00, the next day's 00:00), and "<>" negates the pair.
        out->text = from + QStringLiteral(" AND ") + before;
        if (isNegated(c.op))
            out->text = "NOT (" + out->text + ')';
        out->values << bind(first) << bind(dayAfter(first));
        return true;
    case FilterOperator::LessOrEqual:
    case FilterOperator::Greater:
        // "<= day" becomes < the next day's start and "> day" becomes >= it, so both take the day
        // whole. With a time of day both fall through to the exact comparison.
        if (firstDay) {
            out->text = c.op == FilterOperator::Greater ? from : before;
            out->values << bind(dayAfter(first));
            return true;
        }
        break;
    case FilterOperator::Between:
    case FilterOperator::NotBetween:
        // Only the upper end widens: the lower end is always >= its value, and the upper end is <
        // the next day for a bare day, or <= the instant otherwise.
        out->text = from + QStringLiteral(" AND ") + (secondDay ? before : ref + " <= ?");
        if (isNegated(c.op))
            out->text = "NOT (" + out->text + ')';
        out->values << bind(first) << bind(secondDay ? dayAfter(second) : second);
        return true;
    default:
        break;
    }
    // Less and GreaterOrEqual need no widening, because "< day" and ">= day" already use the day's
    // 00:00.
    compare(ref, c.op, bind(first), {}, out);
    return true;
}

bool Translator::timeOfDay(const ListField& field, const QString& ref, const FilterCriterion& c,
                           SqlCondition* out) {
    QString first, second;
    if (!toTime(c.value, &first))
        return fail(refusal(field.name, QStringLiteral("saati SS:DD olarak giriniz"), c.value));
    if (isRange(c.op) && !toTime(c.upTo, &second))
        return fail(refusal(field.name, QStringLiteral("saati SS:DD olarak giriniz"), c.upTo));
    // An empty time editor reads 00:00: that is no criterion.
    if (!isRange(c.op) && first == QLatin1String("00:00"))
        return true;
    // Like and NotLike mean equality here. Because seconds are dropped, "=14:30" matches any
    // second of that minute.
    const FilterOperator op = c.op == FilterOperator::Like      ? FilterOperator::Equal
                              : c.op == FilterOperator::NotLike ? FilterOperator::NotEqual
                                                                : c.op;
    // For example, ">=08:00" on column t gives strftime('%H:%M', [t]) >= ? with "08:00" bound,
    // outside Postgres.
    compare(timeText(ref), op, first, second, out);
    return true;
}

// Booleans are operands only, bound as integers: true is any non-zero flag (1, or -1 in old
// data), false is 0 or no value.
bool Translator::boolean(const ListField& field, const QString& ref, const FilterCriterion& c,
                         SqlCondition* out) {
    bool value = false;
    if (!toBoolean(c.value, &value))
        return fail(refusal(field.name, QStringLiteral("Evet ya da Hayır giriniz"), c.value));
    // The value is parsed before the operator is checked, so a bad value is reported first.
    if (c.op != FilterOperator::Equal && c.op != FilterOperator::Like &&
        c.op != FilterOperator::NotEqual && c.op != FilterOperator::NotLike)
        return fail(field.name + QStringLiteral(" alanı yalnız eşit ya da eşit değil ile "
                                                "filtrelenebilir"));
    // wanted is the value after negation: "= Hayır" and "<> Evet" both look for false.
    const bool wanted = value != isNegated(c.op);
    if (wanted) {
        // True tests "<> 0", so both 1 and -1 match, while a NULL flag does not.
        out->text = ref + QStringLiteral(" <> ?");
        out->values << 0;
    } else {
        // COALESCE counts a NULL flag as 0, so false finds both 0 and empty cells.
        out->text = "COALESCE(" + ref + QStringLiteral(", ?) = ?");
        out->values << 0 << 0;
    }
    return true;
}

bool Translator::lookup(const ListField& field, const FilterCriterion& c, SqlCondition* out) {
    const ListLookup& l = field.lookup;
    // Every name used in the subquery must be a plain identifier, and this is checked before any
    // text is built.
    for (const QString& name : {l.table, l.keyField, l.resultField, l.localKey}) {
        if (!IsPlainIdentifier(name))
            return fail(field.name + QStringLiteral(" alanının bağlantısı eksik"));
    }
    // The test is built on the lookup table's result column with the result's kind, under the
    // outer field's name for messages.
    ListField result;
    result.name = field.name;
    result.kind = l.resultKind;
    SqlCondition inner;
    if (!onField(result, column(l.resultField), c, &inner))
        return false;
    // An empty inner test gives no subquery at all, so the outer criterion adds nothing.
    if (inner.isEmpty())
        return true;
    // For example, local key K, table T, key C and result R give [K] IN (SELECT [C] FROM [T] WHERE
    // test on [R]), with the inner values bound in place.
    out->text = column(l.localKey) + " IN (SELECT " + column(l.keyField) + " FROM " +
                column(l.table) + " WHERE " + inner.text + ')';
    out->values += inner.values;
    return true;
}

} // namespace

QDate ParseFilterDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // Text first tries an ISO day in its first ten characters, so an ISO date followed by a time
    // still reads as its day. Anything else goes to ParseDayMonthYear.
    const QDate iso = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : ParseDayMonthYear(text);
}

// out is cleared at the start and again on failure, so a caller never sees a half-built condition.
// error is cleared so an old message does not outlive a success.
bool FilterToSql(const FilterTree& tree, const ListFields& fields, const SqlDialect& dialect,
                 SqlCondition* out, QString* error) {
    *out = {};
    error->clear();
    Translator translator(fields, dialect, error);
    if (translator.list(tree, out))
        return true;
    *out = {};
    return false;
}

// The same contract as FilterToSql for one criterion, lookups included.
bool CriterionToSql(const FilterCriterion& criterion, const ListFields& fields,
                    const SqlDialect& dialect, SqlCondition* out, QString* error) {
    *out = {};
    error->clear();
    Translator translator(fields, dialect, error);
    if (translator.criterion(criterion, out))
        return true;
    *out = {};
    return false;
}

} // namespace pos
