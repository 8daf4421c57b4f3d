#pragma once

#include <QAbstractTableModel>

namespace pos {

class TDDSet;

// A grid's view of a TDDSet: one row per record, one column per field; edits go through the
// dataset (edit, set, post), so its rules and events apply.
class TDDSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDDSetModel(TDDSet* set, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A paged dataset reads its next page when the view scrolls to the end.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    TDDSet* set_;
};

} // namespace pos
