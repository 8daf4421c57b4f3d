/*
 * Checks that a window fits each terminal screen: it lays the window out at a screen size, then
 * gathers its visible controls with their on-screen rectangles. It reports a window larger than
 * the screen, scroll bars too thin for a finger, controls clipped where no scroll area can reach
 * them, captions that need more room than they have, and unrelated controls that overlap.
 * FaultsAtTerminalSizes runs this for each size in TerminalScreens, saving a screenshot at each
 * one; ExpectFitsTerminalScreens turns the gathered faults into one test failure.
 */
#include "tests/support/WindowFit.h"

#include "tests/support/Screenshots.h"
#include "ui/TouchControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace pos::test {

namespace {

// Room a button's frame and margins take around its caption.
constexpr int kButtonPadX = 8;
constexpr int kButtonPadY = 4;

// One checked control; all rectangles are in the window's coordinates so any two can be
// intersected.
struct Control {
    QWidget* widget;
    QRect rect;              // in window coordinates
    QRect visible;           // the part not clipped by the window or its ancestors
    bool scrollable = false; // clipped only where a scroll area can bring it into view
};

// A readable label for a fault. A button BtnSave with caption Save gives BtnSave "Save"; an
// unnamed widget falls back to its class name.
QString nameOf(const QWidget* w) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    // Line breaks are flattened so each fault stays on one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QString sizeText(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Parts of composite controls are checked as the control itself.
bool insideComposite(const QWidget* w, const QWidget* window) {
    // The climb stops at the window, so the window itself never counts as a composite.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QScrollBar*>(p))
            return true;
        // Item views, text boxes: their viewport and scroll bars are theirs.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p);
            area && !qobject_cast<const QScrollArea*>(p))
            return true;
    }
    // A QScrollArea's children are checked one by one, unlike those of other scroll areas.
    return false;
}

// Labels without text (spacers, pictures) are left out, since they have no caption and may lie
// under other controls.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QTabBar*>(w) ||
           (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

// Where a control lies and what of it can be seen, walking up to the window. A scroll area's
// viewport clips only what its content cannot scroll to.
Control locate(QWidget* w, QWidget* window, const QSize& screen) {
    // The widget's rectangle mapped into the window; visible is narrowed from it below.
    Control c{w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()), {}, false};
    // Cut to both the window and the screen, so a window larger than the screen clips the controls
    // beyond the screen edge.
    QRect visible = c.rect & QRect(QPoint(0, 0), window->size()) & QRect(QPoint(0, 0), screen);
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const QRect area(p->mapTo(window, QPoint(0, 0)), p->size());
        // Only a viewport that belongs to a QScrollArea gets the scrolling allowance.
        auto* scroll = qobject_cast<QScrollArea*>(p->parentWidget());
        if (scroll && scroll->viewport() == p) {
            // Reachable when the content holds it and the bars can move that far.
            QWidget* content = scroll->widget();
            const QRect inContent(w->mapTo(content, QPoint(0, 0)), w->size());
            const QRect all(QPoint(0, 0), content->size());
            // Reachable sideways when the control lies inside the content and the content fits, or
            // the bar can move the whole overflow. Content 600 wide in a 400 viewport needs a bar
            // maximum of at least 200.
            const bool horizontal =
                inContent.left() >= 0 && inContent.right() <= all.right() &&
                (all.width() <= p->width() ||
                 (scroll->horizontalScrollBar()->isVisible() &&
                  scroll->horizontalScrollBar()->maximum() >= all.width() - p->width()));
            const bool vertical =
                inContent.top() >= 0 && inContent.bottom() <= all.bottom() &&
                (all.height() <= p->height() ||
                 (scroll->verticalScrollBar()->isVisible() &&
                  scroll->verticalScrollBar()->maximum() >= all.height() - p->height()));
            // Still cut to the viewport, but marked scrollable, so the difference is not reported
            // as clipping.
            if (horizontal && vertical) {
                c.scrollable = true;
                visible &= area;
                continue;
            }
        }
        // Any other ancestor simply clips to its own rectangle.
        visible &= area;
    }
    c.visible = visible;
    return c;
}

