#pragma once

#include "pos/TableMap.h"
#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <vector>

class QScrollArea;

namespace pos {

// One table of the map: a table shape in the colour of its state with the caption under it,
// painted here so that it reads the same on every terminal. Its object name is "masa_" + table.
class TableIcon : public QAbstractButton {
    Q_OBJECT
public:
    TableIcon(const TableMapEntry& entry, bool large, QWidget* parent);
    const TableMapEntry& entry() const { return entry_; }
    QSize sizeHint() const override;
    // Draws the icon smaller (or back at full size) so that a wide map fits a narrow screen.
    void setScale(qreal scale);
    // The fill colour of a state's icon.
    static QColor StateColour(int icon);
    // Space between an icon and the next cell of the grid.
    static constexpr int kGap = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableMapEntry entry_;
    bool large_;
    qreal scale_ = 1;
};

} // namespace pos
