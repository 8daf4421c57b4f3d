/*
 * Reads the table map of a department from MASALAR and ADISYON. ReadTableMap resets the stored
 * table states first, then reads the tables with their bills in one statement and the split tables
 * in another, builds each entry's caption and icon, sorts the entries, marks split tables, and in
 * positioned mode gives unplaced entries free grid cells and stores them. The other functions
 * serve the bill chooser and the bill commands: the match of a table's own bill and its
 * "table/..." splits with an escaped LIKE, the bill list, the ownership rule and the next free
 * cash bill number.
 */
#include "pos/TableMap.h"

#include "core/AuditLog.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/PosSettings.h"
#include "pos/bill/ClosedBill.h"

#include <QCollator>
#include <QLocale>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace pos {

namespace {

// LIKE pattern text with its wildcards escaped by "!".
QString tableMapLikeEscaped(const QString& text) {
    // Each "!", "%" or "_" gets a "!" in front, so "1_A" becomes "1!_A"; with ESCAPE '!' a table
    // number holding wildcards matches only itself.
    QString escaped;
    for (const QChar c : text) {
        if (c == '!' || c == '%' || c == '_')
            escaped += '!';
        escaped += c;
    }
    return escaped;
}

// Tables first in text order, as the map has always shown them; equal numbers by bill.
bool tableMapBefore(const TableMapEntry& a, const TableMapEntry& b) {
    // Case-insensitive text order, so "10" comes before "2"; entries of one number go by bill id,
    // an entry without a bill (id 0) first.
    const int c = a.table.compare(b.table, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    return a.billId < b.billId;
}

QString tableMapPersons(int persons) {
    return QString::number(persons);
}

void tableMapCaption(TableMapEntry& e, bool withTime, bool billNumberShown, const QString& billName,
                     const QDateTime& now) {
    // Without a bill the note replaces the seat count: table "5" with 4 seats gives "5:(4)", with
    // the note "VIP" it gives "5: ( VIP )"; the icon is the stored state.
    if (!e.hasBill) {
        e.caption = e.note.isEmpty()
                        ? e.table + QStringLiteral(":(") + tableMapPersons(e.seats) + ')'
                        : e.table + QStringLiteral(": ( ") + e.note + QStringLiteral(" )");
        e.icon = e.state;
        return;
    }
    // With a bill, table "5", 3 persons, bill name "123" shown and waiter "W1" give "5:(3 123
    // W1)"; withTime adds " Sure:" with the elapsed time and the total in TL.
    const QString detail = billNumberShown ? billName + ' ' + e.waiter : e.waiter;
    e.caption = e.table + QStringLiteral(":(") + tableMapPersons(e.persons) + ' ' + detail + ')';
    if (withTime)
        e.caption += QStringLiteral(" Sure:") + ElapsedText(e.opened, now) + ' ' +
                     FormatMoney(e.total) + QStringLiteral(" TL");
    // A printed or special table keeps its icon; every other state with a bill shows as occupied.
    e.icon = e.state == kTablePrinted   ? kTablePrinted
             : e.state == kTableSpecial ? kTableSpecial
                                        : kTableOccupied;
}

QRect tableMapCell(const QPoint& at, const TableGrid& grid) {
    return QRect(at, QSize(grid.cellWidth, grid.cellHeight));
}

// Free cells of the automatic layout for the entries without a stored position.
void tableMapPlace(std::vector<TableMapEntry>& entries, const TableGrid& grid,
                   const QString& department) {
    // Stored positions are reserved first; then a cursor walks the cells in row order and only
    // moves forward, so each unplaced entry takes the next whole cell that overlaps no reserved
    // rectangle.
    std::vector<QRect> taken;
    for (const TableMapEntry& e : entries)
        if (e.placed)
            taken.push_back(tableMapCell(e.position, grid));
    int cell = 0;
    for (TableMapEntry& e : entries) {
        if (e.placed)
            continue;
        QPoint at;
        for (;; ++cell) {
            at = QPoint(grid.margin + (cell % grid.columns) * grid.cellWidth,
                        grid.margin + (cell / grid.columns) * grid.cellHeight);
            const QRect r = tableMapCell(at, grid);
            if (std::none_of(taken.begin(), taken.end(),
                             [&r](const QRect& t) { return t.intersects(r); }))
                break;
        }
        // The cursor moves past the cell just used, so the next entry starts after it.
        ++cell;
        e.position = at;
        e.placed = true;
        taken.push_back(tableMapCell(at, grid));
        // Only defined tables have a row to keep their place in; it is stored once.
        if (e.defined)
            StoreTablePosition(department, e.table, at);
    }
}

} // namespace

TableGrid TableMapGrid(bool largeIcons) {
    TableGrid grid;
    if (!largeIcons) {
        // Small icons use 120x100 cells in 10 columns; large ones keep the defaults of 150x130 in
        // 8 columns.
        grid.cellWidth = 120;
        grid.cellHeight = 100;
        grid.columns = 10;
    }
    return grid;
}

QString TableOfCaption(const QString& caption) {
    // "5:(3 W1)" gives "5"; a caption without a colon is returned whole.
    const int colon = caption.indexOf(':');
    return colon < 0 ? caption : caption.left(colon);
}

QString ElapsedText(const QDateTime& opened, const QDateTime& now) {
    // An invalid opening time or one later than now counts as zero minutes; 1505 minutes give
    // "25:05".
    qint64 minutes = opened.isValid() ? opened.secsTo(now) / 60 : 0;
    if (minutes < 0)
        minutes = 0;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TableBillCondition(const QString& column) {
    // The column appears twice; the first placeholder takes the exact number and the second the
    // escaped "table/%" pattern.
    return QStringLiteral("(%1=? OR %1 LIKE ? ESCAPE '!')").arg(column);
}

QVariantList TableBillParams(const QString& table) {
    // Table "1" gives "1" and "1/%", which match "1" and "1/2" but not "10".
    return {table, tableMapLikeEscaped(table) + QStringLiteral("/%")};
}

int ResetTableStates(const QString& department) {
    // Closed bills carry "Z" before the table number, so they never hold a table. Only rows
    // whose state changes are written: every terminal runs this on every refresh, and a write
    // of an unchanged row still locks it (and leaves a dead row on PostgreSQL).
    const QString billOnTable = QStringLiteral(
        "EXISTS (SELECT 1 FROM ADISYON A WHERE A.MASANO=MASALAR.MASANO AND A.DEPKODU=?)");
    // Only two cases are written: a state of 1 or 2 with no bill becomes 0, and a state below 1
    // with a bill becomes 1; the CASE then yields exactly the wanted value. All four placeholders
    // take the department.
    return ExecReported(QStringLiteral("UPDATE MASALAR SET STATU=CASE WHEN ") + billOnTable +
                            QStringLiteral(" THEN 1 ELSE 0 END WHERE DEPART=? AND ((STATU<>0 AND "
                                           "STATU<3 AND NOT ") +
                            billOnTable + QStringLiteral(") OR (STATU<1 AND ") + billOnTable + "))",
                        {department, department, department, department})
        .rowsAffected;
}

bool StoreTablePosition(const QString& department, const QString& table, const QPoint& at) {
    const StatementResult r = ExecReported(
        QStringLiteral("UPDATE MASALAR SET XPOS=?, YPOS=? WHERE MASANO=? AND DEPART=?"),
        {at.x(), at.y(), table, department});
    // The statement ran but matched no row: the table has no MASALAR row in this department, which
    // is shown as a big red message.
    if (r.ok && r.rowsAffected == 0) {
        ShowBigMessage(table + QStringLiteral(" Nolu Masa Bu Departmanda Tanımlı Değil."), false,
                       20, QStringLiteral("red"));
        return false;
    }
    return r.ok;
}

QStringList SalonsOf(const QString& department) {
    const StatementResult r =
        ExecReported(QStringLiteral("SELECT DISTINCT MASAGRUP FROM MASALAR WHERE "
                                    "COALESCE(MASAGRUP,'')<>'' AND DEPART=?"),
                     {department});
    QStringList salons;
    for (const QVariantList& row : r.rows)
        salons << row.value(0).toString();
    // Turkish collation, so names with letters such as Ç, Ş or İ sort where Turkish readers expect
    // them rather than by code point.
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(salons.begin(), salons.end(), collator);
    return salons;
}

std::vector<TableMapEntry> ReadTableMap(const QString& department, const QString& salon) {
    // Reset first, so the STATU read below already agrees with the current bills.
    ResetTableStates(department);
    const bool billNumberShown = BillNumberUnderTable();
    const bool onlyListed = OnlyListedTablesShown();
    const bool positioned = TablesPlacedByPosition();
    const QString salonCondition =
        salon.isEmpty() ? QString() : QStringLiteral(" AND M.MASAGRUP=?");
    QVariantList params;
    QString sql;
    const QString columns = QStringLiteral(
        "M.MASANO AS MASANO,M.ACIKLAMA,M.XPOS,M.YPOS,M.KISIS,M.STATU,M.MASAGRUP,A.FISCOUNTER,"
        "A.KISI,A.ADISYONNO,A.GARSONKODU,A.TOPLAM,A.ASAATI,M.MASAID");
    if (!onlyListed) {
        // The tables with their bills, then the open bills on numbers that are not tables of
        // the department (cash and split bills): a full outer join written portably.
        sql = QStringLiteral("SELECT ") + columns +
              QStringLiteral(" FROM MASALAR M LEFT JOIN ADISYON A ON A.MASANO=M.MASANO AND "
                             "A.DEPKODU=? WHERE M.DEPART=?") +
              salonCondition +
              QStringLiteral(
                  " UNION ALL SELECT A.MASANO AS MASANO,NULL,NULL,NULL,NULL,NULL,NULL,"
                  "A.FISCOUNTER,A.KISI,A.ADISYONNO,A.GARSONKODU,A.TOPLAM,A.ASAATI,NULL FROM "
                  "ADISYON A "
                  "WHERE A.DEPKODU=? AND ") +
              BillStateCondition(QStringLiteral("A.MASANO"), BillState::Open) +
              QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM MASALAR M WHERE M.MASANO=A.MASANO "
                             "AND M.DEPART=?)");
        // The values follow the placeholders: the join's department, the tables' department, the
        // optional salon, then the second part's department and its NOT EXISTS department. The
        // second part has no salon filter.
        params << department << department;
        if (!salon.isEmpty())
            params << salon;
        params << department << department;
    } else {
        // Only defined tables, each with the first of its bills.
        sql = QStringLiteral("SELECT ") + columns +
              QStringLiteral(" FROM MASALAR M LEFT JOIN ADISYON A ON A.FISCOUNTER=(SELECT "
                             "MIN(B.FISCOUNTER) FROM ADISYON B WHERE B.MASANO=M.MASANO AND "
                             "B.DEPKODU=?) WHERE M.DEPART=?") +
              salonCondition;
        // The join takes only the lowest FISCOUNTER of the table's bills, so each defined table
        // gives one row.
        params << department << department;
        if (!salon.isEmpty())
            params << salon;
    }
    const StatementResult rows = ExecReported(sql, params);
    // Open bills of the department whose number contains "/", i.e. split bills.
    const StatementResult splits =
        ExecReported(QStringLiteral("SELECT DISTINCT MASANO FROM ADISYON WHERE ") +
                         BillStateCondition(QStringLiteral("MASANO"), BillState::Open) +
                         QStringLiteral(" AND MASANO LIKE '%/%' AND DEPKODU=?"),
                     {department});

    const QDateTime now = Clock::currentDateTime();
    std::vector<TableMapEntry> entries;
    entries.reserve(size_t(rows.rows.size()));
    for (const QVariantList& row : rows.rows) {
        TableMapEntry e;
        e.table = row.value(0).toString();
        // MASAID is NULL on the rows of the second part, which marks them as bills on numbers that
        // are not tables.
        e.defined = !row.value(13).isNull();
        e.note = row.value(1).toString();
        const int x = row.value(2).toInt();
        const int y = row.value(3).toInt();
        e.seats = row.value(4).toInt();
        e.state = row.value(5).toInt();
        e.salon = row.value(6).toString();
        e.billId = row.value(7).toInt();
        // A bill needs a non-null, non-zero FISCOUNTER; otherwise the table counts as free of
        // bills.
        e.hasBill = !row.value(7).isNull() && e.billId != 0;
        // Without a bill the persons shown are the table's seats.
        e.persons = e.hasBill ? row.value(8).toInt() : e.seats;
        e.waiter = row.value(10).toString();
        e.total = row.value(11).toDouble();
        e.opened = SqlDialect::toDateTime(row.value(12));
        // A stored position of 0,0 counts as none, and stored positions are used only in
        // positioned mode.
        if (positioned && (x != 0 || y != 0)) {
            e.position = QPoint(x, y);
            e.placed = true;
        }
        // Elapsed time and total appear only when undefined bill numbers are shown too, i.e. not
        // with the listed-tables-only setting.
        tableMapCaption(e, !onlyListed, billNumberShown, row.value(9).toString(), now);
        entries.push_back(std::move(e));
    }
    // Stable, so entries of equal number and bill keep their read order.
    std::stable_sort(entries.begin(), entries.end(), tableMapBefore);

    std::set<QString> splitTables;
    for (const QVariantList& row : splits.rows)
        splitTables.insert(row.value(0).toString().section('/', 0, 0).toUpper());
    for (TableMapEntry& e : entries) {
        // The table is taken from the caption and compared upper-cased; a split mark overrides the
        // icon with occupied, even for a printed or special table.
        if (splitTables.count(TableOfCaption(e.caption).toUpper()) != 0) {
            e.hasSplitBills = true;
            e.icon = kTableOccupied;
        }
    }
    // The grid follows the current large-icon setting, so automatic places match the icon size
    // drawn.
    if (positioned)
        tableMapPlace(entries, TableMapGrid(LargeTableIcons()), department);
    return entries;
}

std::vector<TableBill> TableBills(const QString& department, const QString& table) {
    // The department is always the first value; with a table the table condition replaces the
    // open-state condition and its two values follow.
    QVariantList params{department};
    QString condition = BillStateCondition(QStringLiteral("A.MASANO"), BillState::Open);
    if (!table.isEmpty()) {
        condition = TableBillCondition(QStringLiteral("A.MASANO"));
        params << TableBillParams(table);
    }
    const StatementResult r = ExecReported(
        QStringLiteral("SELECT A.FISCOUNTER,A.MASANO,A.KISI,A.GARSONKODU,A.YETKILIKODU,A.TOPLAM,"
                       "(SELECT MAX(G.GADI) FROM GARSON G WHERE G.GKODU=A.GARSONKODU) FROM ADISYON "
                       "A WHERE A.DEPKODU=? AND ") +
            condition,
        params);
    std::vector<TableBill> bills;
    for (const QVariantList& row : r.rows) {
        TableBill b;
        b.id = row.value(0).toInt();
        b.table = row.value(1).toString();
        b.persons = row.value(2).toInt();
        b.waiter = row.value(3).toString();
        b.owner = row.value(4).toString();
        b.total = row.value(5).toDouble();
        b.waiterName = row.value(6).toString();
        bills.push_back(b);
    }
    // The table's own bill first, then the splits in number order.
    std::sort(bills.begin(), bills.end(), [&table](const TableBill& a, const TableBill& b) {
        // Own bill first, then by number text, then by id: for table "3" the bills "3/2", "3" and
        // "3/1" come as "3", "3/1", "3/2".
        const bool aOwn = a.table.compare(table, Qt::CaseInsensitive) == 0;
        const bool bOwn = b.table.compare(table, Qt::CaseInsensitive) == 0;
        if (aOwn != bOwn)
            return aOwn;
        const int c = a.table.compare(b.table, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    return bills;
}

bool TableHasSplitBills(const QString& department, const QString& table) {
    const StatementResult r = ExecReported(
        QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=? AND MASANO LIKE ? ESCAPE '!'"),
        {department, tableMapLikeEscaped(table) + QStringLiteral("/%")});
    // A failed count counts as no split bills.
    return r.ok && r.value().toInt() > 0;
}

QString TableOwnershipRefusal(const QString& department, const QString& table) {
    if (!WaitersKeepToOwnTables())
        return {};
    const LoginContext& login = LoginContext::current();
    // The levels "SEF" and "7" are never refused.
    if (login.WaiterLevel == QLatin1String("SEF") || login.WaiterLevel == QLatin1String("7"))
        return {};
    const std::vector<TableBill> bills = TableBills(department, table);
    // Only the first bill decides, which is the table's own bill when it has one; a table without
    // bills or with the waiter's own bill is allowed.
    if (bills.empty() || bills.front().waiter == login.WaiterCode)
        return {};
    // The message names the YETKILIKODU of that first bill.
    return QStringLiteral("Bu Masaya Mudahele Yetkiniz Yok.\rYetkili Kodu: ") + bills.front().owner;
}

QString NextCashBillNumber(QString* error, TZelvoriDB* connection) {
    // Every open "P" bill of every department; split cash bills keep their base number taken.
    const QString sql =
        QStringLiteral("SELECT DISTINCT MASANO FROM ADISYON WHERE MASANO LIKE 'P%'");
    // On a given connection the statement runs there directly; otherwise it goes through
    // ExecReported.
    const StatementResult r = connection ? connection->exec(sql) : ExecReported(sql);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return {};
    }
    // Only "P" or "p" with exactly four digits counts, taken from the part before "/" with spaces
    // trimmed: "P0042/1" takes 42, while "P12" is ignored.
    static const QRegularExpression number(QStringLiteral("^[Pp](\\d{4})$"));
    std::set<int> used;
    for (const QVariantList& row : r.rows) {
        const QRegularExpressionMatch m =
            number.match(row.value(0).toString().section('/', 0, 0).trimmed());
        if (m.hasMatch())
            used.insert(m.captured(1).toInt());
    }
    // The search counts down, so with P9999 and P9998 taken the result is "P9997".
    for (int n = 9999; n >= 1; --n)
        if (used.count(n) == 0)
            return QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'));
    // All 9999 numbers taken: the reason goes to error and the number is empty.
    if (error)
        *error = QStringLiteral("Boş kasa adisyon numarası kalmadı: P0001 ile P9999 arasındaki "
                                "bütün numaralar açık adisyonlarda kullanılıyor. Açık kasa "
                                "adisyonlarını kapatınız.");
    return {};
}

} // namespace pos