// Non-label widgets can ask for wrapping through a "wordWrap" property; when it is absent toBool
// gives false.
bool wraps(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->wordWrap();
    return w->property("wordWrap").toBool();
}

// The size a caption needs in a given width, by the metrics of the control's own font.
QSize captionSize(const QString& caption, const QFont& font, int width, bool wrap) {
    // The control's own font is measured, so a larger font on one button is checked with its real
    // sizes.
    const QFontMetrics metrics(font);
    QSize need;
    const int flags = Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
    // The box is 100000 high so that height never limits the measurement; the width is at least 1
    // so a zero room still wraps.
    const QRect box = metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), flags, caption);
    need = box.size();
    // A long word would otherwise be broken or spill past the box without the bounding rectangle
    // showing it.
    if (wrap) {
        // Wrapping breaks between words only: the longest word must fit on its own.
        for (const QString& word :
             caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            QString shown = word;
            // The '&' mnemonic mark is not drawn, so it is left out of the width.
            shown.remove(QLatin1Char('&'));
            need.setWidth(qMax(need.width(), metrics.horizontalAdvance(shown)));
        }
    }
    return need;
}

// Returns empty when the caption fits or is not checked, otherwise text saying what it needs
// against what it has.
QString captionFault(QWidget* w) {
    QString caption;
    QSize room;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Rich text lays itself out and is not measured.
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        caption = label->text();
        room = label->contentsRect().size();
        caption.remove(QLatin1Char('&')); // labels show mnemonics only with a buddy
        if (caption.trimmed().isEmpty())
            return {};
        // A negative indent is treated as none. A 100x20 label with margin 2 and no indent gets a
        // room of 96x16.
        const int indent = label->indent() > 0 ? label->indent() : 0;
        room.rwidth() -= 2 * label->margin() + indent;
        room.rheight() -= 2 * label->margin();
        const QSize need = captionSize(caption, label->font(), room.width(), label->wordWrap());
        if (need.width() > room.width() || need.height() > room.height())
            return QStringLiteral("caption needs %1, has %2").arg(sizeText(need), sizeText(room));
        return {};
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().trimmed().isEmpty())
        return {};
    // Buttons that paint themselves (table icons) lay out their own text.
    if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w) &&
        !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w))
        return {};
    caption = button->text();
    room = button->size();
    // A check box or radio button loses its indicator, the label spacing and 2 more pixels from
    // the width.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const int indicator =
            button->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, button) +
            button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, button);
        room.rwidth() -= indicator + 2;
    } else {
        // An icon takes its width plus 4.
        if (!button->icon().isNull())
            room.rwidth() -= button->iconSize().width() + 4;
        // A 120x40 button without an icon gets a room of 112x36.
        room -= QSize(kButtonPadX, kButtonPadY);
    }
    const QSize need = captionSize(caption, button->font(), room.width(), wraps(w));
    if (need.width() > room.width() || need.height() > room.height())
        return QStringLiteral("caption needs %1, has %2").arg(sizeText(need), sizeText(room));
    return {};
}

// The list or area a scroll bar moves.
const QWidget* scrollOwner(const QScrollBar* bar) {
    // The nearest scroll area above the bar names the fault; a free-standing bar is named after
    // itself.
    for (const QWidget* p = bar->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return p;
    return bar;
}

// Strict ancestry only: a widget does not contain itself.
bool contains(const QWidget* outer, const QWidget* inner) {
    for (const QWidget* p = inner->parentWidget(); p; p = p->parentWidget())
        if (p == outer)
            return true;
    return false;
}

} // namespace

