#pragma once

#include "pos/TableIcon.h"
#include "pos/TableMap.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <vector>

class QScrollArea;

namespace pos {

// The table map of the "Masa" page: large touch icons, placed ones at their position, the
// others flowed in rows. In placement mode an icon is dragged to a free spot and, once
// confirmed, its place is stored.
class TableMapView : public QWidget {
    Q_OBJECT
public:
    explicit TableMapView(QWidget* parent = nullptr);

    void setEntries(const std::vector<TableMapEntry>& entries);
    const std::vector<TableMapEntry>& entries() const { return entries_; }
    void setPlacementMode(bool on);
    bool placementMode() const { return placement_; }
    // The department whose positions are stored (the terminal's when empty).
    void setDepartment(const QString& department) { department_ = department; }
    TableIcon* icon(const QString& table) const;
    // The table last touched in placement mode.
    const QString& selectedTable() const { return selected_; }

    // Moves a table's icon to a spot, as a drop does: refused where another icon stands,
    // otherwise asked, stored and told. True when the table moved.
    bool moveTable(const QString& table, const QPoint& to);

signals:
    void tableClicked(const QString& table);
    void emptySpaceClicked();
    void tableMoved(const QString& table, const QPoint& to);
    void nameRequested(const QString& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutIcons();
    // How much the map shrinks to fit the view's width (never in placement mode).
    qreal fitScale() const;
    void showMenu(TableIcon* icon, const QPoint& globalPos);
    bool spotIsFree(const QString& table, const QRect& area) const;

    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::vector<TableMapEntry> entries_;
    std::vector<TableIcon*> icons_;
    QPointer<QMenu> menu_;
    bool placement_ = false;
    bool large_ = true;
    qreal scale_ = 1; // placed tables drawn closer together when the map is wider than the view
    QString department_;
    QString selected_;
    // Dragging in placement mode.
    QPointer<TableIcon> dragged_;
    QPoint dragOffset_;
    QPoint dragStart_;
};

} // namespace pos
