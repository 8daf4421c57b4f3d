/*
 * Paints one table of the map as a button: a ring of chairs in a darker shade, the table top
 * filled with its state's colour, the table number on the top and the caption's detail wrapped
 * underneath. The size is the grid cell minus kGap, multiplied by scale_; setScale fixes the
 * widget to sizeHint so the map lays out the shrunk size. A pressed icon draws a darker fill.
 */
#include "pos/TableIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace pos {

TableIcon::TableIcon(const TableMapEntry& entry, bool large, QWidget* parent)
    : QAbstractButton(parent), entry_(entry), large_(large) {
    setObjectName(QStringLiteral("masa_") + entry.table);
    setText(entry.caption);
    setToolTip(entry.caption);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    const TableGrid grid = TableMapGrid(large);
    // Fixed at the unscaled cell minus the gap, so icons placed cell by cell keep kGap pixels
    // apart; the small grid's 120x100 cell gives 110x90.
    setFixedSize(grid.cellWidth - kGap, grid.cellHeight - kGap);
}

QSize TableIcon::sizeHint() const {
    const TableGrid grid = TableMapGrid(large_);
    // On the large grid (150x130 cells), scale 0.5 gives 70x60.
    return {qRound((grid.cellWidth - kGap) * scale_), qRound((grid.cellHeight - kGap) * scale_)};
}

void TableIcon::setScale(qreal scale) {
    // An unchanged scale returns early, so a repeated call does not resize the widget again.
    if (qFuzzyCompare(scale, scale_))
        return;
    scale_ = scale;
    setFixedSize(sizeHint());
}

QColor TableIcon::StateColour(int icon) {
    switch (icon) {
    case kTableFree:
        return QColor(0x43, 0xa0, 0x47); // green
    case kTableOccupied:
        return QColor(0xe5, 0x39, 0x35); // red
    case kTablePrinted:
        return QColor(0x1e, 0x88, 0xe5); // blue
    case kTableReserved:
        return QColor(0xff, 0xb3, 0x00); // amber
    case kTableClosed:
        return QColor(0x75, 0x75, 0x75); // grey
    case kTableSpecial:
        return QColor(0x8e, 0x24, 0xaa); // purple
    default:
        return QColor(0x00, 0x89, 0x7b); // teal
    }
}

void TableIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all = rect();
    // The upper 55% holds the picture and the rest the caption; a height of 120 gives a picture 66
    // high.
    const int pictureHeight = all.height() * 55 / 100;
    const QRectF picture(all.left() + 4, all.top() + 2, all.width() - 8, pictureHeight - 4);
    QColor fill = StateColour(entry_.icon);
    if (isDown())
        fill = fill.darker(130);

    // Chairs around the table, one per seat (at most ten shown).
    const int chairs = std::clamp(entry_.seats > 0 ? entry_.seats : 4, 2, 10);
    // A table with no seats recorded draws 4 chairs, and the count stays between 2 and 10, so 12
    // seats draw 10.
    const QPointF centre = picture.center();
    const qreal rx = picture.width() / 2 - 6;
    const qreal ry = picture.height() / 2 - 6;
    // A shrunk large icon draws with the small icon's sizes.
    const bool large = large_ && scale_ > 0.85;
    const qreal chair = large ? 7 : 5;
    p.setPen(Qt::NoPen);
    p.setBrush(fill.darker(150));
    for (int i = 0; i < chairs; ++i) {
        // The angle starts at minus a quarter turn, so the first chair sits at the top and the
        // others follow evenly; with 4 chairs they sit at top, right, bottom and left.
        const qreal a = 2 * M_PI * i / chairs - M_PI / 2;
        p.drawEllipse(QPointF(centre.x() + rx * qCos(a), centre.y() + ry * qSin(a)), chair, chair);
    }
    // The table top.
    const QRectF top = picture.adjusted(chair + 6, chair + 4, -chair - 6, -chair - 4);
    // The top is inset by a chair's radius plus a margin, so the chairs stay around it rather than
    // on it.
    QPainterPath shape;
    if (entry_.defined)
        shape.addRoundedRect(top, 10, 10);
    else
        shape.addEllipse(top); // a bill on a number that is not a table
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(170), 2));
    p.drawPath(shape);
    if (entry_.hasSplitBills) {
        // A second, smaller top: the table's bill is split.
        p.setBrush(fill.lighter(130));
        // The second top covers the lower right of the first, from 55% of its width and 45% of its
        // height.
        p.drawRoundedRect(top.adjusted(top.width() * 0.55, top.height() * 0.45, 0, 0), 4, 4);
    }
    QFont number = font();
    number.setBold(true);
    number.setPointSize(large ? 15 : 11);
    p.setFont(number);
    p.setPen(entry_.icon == kTableReserved ? Qt::black : Qt::white);
    p.drawText(top, Qt::AlignCenter, entry_.table);

    // The caption under the picture, wrapped.
    QFont small = font();
    small.setPointSize(large ? 8 : 7);
    p.setFont(small);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect caption(all.left(), all.top() + pictureHeight, all.width(),
                        all.height() - pictureHeight);
    // The caption starts with the table number and a colon; the number is already on the top, so
    // only the text after the first colon is drawn, or the whole caption when it has no colon.
    const int colon = entry_.caption.indexOf(':');
    const QString detail = colon < 0 ? entry_.caption : entry_.caption.mid(colon + 1);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, detail);
}

} // namespace pos
