/*
 * Drives a shown TableMapView filled from ReadTableMap and checks its signals and placement
 * behaviour. The test finds table icons by the object name "masa_" plus the table number and sends
 * synthetic touches to them. It covers opening a bill, touching empty canvas, moving icons under
 * confirmation with storage in MASALAR, rebuilding from stored places, and small icons.
 */
#include "pos/TableMapView.h"
#include "core/ParamStore.h"
#include "pos/TableActions.h"
#include "pos/TableMap.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace pos::test {
namespace {

class TableMapViewTest : public TableTest {};

TEST_P(TableMapViewTest, ATouchOnATableIconOpensItsBill) {
    table("1");
    table("5");
    bill("5", 3, "G1", 42);
    TableMapView view;
    view.resize(800, 600);
    view.show();
    view.setEntries(ReadTableMap("01"));
    QStringList clicked;
    // The slot opens the touched table's bill through ClickTable, which loads it into fdm's
    // tAdisyon.
    QObject::connect(&view, &TableMapView::tableClicked, [&](const QString& t) {
        clicked << t;
        EXPECT_EQ(ClickTable(*fdm, t), TableClick::BillOpened);
    });
    EXPECT_TRUE(textOf(&view, "masa_5").startsWith("5:(3  G1) Sure:01:15 42,00 TL"));
    tapTable(&view, "5");
    EXPECT_EQ(clicked, QStringList{"5"});
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "5");

    // A touch on empty space asks for the table dialog.
    int empty = 0;
    QObject::connect(&view, &TableMapView::emptySpaceClicked, [&empty] { ++empty; });
    QWidget* canvas = widget<QWidget>(&view, "TableMapCanvas");
    // The corner point lies 5 px inside the canvas's bottom right, away from the icons. Sending a
    // press and then a release counts as one empty-space touch.
    const QPointF corner(canvas->width() - 5, canvas->height() - 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent touch(type, corner, canvas->mapToGlobal(corner), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &touch);
    }
    EXPECT_EQ(empty, 1);

    // Placement mode: a touch only picks the table; a drop on a free spot is asked and kept,
    // a drop on another icon is refused without a question.
    view.setPlacementMode(true);
    // In placement mode a touch only selects the table, so clicked still holds one entry.
    tap(&view, "masa_1");
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(view.selectedTable(), "1");
    int moved = 0;
    QObject::connect(&view, &TableMapView::tableMoved, [&moved] { ++moved; });
    // A drop onto table 5's icon is refused before any question, so no Confirm expectation is set
    // for it.
    EXPECT_FALSE(view.moveTable("1", view.icon("5")->pos() + QPoint(5, 5)));
    Responder().expectMessage(MessageKind::Confirm,
                              "1 Nolu Masa Buraya Taşınacak ; Emin misiniz ?");
    EXPECT_TRUE(view.moveTable("1", QPoint(400, 300)));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(view.icon("1")->pos(), QPoint(400, 300));
    const StatementResult at = sql("SELECT XPOS,YPOS FROM MASALAR WHERE MASANO='1'");
    EXPECT_EQ(QPoint(at.value(0, 0).toInt(), at.value(0, 1).toInt()), QPoint(400, 300));
    // The false answer declines the move: the method returns false and the stored XPOS stays 400.
    Responder().expectMessage(MessageKind::Confirm, "Buraya Taşınacak", false);
    EXPECT_FALSE(view.moveTable("1", QPoint(600, 300)));
    EXPECT_EQ(sql("SELECT XPOS FROM MASALAR WHERE MASANO='1'").value().toInt(), 400);

    // Rebuilt with the stored places: the table stands where it was dropped.
    WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
    view.setEntries(ReadTableMap("01"));
    // The icon found by object name must be the one icon() returns, standing at the stored point.
    auto* rebuilt = widget<QAbstractButton>(&view, "masa_1");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt, view.icon("1"));
    EXPECT_EQ(rebuilt->pos(), QPoint(400, 300));

    // The small pictures when the setting asks for them.
    const QSize large = rebuilt->size();
    // A value of "0" selects the small pictures, so the rebuilt icon is smaller in both width and
    // height.
    WriteParam("Icons", "Masa Resimleri Büyük / Küçük (1/0)", "0");
    view.setEntries(ReadTableMap("01"));
    const QSize small = view.icon("1")->size();
    EXPECT_LT(small.width(), large.width());
    EXPECT_LT(small.height(), large.height());
}

POS_DB_TEST_SUITE(TableMapViewTest);

} // namespace
} // namespace pos::test
