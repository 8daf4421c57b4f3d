/*
 * Shows the table map in a scroll area: setEntries replaces the TableIcon children of a canvas,
 * and layoutIcons moves placed icons to their stored positions, flows the others into free cells
 * fitted to the viewport's width and sizes the canvas around them. One event filter watches the
 * canvas and every icon. Outside placement mode a click or the first menu action emits
 * tableClicked, and a left release on empty canvas emits emptySpaceClicked. In placement mode a
 * click only selects a table, and a long enough drag goes through moveTable, which confirms and
 * stores the position before the entry and icon change. icons_ and entries_ pair up by index.
 */
#include "pos/TableMapView.h"
#include "pos/PosSettings.h"
#include "pos/TableIcon.h"

#include "core/LoginContext.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace pos {

namespace {

// How far a finger moves before a touch in placement mode counts as a drag.
constexpr int kTableViewDragDistance = 12;

} // namespace

// ---- one icon --------------------------------------------------------------------------

// ---- the map ---------------------------------------------------------------------------

TableMapView::TableMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TableMapView"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("TableMapScroll"));
    // Not resizable, so the canvas keeps the size layoutIcons gives it and scroll bars appear when
    // icons reach past the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("TableMapCanvas"));
    // Filtered so a release on empty space can be told apart from one on an icon.
    canvas_->installEventFilter(this);
    scroll_->setWidget(canvas_);
    // Wide scroll bars a finger can use.
    scroll_->verticalScrollBar()->setMinimumWidth(28);
    scroll_->horizontalScrollBar()->setMinimumHeight(28);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

void TableMapView::setEntries(const std::vector<TableMapEntry>& entries) {
    // Read once per rebuild; layoutIcons uses the same grid the icons were built with.
    large_ = LargeTableIcons();
    for (TableIcon* icon : icons_) {
        // Gone at once for the eye and for lookups by name; deleted once its click is over.
        icon->hide();
        icon->setObjectName(QString());
        icon->deleteLater();
    }
    icons_.clear();
    // Kept in the same order as icons_, since layoutIcons pairs entries_[k] with icons_[k].
    entries_ = entries;
    for (const TableMapEntry& entry : entries_) {
        auto* icon = new TableIcon(entry, large_, canvas_);
        icon->installEventFilter(this);
        const QString table = entry.table;
        // The table number is captured by value, so the slot needs neither the entry nor the icon.
        connect(icon, &QAbstractButton::clicked, this, [this, table] {
            if (placement_)
                selected_ = table; // a click only picks the table to move
            else
                emit tableClicked(table);
        });
        connect(icon, &QWidget::customContextMenuRequested, this,
                [this, icon](const QPoint& at) { showMenu(icon, icon->mapToGlobal(at)); });
        icon->show();
        icons_.push_back(icon);
    }
    layoutIcons();
}

void TableMapView::setPlacementMode(bool on) {
    placement_ = on;
    selected_.clear();
}

TableIcon* TableMapView::icon(const QString& table) const {
    // Entries may share a number, in which case the first icon with it is returned.
    for (TableIcon* i : icons_)
        if (i->entry().table == table)
            return i;
    return nullptr;
}

void TableMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutIcons();
}

void TableMapView::layoutIcons() {
    const TableGrid grid = TableMapGrid(large_);
    std::vector<QRect> taken;
    QRect bounds(0, 0, 1, 1);
    // Stored positions are reserved first; bounds starts as a 1x1 rectangle at the origin and
    // grows with each icon.
    for (size_t k = 0; k < icons_.size(); ++k) {
        if (!entries_[k].placed)
            continue;
        icons_[k]->move(entries_[k].position);
        taken.push_back(icons_[k]->geometry());
        bounds |= icons_[k]->geometry();
    }
    // The viewport gives the column count, at least one: a 1000-pixel viewport on the small grid
    // gives (1000-8)/120 = 8 columns.
    const int width = qMax(scroll_->viewport()->width(), grid.cellWidth + grid.margin);
    const int columns = qMax(1, (width - grid.margin) / grid.cellWidth);
    int cell = 0;
    for (size_t k = 0; k < icons_.size(); ++k) {
        if (entries_[k].placed)
            continue;
        QRect r;
        for (;; ++cell) {
            r = QRect(QPoint(grid.margin + (cell % columns) * grid.cellWidth,
                             grid.margin + (cell / columns) * grid.cellHeight),
                      icons_[k]->size());
            if (std::none_of(taken.begin(), taken.end(),
                             [&r](const QRect& t) { return t.intersects(r); }))
                break;
        }
        ++cell;
        icons_[k]->move(r.topLeft());
        taken.push_back(r);
        bounds |= r;
    }
    // The canvas is at least the viewport's size, so a click anywhere in the view lands on it.
    canvas_->resize(qMax(bounds.right() + grid.margin, scroll_->viewport()->width()),
                    qMax(bounds.bottom() + grid.margin, scroll_->viewport()->height()));
}