// Returns every fault found, empty when the window fits; the caller must have shown and laid out
// the window first.
QStringList WindowFitFaults(QWidget* window, const QSize& screen) {
    QStringList faults;
    if (window->width() > screen.width() || window->height() > screen.height())
        faults << QStringLiteral("window is %1, larger than the screen %2 (it needs at least %3)")
                      .arg(sizeText(window->size()), sizeText(screen),
                           sizeText(window->minimumSizeHint()));

    std::vector<Control> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets, separate windows and zero-sized widgets cannot be seen or touched here,
        // so they are skipped.
        if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
            // Only a bar that can move is checked; a bar with nothing to scroll may be thin.
            if (thickness < kFingerScrollBar && bar->maximum() > bar->minimum())
                faults << QStringLiteral("%1: scroll bar %2 px thick, a finger needs %3")
                              .arg(nameOf(scrollOwner(bar)))
                              .arg(thickness)
                              .arg(kFingerScrollBar);
            // Scroll bars are never added to the controls, so they take no part in the overlap
            // check.
            continue;
        }
        if (!isControl(w) || insideComposite(w, window))
            continue;
        controls.push_back(locate(w, window, screen));
    }

    for (const Control& c : controls) {
        // Clipping that a scroll area can undo is allowed.
        if (c.visible != c.rect && !c.scrollable)
            faults << QStringLiteral("%1: at %2, only %3 can be seen")
                          .arg(nameOf(c.widget), rectText(c.rect), rectText(c.visible));
        if (const QString caption = captionFault(c.widget); !caption.isEmpty())
            faults << nameOf(c.widget) + QStringLiteral(": ") + caption;
    }
    // Every pair is compared once, j starting after i.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            // A control and one inside it (a button in a group, say) overlap by design.
            if (contains(a.widget, b.widget) || contains(b.widget, a.widget))
                continue;
            const QRect both = a.visible & b.visible;
            // A shared edge or a 1-pixel sliver is ignored; an intersection of at least 2x2 is
            // reported.
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 overlaps %2 (%3)")
                              .arg(nameOf(a.widget), nameOf(b.widget), rectText(both));
        }
    }
    return faults;
}

// The "shownWhole" property remembers a maximized window, because the state is cleared below and a
// later call at another size would no longer see it.
void ShowAtScreenSize(QWidget* window, const QSize& screen) {
    // A window shown maximized takes the whole screen at every size.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        window->setProperty("shownWhole", true);
    // Main windows always take the whole screen.
    const bool whole =
        qobject_cast<QMainWindow*>(window) || window->property("shownWhole").toBool();
    if (whole) {
        // The offscreen screen has a size of its own: the terminal's is given here.
        window->setWindowState(Qt::WindowNoState);
        window->resize(screen);
    } else {
        // A window never sized explicitly gets its preferred size before being fitted.
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        FitWindowTo(window, screen);
    }
    // Events are then processed for 5 rounds so that layout changes caused by the new size can
    // take effect before measuring.
    window->show();
    // Layouts settle over a few rounds (a size change may show or hide scroll bars).
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

// Built once and shared by every call.
const QList<QSize>& TerminalScreens() {
    static const QList<QSize> screens = {{1024, 768}, {1280, 800}, {1920, 1080}};
    return screens;
}

// Returns the faults of all sizes, each prefixed with its size, for example "1024x768 BtnOk
// overlaps ...".
QStringList FaultsAtTerminalSizes(QWidget* window, const QString& name,
                                  const std::function<void(const QSize&)>& atSize) {
    QStringList all;
    // The designed size is taken before the first resize, so each screen starts from it.
    const QSize designed = window->size();
    const bool resized = window->testAttribute(Qt::WA_Resized);
    for (const QSize& screen : TerminalScreens()) {
        // Each size starts from the window's own size, as a fresh window would.
        if (resized)
            window->resize(designed);
        ShowAtScreenSize(window, screen);
        // Lets the caller change the window at each size after it is shown and before it is
        // measured and photographed.
        if (atSize)
            atSize(screen);
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        SaveScreenshot(window, QStringLiteral("sizes-") + name + QLatin1Char('-') + size);
        for (const QString& fault : WindowFitFaults(window, screen))
            all << size + QStringLiteral(" ") + fault;
    }
    // The window is left hidden, whatever state the loop ended in.
    window->hide();
    return all;
}

// A non-fatal check: the test goes on and every fault of every size is listed in one message.
void ExpectFitsTerminalScreens(QWidget* window, const QString& name,
                               const std::function<void(const QSize&)>& atSize) {
    const QStringList faults = FaultsAtTerminalSizes(window, name, atSize);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace pos::test
