/*
 * Fills a text print template whose "[...]" placeholders are replaced by values from a master data
 * set, a detail data set or a few built-in names. Each value is fitted to exactly its
 * placeholder's width, so the columns found when parsing stay valid after earlier replacements.
 * FillTemplate reads the file and FillTemplateLines takes out an optional SQL query, which
 * replaces the detail set, and turns "<...>" tags into printer commands. It then fills ordinary
 * lines once from the master and runs the first "{...}" line once per detail record through
 * TplDetailFiller, which adds group and grand totals.
 */
#include "printing/TextTemplate.h"

#include "core/ConnectionSettings.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/LegacyText.h"
#include "platform/RawPrint.h"
#include "reports/layout/LayoutSettings.h"
#include "ui/Translation.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace pos {

namespace {

const QString kTplSqlMarker = QStringLiteral(">>>>>>>>>>>>>>>");
const QString kTplUndefined = QStringLiteral("UNDEFINED");
const QString kTplBadField = QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?");
const QString kTplBadTag =
    QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı");

// Gives a null QChar for any index outside the text, so looking ahead past the end compares
// unequal to every mark.
QChar tplCharAt(const QString& text, qsizetype i) {
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

// One "[...]" of a line, parsed once.
struct TplField {
    int start = 0;
    // The width of the whole bracketed text, brackets included; the value always replaces exactly
    // this many characters.
    int width = 0;
    bool right = false;
    bool centre = false;
    bool words = false;
    bool summed = false;
    bool numeric = false; // printed as a number whatever the field's type
    bool group = false;
    bool flow = false; // "=": the whole value, further pieces on lines of their own below
    int decimals = -1; // -1: the field's own (0 for floats)
    // A multiplier applied to the value before formatting: 1e6 for "*M", 1e-6 for "/M".
    double scale = 1.0;
    bool recordNo = false;
    bool computed = false;
    bool computedTotals = false; // "&&": difference of two running totals
    int calcA = 0, calcB = 0;    // 1-based placeholders of the same line
    // Used only by "&" fields; "&&" ignores it and always subtracts.
    QChar calcOp;
    QString name;
};

// Parses one placeholder, given with both brackets. The first inner character picks the kind and
// is dropped from the name, and a digit after '~' or '|' is dropped as well. With no known kind,
// nothing is dropped. In a detail line, a '#' or '&' in second place makes a record number or a
// computed field.
TplField tplParseField(const QString& text, int start, bool detail) {
    TplField f;
    f.start = start;
    f.width = int(text.size());
    QString inner = text.mid(1, text.size() - 2);
    const QChar kind = tplCharAt(inner, 0);
    int strip = 1;
    const auto digitAt = [&inner](int i) { return tplCharAt(inner, i).isDigit(); };
    if (kind == u'$' || kind == QChar(0x20AC) || kind == QChar(128)) {
        f.right = f.summed = f.numeric = true;
        f.decimals = 2;
    } else if (kind == u'+') {
        f.right = f.summed = f.numeric = true;
    } else if (kind == u'>') {
        f.right = true;
    } else if (kind == u'~' || kind == u'|') {
        f.right = f.numeric = true;
        f.summed = kind == u'~';
        if (digitAt(1)) {
            f.decimals = inner.at(1).digitValue();
            strip = 2;
        } else {
            // Without a digit, '~' outside a detail line gets 2 decimals; '|', or '~' in a detail
            // line, gets none.
            f.decimals = (kind == u'~' && !detail) ? 2 : 0;
        }
    } else if (kind == u':') {
        f.centre = true;
    } else if (kind == u'%') {
        f.words = true;
    } else if (kind == u'^') {
        f.group = true;
    } else if (kind == u'_') {
        // Sub-groups print as an ordinary column.
    } else if (kind == u'=') {
        f.flow = true;
    } else {
        strip = 0;
    }
    // Only the second character is tested, so these need a kind character first; the '#' is
    // removed so that the name after it is parsed as usual.
    if (detail && tplCharAt(inner, 1) == u'#') {
        f.recordNo = true;
        f.right = true;
        inner.remove(1, 1);
    } else if (detail && tplCharAt(inner, 1) == u'&') {
        // "+&01*02" gives at 2, calcA 1, operator '*' and calcB 2; "+&&03-04" gives at 3, calcA 3
        // and calcB 4. The field returns before any name is read.
        const int at = tplCharAt(inner, 2) == u'&' ? 3 : 2;
        f.computedTotals = at == 3;
        f.computed = f.numeric = f.right = true;
        f.calcA = inner.mid(at, 2).toInt();
        f.calcOp = tplCharAt(inner, at + 2);
        f.calcB = inner.mid(at + 3, 2).toInt();
        return f;
    }
    QString rest = inner.mid(strip);
    if (rest.contains(QStringLiteral("*M"))) {
        f.scale = 1000000.0;
        f.numeric = true;
        rest.remove(QStringLiteral("*M"));
    }
    // If both "*M" and "/M" appear, this later test wins and the scale is 1e-6.
    if (rest.contains(QStringLiteral("/M"))) {
        f.scale = 1.0 / 1000000.0;
        f.numeric = true;
        rest.remove(QStringLiteral("/M"));
    }
    // The colon and the one character after it are removed, so "NAME:X" becomes "NAME".
    const int colon = int(rest.indexOf(u':'));
    if (colon >= 0)
        rest.remove(colon, 2);
    rest.remove(u' ');
    f.name = rest;
    return f;
}

// Placeholders come in left-to-right order with their start columns; brackets don't nest, and a
// '[' with no later ']' ends the scan.
std::vector<TplField> tplParseLine(const QString& line, bool detail) {
    std::vector<TplField> fields;
    int from = 0;
    for (;;) {
        const int open = int(line.indexOf(u'[', from));
        if (open < 0)
            break;
        const int close = int(line.indexOf(u']', open + 1));
        if (close < 0)
            break;
        fields.push_back(tplParseField(line.mid(open, close - open + 1), open, detail));
        from = close + 1;
    }
    return fields;
}

// The result is always exactly f.width characters, and longer text is cut on the right whatever
// the alignment. When centring width 10 with "abc", left is 3, so the text gets 3 blanks before it
// and 4 after it.
QString tplFit(QString text, const TplField& f) {
    text.replace(u'[', u' ').replace(u']', u' ');
    if (text.size() >= f.width)
        return text.left(f.width);
    if (f.right)
        return text.rightJustified(f.width);
    if (f.centre) {
        const int left = int(f.width - text.size()) / 2;
        return (QString(left, u' ') + text).leftJustified(f.width);
    }
    return text.leftJustified(f.width);
}

QString tplDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The title stored per database; a SQLite file is named without its folder and extension.
QString tplReportTitle() {
    QString database = ConnectionSettings::current().DatabaseName;
    if (database.endsWith(u".db", Qt::CaseInsensitive))
        database = QFileInfo(database).completeBaseName();
    return ReportTitleOf(database);
}

// A name resolved against a data set row: the value, or nothing when the set lacks it.
struct TplValue {
    QVariant value;
    bool found = false;
};

// The built-in names are checked first, case-insensitively, and work with no data set; any other
// name needs set.
TplValue tplResolve(const QString& name, const TDDSet* set, int row,
                    const TemplateOptions& options) {
    const QString upper = name.toUpper();
    const auto text = [](const QString& s) { return TplValue{s, true}; };
    if (upper == u"PYETKILI")
        return text(LoginContext::current().UserCode);
    if (upper == u"GTARIH")
        return text(tplDate(Clock::today()));
    if (upper == u"BUGUN")
        return text(tplDate(ProgramDate()));
    // "BUGUN+7" gives the program date plus 7 days; a tail that is not a number falls through to
    // the data set lookup.
    if (upper.startsWith(u"BUGUN+")) {
        bool ok = false;
        const int days = upper.mid(6).toInt(&ok);
        if (ok)
            return text(tplDate(ProgramDate().addDays(days)));
    }
    if (upper == u"FILITRE")
        return text(options.filterText);
    if (upper == u"UNVAN1")
        return text(options.title1);
    if (upper == u"UNVAN2")
        return text(options.title2);
    if (upper == u"BUSAAT")
        return text(Clock::currentDateTime().toString(QStringLiteral("HH:mm")));
    if (upper == u"ZELVORI")
        return text(options.reportTitle.isEmpty() ? tplReportTitle() : options.reportTitle);
    if (!set)
        return {};
    int column = -1;
    // ".n" takes column n directly; a number at or past fieldCount, or a tail that is not a
    // number, is treated as unknown.
    if (name.startsWith(u'.')) {
        bool ok = false;
        column = name.mid(1).toInt(&ok);
        if (!ok || column >= set->fieldCount())
            column = -1;
    } else {
        column = set->fieldIndex(name);
    }
    if (column < 0)
        return {};
    // A known column with no such row, as in an empty set, counts as found with a null value, so
    // it prints blank or 0 instead of UNDEFINED.
    if (row < 0 || row >= set->recordCount())
        return {QVariant(), true};
    return {set->valueAt(row, column), true};
}

bool tplIsFloat(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// The text of a value as its placeholder wants it; number is its numeric value.
QString tplFormat(const TplField& f, const QVariant& value, double* number) {
    const double n = value.toDouble() * f.scale;
    if (number)
        *number = n;
    if (f.words)
        return AmountToWordsTL(n);
    // Any float value prints as a number with 0 decimals unless the placeholder sets them.
    if (f.numeric || tplIsFloat(value))
        return FormatNumber(n, f.decimals >= 0 ? f.decimals : 0);
    QString text;
    if (value.metaType().id() == QMetaType::QDate) {
        text = tplDate(value.toDate());
    } else if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        // A date-time at exactly midnight prints as its date alone.
        text = at.time() == QTime(0, 0) ? tplDate(at.date())
                                        : at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    } else {
        text = value.toString();
    }
    const QString upper = f.name.toUpper();
    // For a name containing SAAT or TIME, five characters starting two before the first colon are
    // kept: "... 14:30:05" gives "14:30". With fewer than two characters before the colon, the
    // text is kept whole.
    if (upper.contains(u"SAAT") || upper.contains(u"TIME")) {
        const int colon = int(text.indexOf(u':'));
        if (colon >= 2)
            text = text.mid(colon - 2, 5);
    }
    // The printer commands are the template's; a value from the data never carries one.
    return PrinterDataText(text);
}

// The pieces of a flowing value, each at most `width` wide: broken at its line ends and at
// blanks (a word longer than the width is cut), printer commands taken out.
QStringList tplFlowPieces(const QVariant& value, int width) {
    QStringList pieces;
    const QStringList paragraphs = value.toString().split(u'\n');
    for (const QString& paragraph : paragraphs) {
        QString rest = PrinterDataText(paragraph).trimmed();
        while (rest.size() > width) {
            // lastIndexOf searches back from index width, so a blank right at the limit still
            // counts: with width 10, "alpha beta gamma" breaks at index 10 into "alpha beta" and
            // "gamma".
            int at = int(rest.lastIndexOf(u' ', width));
            if (at <= 0)
                at = width;
            pieces << rest.left(at).trimmed();
            rest = rest.mid(at).trimmed();
        }
        // Empty paragraphs stay as empty pieces when the value has several, so inner blank lines
        // survive; trailing ones are removed below, and an empty value gives no pieces.
        if (!rest.isEmpty() || paragraphs.size() > 1)
            pieces << rest;
    }
    while (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

// A flowing placeholder's pieces after the first, put on lines of their own at its columns.
struct TplFlowRest {
    int start = 0;
    int width = 0;
    QStringList pieces;
};

// The lines a filled line continues on: the further pieces of its flowing placeholders, at
// their columns less `offset` (where the line's part begins), `width` wide.
QStringList tplFlowLines(const std::vector<TplFlowRest>& rests, int offset, int width) {
    QStringList out;
    // Line k carries the k-th further piece of each flowing placeholder, padded so that each piece
    // lands at its column; lines stop once every placeholder has run out of pieces.
    for (int k = 0;; ++k) {
        QString line;
        bool any = false;
        for (const TplFlowRest& r : rests) {
            if (k >= r.pieces.size())
                continue;
            any = true;
            const int at = r.start - offset;
            if (line.size() < at + r.width)
                line = line.leftJustified(at + r.width);
            line.replace(at, r.width, r.pieces.at(k).leftJustified(r.width));
        }
        if (!any)
            return out;
        out << line.leftJustified(width);
    }
}

// Fills a non-detail line from the master's current record, or only the built-in names when there
// is no master. A flowing placeholder's first piece goes in place and the others become extra
// lines. If any flowing placeholder had nothing and the filled line is blank, the line is left
// out.
QStringList tplFillSimple(const QString& line, const TDDSet* master,
                          const TemplateOptions& options) {
    QString out = line;
    const int row = master ? master->recNo() : -1;
    std::vector<TplFlowRest> rests;
    bool emptyFlow = false;
    for (const TplField& f : tplParseLine(line, false)) {
        const TplValue v = tplResolve(f.name, master, row, options);
        if (f.flow && v.found) {
            QStringList pieces = tplFlowPieces(v.value, f.width);
            emptyFlow = emptyFlow || pieces.isEmpty();
            const QString first = pieces.isEmpty() ? QString() : pieces.takeFirst();
            out.replace(f.start, f.width, tplFit(first, f));
            rests.push_back({f.start, f.width, pieces});
            continue;
        }
        // A flowing name that is not found also takes this path and prints UNDEFINED.
        const QString text = v.found ? tplFormat(f, v.value, nullptr) : kTplUndefined;
        out.replace(f.start, f.width, tplFit(text, f));
    }
    if (emptyFlow && out.trimmed().isEmpty())
        return {};
    return QStringList{out} + tplFlowLines(rests, 0, int(out.size()));
}

// Fills the detail line record by record, with group and grand totals.
class TplDetailFiller {
public:
    TplDetailFiller(const QString& line, int groupColumn, const TDDSet* master,
                    const TDDSet* detail, const TemplateOptions& options, TemplateResult& result)
        : line_(line), master_(master), detail_(detail), options_(options), result_(result) {
        fields_ = tplParseLine(line_, true);
        // groupColumn counts placeholders from 1 and marks that one as the group field, in
        // addition to any '^' placeholders.
        if (groupColumn >= 1 && groupColumn <= int(fields_.size()))
            fields_[size_t(groupColumn - 1)].group = true;
        for (const TplField& f : fields_)
            grouped_ = grouped_ || f.group;
        groupSums_.assign(fields_.size(), 0.0);
        grandSums_.assign(fields_.size(), 0.0);
        running_.assign(fields_.size(), 0.0);
        // A line split at "é" prints as its parts: the rules and totals are as wide as the
        // widest part.
        int from = 0;
        // The loop runs up to size so that the last part is measured too: a 30-character line with
        // 'é' at 12 has parts of 12 and 17, so width_ is 17.
        for (int i = 0; i <= line_.size(); ++i) {
            if (i < line_.size() && line_.at(i) != QChar(0xE9))
                continue;
            if (i < line_.size())
                marks_ << i;
            width_ = qMax(width_, i - from);
            from = i + 1;
        }
    }

    void run(QStringList& out) {
        const int count = detail_ ? detail_->recordCount() : 0;
        QString previous;
        const int width = width_;
        for (int row = 0; row < count; ++row) {
            QString group;
            const QString filled = fill(row, &group);
            // A refusal in fill ends the run with the lines so far, and no totals follow.
            if (result_.stopped)
                return;
            // A group heading comes before the first record and whenever the group field's text
            // changes, so a group that returns later starts a new block with its own totals.
            if (grouped_ && (row == 0 || group != previous)) {
                if (row > 0) {
                    totals(out, groupSums_, groupCount_, groupQuantity_);
                    out << QString();
                }
                out << QStringLiteral(" Grup : ") + group << QString(qMax(0, width - 3), u'.');
                groupSums_.assign(fields_.size(), 0.0);
                groupCount_ = 0;
                groupQuantity_ = 0;
            }
            previous = group;
            putRecord(out, filled, row);
            ++groupCount_;
            groupQuantity_ += quantity(row);
            grandQuantity_ += quantity(row);
            for (size_t i = 0; i < fields_.size(); ++i) {
                groupSums_[i] += values_[i];
                grandSums_[i] += values_[i];
            }
        }
        // The grand rule and the totals print even with no records, showing a count of 0.
        if (grouped_ && count > 0) {
            totals(out, groupSums_, groupCount_, groupQuantity_);
            out << QString();
        }
        out << QStringLiteral(" ") + QString(qMax(0, width - 3), u'=') + QStringLiteral("=");
        totalsLine(out, grandSums_, count, grandQuantity_);
    }

private:
    // The record's quantity when the totals count one (the order slips), else 0.
    double quantity(int row) const {
        const int column =
            options_.countedQuantity.isEmpty() ? -1 : detail_->fieldIndex(options_.countedQuantity);
        return column >= 0 ? detail_->valueAt(row, column).toDouble() : 0.0;
    }

    // The filled record as output lines: split at the template's "é" marks, each part followed
    // by the further pieces of its flowing placeholders; a part that only held a flowing value
    // with nothing to print is left out.
    void putRecord(QStringList& out, const QString& filled, int row) {
        if (blanked(row)) {
            out << QString();
            return;
        }
        const QList<int>& marks = marks_;
        QStringList lines;
        int from = 0;
        // filled has the template line's length, because every placeholder is replaced width for
        // width, so the mark positions apply to it.
        for (int p = 0; p <= marks.size(); ++p) {
            const int end = p < marks.size() ? marks.at(p) : int(filled.size());
            QString part = filled.mid(from, end - from);
            std::vector<TplFlowRest> rests;
            bool emptyFlow = false;
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (fields_[i].flow && fields_[i].start >= from && fields_[i].start < end) {
                    rests.push_back(flowRests_[i]);
                    emptyFlow = emptyFlow || flowEmpty_[i];
                }
            }
            // A part is dropped only when one of its flowing placeholders had nothing and the part
            // itself is blank.
            if (!(emptyFlow && part.trimmed().isEmpty()))
                lines << part << tplFlowLines(rests, from, end - from);
            from = end + 1;
        }
        // Bold from the record's first line to its last.
        if (boldRow(row) && !lines.isEmpty()) {
            // The on and off codes come from the options and are each sent after ESC, so they wrap
            // the whole record, continuation lines included.
            lines.first().prepend(QString(PrinterCommandChar(27)) +
                                  PrinterCommandChar(options_.boldOnCode));
            lines.last().append(QString(PrinterCommandChar(27)) +
                                PrinterCommandChar(options_.boldOffCode));
        }
        out << lines;
    }

    // Fills each placeholder for one row in line order and records its numeric value in values_,
    // which serves the totals and computed fields later in the line. running_ keeps totals over
    // all rows so far and is never reset between groups.
    QString fill(int row, QString* group) {
        QString out = line_;
        values_.assign(fields_.size(), 0.0);
        flowRests_.assign(fields_.size(), TplFlowRest());
        flowEmpty_.assign(fields_.size(), false);
        for (size_t i = 0; i < fields_.size(); ++i) {
            const TplField& f = fields_[i];
            QString text;
            double number = 0.0;
            if (f.flow) {
                const TplValue v = tplResolve(f.name, detail_, row, options_);
                // A missing flowing field prints blank rather than UNDEFINED and does not ask.
                QStringList pieces = v.found ? tplFlowPieces(v.value, f.width) : QStringList();
                flowEmpty_[i] = pieces.isEmpty();
                text = pieces.isEmpty() ? QString() : pieces.takeFirst();
                flowRests_[i] = {f.start, f.width, pieces};
            } else if (f.recordNo) {
                number = row + 1;
                text = QString::number(row + 1);
            } else if (f.computed) {
                number = compute(f, i);
                text = FormatNumber(number, f.decimals >= 0 ? f.decimals : 0);
            } else {
                TplValue v = tplResolve(f.name, detail_, row, options_);
                if (!v.found) {
                    // Only the first missing field of the whole run asks. After a yes, every
                    // missing field prints UNDEFINED and counts as 0.
                    if (!asked_) {
                        asked_ = true;
                        if (!AskYesNo(f.name + kTplBadField)) {
                            result_.stopped = true;
                            return {};
                        }
                    }
                    text = kTplUndefined;
                } else {
                    text = tplFormat(f, v.value, &number);
                }
            }
            values_[i] = number;
            running_[i] += number;
            if (f.group)
                *group = text.trimmed();
            out.replace(f.start, f.width, tplFit(text, f));
        }
        return out;
    }

    // Operands are 1-based placeholder numbers, and only placeholders before this one count,
    // because later ones are not filled yet for this row; any other number gives 0. As the third
    // placeholder, "+&01*02" multiplies the first two values. Dividing by zero gives 0.
    double compute(const TplField& f, size_t self) const {
        const auto at = [&](int n, const std::vector<double>& from) {
            return n >= 1 && size_t(n) <= self ? from[size_t(n - 1)] : 0.0;
        };
        // "&&" subtracts the running totals whatever the operator; these already include the
        // current row for earlier placeholders.
        if (f.computedTotals)
            return at(f.calcA, running_) - at(f.calcB, running_);
        const double a = at(f.calcA, values_), b = at(f.calcB, values_);
        switch (f.calcOp.unicode()) {
        case u'+':
            return a + b;
        case u'-':
            return a - b;
        case u'*':
            return a * b;
        case u'/':
            return b == 0.0 ? 0.0 : a / b;
        default:
            return 0.0;
        }
    }

    // Blank when the line was printed on an earlier bill.
    bool blanked(int row) const {
        // All of these must hold: the table-bill option, a non-zero YAZ on the row, a template
        // other than SIPARIS.RPF, and a non-zero YAZCOUNT on the master.
        const int yaz = detail_->fieldIndex(QStringLiteral("YAZ"));
        return options_.billAtTable && yaz >= 0 && detail_->valueAt(row, yaz).toInt() != 0 &&
               options_.templateName.compare(u"SIPARIS.RPF", Qt::CaseInsensitive) != 0 && master_ &&
               master_->fieldIndex(QStringLiteral("YAZCOUNT")) >= 0 &&
               master_->value(QStringLiteral("YAZCOUNT")).toInt() != 0;
    }

    // Bold by the record's Font.
    bool boldRow(int row) const {
        const int font = detail_->fieldIndex(QStringLiteral("FONT"));
        return options_.boldByFont && font >= 0 && detail_->valueAt(row, font).toInt() == 1;
    }

    void totals(QStringList& out, const std::vector<double>& sums, int count,
                double quantity) const {
        // The underscore rule is three characters shorter than the widest part.
        out << QString(qMax(0, width_ - 3), u'_');
        totalsLine(out, sums, count, quantity);
    }

    void totalsLine(QStringList& out, const std::vector<double>& sums, int count,
                    double quantity) const {
        // Starts from the template line so that its literal text stays; summed placeholders get
        // their sums and all other placeholders get blanks.
        QString text = line_;
        for (size_t i = 0; i < fields_.size(); ++i) {
            const TplField& f = fields_[i];
            const QString value =
                f.summed ? FormatNumber(sums[i], f.decimals >= 0 ? f.decimals : 0) : QString();
            text.replace(f.start, f.width, tplFit(value, f));
        }
        // The order slips count the pieces the kitchen makes, not the lines.
        const bool whole = qFuzzyCompare(quantity + 1, double(qRound64(quantity)) + 1);
        const QString counted = options_.countedQuantity.isEmpty()
                                    ? QString::number(count)
                                    : FormatNumber(quantity, whole ? 0 : 2);
        // The head is 12 characters long, " Adet : " plus the count right-justified to 4, and it
        // overwrites the start of the first part.
        const QString head = QStringLiteral(" Adet : ") + counted.rightJustified(4);
        // Part by part as the records print; a part with no total is left out.
        int from = 0;
        for (int p = 0; p <= marks_.size(); ++p) {
            const int end = p < marks_.size() ? marks_.at(p) : int(text.size());
            QString part = text.mid(from, end - from);
            if (p == 0)
                out << head + part.mid(head.size());
            else if (!part.trimmed().isEmpty())
                out << part;
            from = end + 1;
        }
    }

    QString line_;
    const TDDSet* master_;
    const TDDSet* detail_;
    const TemplateOptions& options_;
    TemplateResult& result_;
    std::vector<TplField> fields_;
    // values_ holds the current row, running_ all rows so far, and groupSums_ and grandSums_ the
    // current group and all records; each is indexed like fields_.
    std::vector<double> values_, running_, groupSums_, grandSums_;
    QList<int> marks_; // where the template's "é" marks split the line
    int width_ = 0;    // the widest part
    std::vector<TplFlowRest> flowRests_;
    std::vector<bool> flowEmpty_;
    double groupQuantity_ = 0, grandQuantity_ = 0;
    int groupCount_ = 0;
    bool grouped_ = false;
    bool asked_ = false;
};

// Every "BUGUN" in the text becomes the program-date literal, even inside a longer word. The
// filter condition goes after each whole-word WHERE, so a query without WHERE is not filtered.
QString tplDetailSql(QString sql, const TemplateOptions& options) {
    sql.replace(QStringLiteral("BUGUN"), SqlProgramDateLiteral());
    if (!options.filterCondition.isEmpty()) {
        static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        sql.replace(where,
                    QStringLiteral("WHERE ") + options.filterCondition + QStringLiteral(" AND "));
    }
    return sql;
}

bool tplIsList(const QString& name) {
    return name.endsWith(u".LST", Qt::CaseInsensitive) ||
           name.endsWith(u".RPR", Qt::CaseInsensitive);
}

} // namespace

// Turns each "<...>" into command characters, three digits per character: "<027015>" gives
// characters 27 and 15. The tag becomes those characters followed by as many blanks as the tag had
// characters, so the text after it keeps its printed column. An empty tag, a short or non-digit
// group, or a code over 255 is bad.
bool ConvertCommandTags(QString& line, QString* error) {
    bool good = true;
    int from = 0;
    for (;;) {
        const int open = int(line.indexOf(u'<', from));
        if (open < 0)
            break;
        const int close = int(line.indexOf(u'>', open + 1));
        if (close < 0)
            break;
        const QString digits = line.mid(open + 1, close - open - 1);
        QString bytes;
        bool tagGood = !digits.isEmpty();
        for (int i = 0; tagGood && i < digits.size(); i += 3) {
            const QString group = digits.mid(i, 3);
            const bool number = group.size() == 3 && group.at(0).isDigit() &&
                                group.at(1).isDigit() && group.at(2).isDigit();
            const int code = number ? group.toInt() : -1;
            tagGood = number && code <= 255;
            if (tagGood)
                bytes += PrinterCommandChar(code);
        }
        if (!tagGood) {
            // The bytes up to the fault still go out; the tag's text never does.
            good = false;
            if (error)
                *error = kTplBadTag;
        }
        const int length = close - open + 1;
        line.replace(open, length, bytes + QString(length, u' '));
        // Scanning resumes past the replacement, so the inserted characters are never read as a
        // tag.
        from = open + int(bytes.size()) + length;
    }
    return good;
}

TemplateResult FillTemplateLines(const QStringList& templateLines, const TDDSet* master,
                                 const TDDSet* detail, const TemplateOptions& options) {
    TemplateResult result;
    std::unique_ptr<TDDSet> query;
    QStringList lines;
    for (int i = 0; i < templateLines.size(); ++i) {
        // The marker line and the SQL line after it are left out of the output. The query's set
        // replaces the given detail set, and a later marker replaces an earlier query.
        if (templateLines.at(i).contains(kTplSqlMarker)) {
            if (i + 1 < templateLines.size()) {
                query = OpenQuery(tplDetailSql(templateLines.at(i + 1), options));
                detail = query.get();
            }
            ++i;
            continue;
        }
        QString line = templateLines.at(i);
        QString tagError;
        // A bad tag is shown and its line is still printed; result.error keeps the last such
        // message.
        if (!ConvertCommandTags(line, &tagError)) {
            result.error = tagError;
            ShowWarning(tagError);
        }
        lines << line;
    }
    int detailIndex = -1;
    // Each template line's output: a flowing value can add lines, or leave its line out.
    QList<QStringList> filled;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Braces mark a detail line; only the first one is run per record, and later ones are left
        // out below.
        if (line.contains(u'{') && line.contains(u'}')) {
            if (detailIndex < 0)
                detailIndex = i;
            filled << QStringList{line};
            continue;
        }
        // Ordinary lines, including those after the detail line, are filled once from the master
        // before any detail record.
        filled << tplFillSimple(line, master, options);
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (i != detailIndex) {
            if (i < detailIndex || detailIndex < 0 ||
                !(lines.at(i).contains(u'{') && lines.at(i).contains(u'}')))
                result.lines << filled.at(i);
            continue;
        }
        // The first output line of each of the two template lines above the detail line, or empty
        // where such a line was left out.
        result.header1 = i >= 2 ? filled.at(i - 2).value(0) : QString();
        result.header2 = i >= 1 ? filled.at(i - 1).value(0) : QString();
        if (!options.filterText.isEmpty() && tplIsList(options.templateName)) {
            const int at = int(qMax(qsizetype(0), result.lines.size() - 2));
            result.lines.insert(at, QString());
            result.lines.insert(at, PrinterDataText(options.filterText));
        }
        QString line = lines.at(i);
        const int close = int(line.indexOf(u'}'));
        bool numbered = false;
        // Up to two characters after '}' give the group column. The text after '}' is cut, and '{'
        // becomes a blank so the columns stay as in the template.
        const int groupColumn = line.mid(close + 1, 2).trimmed().toInt(&numbered);
        line = line.left(close).replace(u'{', u' ');
        TplDetailFiller filler(line, numbered ? groupColumn : 0, master, detail, options, result);
        filler.run(result.lines);
        // A stop leaves out every line after the detail line, as well as the listed count.
        if (result.stopped)
            return result;
        if (options.listedCount && !options.templateName.endsWith(u".RPF", Qt::CaseInsensitive)) {
            const int count = detail ? detail->recordCount() : 0;
            result.lines << QStringLiteral(" _______________")
                         << QStringLiteral(" Listelenen") +
                                QString::number(count).rightJustified(5);
        }
    }
    return result;
}

TemplateResult FillTemplate(const QString& name, const TDDSet* master, const TDDSet* detail,
                            TemplateOptions options) {
    QString refused;
    const QString path = ProgramFolder::fileInside(name, &refused, QStringLiteral("Tsr"));
    // An empty path means the name was refused, and refused holds the reason.
    if (path.isEmpty()) {
        TemplateResult result;
        result.error = refused;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateResult result;
        result.error = Translate(QStringLiteral("Form Dosyasi Bulunamadi")) + u' ' + path;
        return result;
    }
    QString text = DecodeLegacyText(file.readAll());
    // Line ends are normalised and one trailing newline is dropped, so split gives no final empty
    // line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    // options is a copy, so the default name stays local to this call.
    if (options.templateName.isEmpty())
        options.templateName = name;
    return FillTemplateLines(text.split(u'\n'), master, detail, options);
}

} // namespace pos
