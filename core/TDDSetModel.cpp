/*
 * Presents a TDDSet to Qt views as a flat table, with rows from recordCount, columns from
 * fieldCount and cells from valueAt. Cell edits go through the dataset's setRecNo, edit, setValue
 * and post, so its refusals and events apply. The constructor wires the set's signals: dataChanged
 * resets the whole model, while the two page signals bracket rows a page adds, so a view scrolling
 * to the end pulls more pages through canFetchMore and fetchMore.
 */
#include "core/TDDSetModel.h"

#include "core/TDDSet.h"

namespace pos {

TDDSetModel::TDDSetModel(TDDSet* set, QObject* parent) : QAbstractTableModel(parent), set_(set) {
    // Any change of rows or values resets the whole model, so views query every count and cell
    // again.
    connect(set_, &TDDSet::dataChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(set_, &TDDSet::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(set_, &TDDSet::rowsAppended, this, [this] { endInsertRows(); });
}

bool TDDSetModel::canFetchMore(const QModelIndex& parent) const {
    // Only the invalid (top-level) parent has rows; any other parent has none and never fetches.
    return !parent.isValid() && set_->canFetchMore();
}

void TDDSetModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        set_->fetchMore();
}

int TDDSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : set_->recordCount();
}

int TDDSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : set_->fieldCount();
}

QVariant TDDSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return set_->valueAt(index.row(), index.column());
}

QVariant TDDSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return set_->fieldNames().value(section);
    // Vertical headers number rows from 1: row 0 shows 1.
    return section + 1;
}

Qt::ItemFlags TDDSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editing depends only on ukModify; whether inserts or deletes are allowed does not matter
    // here.
    if (set_->eAllowedUpdateKinds & TDDSet::ukModify)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDDSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A row the set cannot move to is refused before edit() is tried.
    if (!index.isValid() || role != Qt::EditRole || !set_->setRecNo(index.row()))
        return false;
    if (!set_->edit())
        return false;
    // The column index becomes the field name. setData returns whatever post returns.
    set_->setValue(set_->fieldNames().value(index.column()), value);
    return set_->post();
}

} // namespace pos