void TableMapView::showMenu(TableIcon* icon, const QPoint& globalPos) {
    if (placement_)
        return;
    // The previous menu is deleted later, as it may still be handling its own events.
    if (menu_)
        menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("TableMapMenu"));
    const QString table = icon->entry().table;
    QAction* orders = menu_->addAction(QStringLiteral("Yeni Siparişleri  Gir"));
    orders->setObjectName(QStringLiteral("MnYeniSiparis"));
    connect(orders, &QAction::triggered, this, [this, table] { emit tableClicked(table); });
    QAction* name = menu_->addAction(QStringLiteral("Masaya Isim / Adisyon No Yaz"));
    name->setObjectName(QStringLiteral("MnIsimYaz"));
    connect(name, &QAction::triggered, this, [this, table] { emit nameRequested(table); });
    menu_->popup(globalPos);
}

bool TableMapView::spotIsFree(const QString& table, const QRect& area) const {
    return std::none_of(icons_.begin(), icons_.end(), [&](const TableIcon* i) {
        // The moving icon's current place does not count against itself.
        return i->entry().table != table && i->geometry().intersects(area);
    });
}

bool TableMapView::moveTable(const QString& table, const QPoint& to) {
    TableIcon* moving = icon(table);
    if (!moving)
        return false;
    // Negative coordinates are clamped to 0 so the icon stays on the canvas.
    const QPoint at(qMax(0, to.x()), qMax(0, to.y()));
    if (!spotIsFree(table, QRect(at, moving->size())))
        return false;
    if (!Confirm(table + QStringLiteral(" Nolu Masa Buraya Taşınacak ; Emin misiniz ?")))
        return false;
    const QString department =
        department_.isEmpty() ? LoginContext::current().DepartmentCode : department_;
    // The position is stored before anything local changes; a refusal leaves entries_ and the icon
    // unchanged.
    if (!StoreTablePosition(department, table, at))
        return false;
    // Every entry with this number takes the new position, so a later layoutIcons keeps it there.
    for (TableMapEntry& e : entries_) {
        if (e.table == table) {
            e.position = at;
            e.placed = true;
        }
    }
    moving->move(at);
    emit tableMoved(table, at);
    return true;
}

bool TableMapView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        // In placement mode a release on empty canvas emits nothing.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !placement_)
            emit emptySpaceClicked();
        return false;
    }
    auto* icon = qobject_cast<TableIcon*>(watched);
    if (!icon || !placement_)
        return false;
    // The cast is used only in the mouse cases below.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            dragged_ = icon;
            dragStart_ = icon->pos();
            // The press point inside the icon, so the icon follows the finger without jumping.
            dragOffset_ = mouse->position().toPoint();
            selected_ = icon->entry().table;
            icon->raise();
        }
        return false;
    case QEvent::MouseMove:
        if (dragged_ == icon) {
            icon->move(icon->mapToParent(mouse->position().toPoint()) - dragOffset_);
            // The move is consumed, so the button does not handle the drag.
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (dragged_ == icon) {
            const QPoint target = icon->pos();
            dragged_ = nullptr;
            // The icon goes back to its start first, so a cancelled or refused move leaves it
            // there; moveTable moves it on success. A drag of 5 right and 4 down (9 < 12) stays a
            // click, and the release passes on, so the button's click still selects the table.
            icon->move(dragStart_);
            if ((target - dragStart_).manhattanLength() >= kTableViewDragDistance)
                moveTable(icon->entry().table, target);
        }
        return false;
    default:
        return false;
    }
}

} // namespace pos
