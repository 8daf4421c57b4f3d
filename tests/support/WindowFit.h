#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace pos::test {

// The thinnest scroll bar a finger can drag.
inline constexpr int kFingerScrollBar = 40;

// What a person sees wrong on a shown top-level window that is given `screen` (a window larger
// than the screen is itself a fault). One line per fault, naming the control by its object name
// (or class and caption):
// - a button or field that lies wholly or partly outside the screen, the window or an area that
//   clips it (its parent), unless a scroll area can bring it into view;
// - a button or field that overlaps another one it does not contain;
// - a caption that does not fit its control by the metrics of the font the control uses
//   (word-wrapped where the control wraps: QLabel::wordWrap, or the dynamic property "wordWrap"
//   of a button that paints its caption wrapped);
// - a scroll bar a list shows that is thinner than a finger.
QStringList WindowFitFaults(QWidget* window, const QSize& screen);

// Lays a window out at a screen size the way it is shown there: a main window takes the whole
// screen, a dialog keeps its own size but no more than the screen. Shows it and lets layouts
// settle.
void ShowAtScreenSize(QWidget* window, const QSize& screen);

// The screen sizes every window of the terminals must fit.
const QList<QSize>& TerminalScreens();

// Shows a window at each terminal screen size, saves a screenshot of each ("sizes-" + name +
// "-WxH") and returns the faults found, each prefixed with its size. `atSize`, when given, runs
// after the window is laid out at a size and before it is checked.
QStringList FaultsAtTerminalSizes(QWidget* window, const QString& name,
                                  const std::function<void(const QSize&)>& atSize = {});

// Expects FaultsAtTerminalSizes to find nothing; the failure lists the faults.
void ExpectFitsTerminalScreens(QWidget* window, const QString& name,
                               const std::function<void(const QSize&)>& atSize = {});

} // namespace pos::test
