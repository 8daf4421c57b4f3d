/*
 * Presents the bill lines data set as a read-only table. reload resets the model and fills a
 * product-name cache. data reads each cell from the current line values when the view asks for it.
 * headerData picks Turkish or English captions by the flag that setEnglish sets. Names stay cached
 * across reloads, so only products not looked up before cost a query.
 */
#include "pos/BillLinesModel.h"

#include "core/Formatting.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "pos/PosSettings.h"
#include "pos/bill/TFDM.h"

namespace pos {

BillLinesModel::BillLinesModel(TDDSet& lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(lines) {}

QColor BillLinesModel::UnsentColor() {
    // The colour value 13557503 is stored blue-green-red: a light peach.
    const int bgr = 13557503;
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void BillLinesModel::reload() {
    beginResetModel();
    if (lines_.isActive()) {
        QStringList marks;
        QVariantList ids;
        for (int row = 0; row < lines_.recordCount(); ++row) {
            const int id = lines_.valueAt(row, lines_.fieldIndex(QStringLiteral("STOKID"))).toInt();
            // The ids check also drops duplicates within one reload. For lines with products 5, 5
            // and 7, with 5 already cached, only 7 gets a placeholder and is queried.
            if (!names_.contains(id) && !ids.contains(id)) {
                marks << QStringLiteral("?");
                ids << id;
            }
        }
        if (!ids.isEmpty()) {
            // One statement for all names not seen yet.
            const std::unique_ptr<TDDSet> found =
                OpenQuery(QStringLiteral("SELECT STOKID,ADI FROM STOK WHERE STOKID IN (") +
                              marks.join(',') + ')',
                          ids);
            // Every queried id is first cached with an empty name. A product missing from STOK
            // then shows blank and is not queried again on the next reload; the rows found
            // overwrite their entries.
            for (const QVariant& id : ids)
                names_.insert(id.toInt(), QString());
            if (found)
                for (found->first(); !found->eof(); found->next())
                    names_.insert(found->value(QStringLiteral("STOKID")).toInt(),
                                  found->value(QStringLiteral("ADI")).toString());
        }
    }
    endResetModel();
}

int BillLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !lines_.isActive() ? 0 : lines_.recordCount();
}

int BillLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BillLinesModel::data(const QModelIndex& index, int role) const {
    // rowCount is zero for an inactive data set, so every index is rejected then.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    auto field = [&](const char* name) {
        return lines_.valueAt(index.row(), lines_.fieldIndex(QString::fromLatin1(name)));
    };
    if (role == Qt::BackgroundRole)
        return field("SIP").toInt() == 0 ? QVariant(UnsentColor()) : QVariant();
    // Every column except the product name and the note is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() != Product && index.column() != Note)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Product:
        return names_.value(field("STOKID").toInt());
    case Quantity:
        // The 'g' format with 10 significant digits drops trailing zeros, so 2.0 shows as "2" and
        // 1.5 keeps its one decimal.
        return FormatLocale().toString(field("ADET").toDouble(), 'g', 10);
    case Price:
        return FormatMoney(field("BIRIMFIYAT").toDouble());
    case Note:
        return field("ACIKLAMA");
    case Discount:
        return FormatNumber(field("INDORAN").toDouble(), 2);
    case Amount:
        // The amount is quantity times unit price, e.g. 3 × 12.50 = 37.50; the line discount in
        // INDORAN is not applied to it.
        return FormatMoney(field("ADET").toDouble() * field("BIRIMFIYAT").toDouble());
    case Person:
        return field("H");
    default:
        return {};
    }
}

QVariant BillLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* turkish[] = {"Ürün",          "Adet",  "Fiyat", "Ek",
                                    "Satır İndirim", "Tutar", "Kişi"};
    static const char* english[] = {"Item", "Qty", "Price", "Adds", "Disc%", "Amount", "Person"};
    // Sections outside 0..ColumnCount-1 get no header. Both caption arrays follow the Column
    // order, so a new column needs an entry in each.
    return section >= 0 && section < ColumnCount
               ? QString::fromUtf8(english_ ? english[section] : turkish[section])
               : QVariant();
}

} // namespace pos
