/*
 * Stops windows from closing while a command runs, and also stops user input while a Waiting scope
 * is alive. Running and Waiting are scope objects: each constructor raises a counter on the single
 * gate and installs an application-wide event filter on first need, and each destructor lowers
 * that counter. When both counters reach zero, the filter is removed, a window close refused in
 * the meantime is replayed through the event loop, and idle is emitted.
 */
#include "platform/CommandGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace pos {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

} // namespace

CommandGate::CommandGate() = default;

CommandGate& CommandGate::instance() {
    static CommandGate gate;
    return gate;
}

CommandGate::Running::Running() {
    instance().enter(instance().running_);
}

CommandGate::Running::~Running() {
    instance().leave(instance().running_);
}

CommandGate::Waiting::Waiting() {
    instance().enter(instance().waiting_);
}

CommandGate::Waiting::~Waiting() {
    instance().leave(instance().waiting_);
}

void CommandGate::enter(int& counter) {
    ++counter;
    // With no application object yet, no filter goes in and filtering_ stays false, so a later
    // enter tries again.
    if (!filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
}

void CommandGate::leave(int& counter) {
    if (counter > 0)
        --counter;
    // Overlapping scopes of either kind keep the filter until the last one ends.
    if (running_ > 0 || waiting_ > 0)
        return;
    if (filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
        filtering_ = false;
    }
    if (closeWanted_) {
        // Asked for while the command ran: done now, from the event loop.
        QMetaObject::invokeMethod(closeWanted_.data(), "close", Qt::QueuedConnection);
        closeWanted_.clear();
    }
    // Emitted each time both counters return to zero, even if no filter was ever installed.
    emit idle();
}

bool CommandGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        !watched->inherits("QDialog")) {
        // Neither the bill nor the command may vanish under the command's feet; the command's
        // own messages and windows close as usual.
        closeWanted_ = watched;
        event->ignore();
        return true;
    }
    // Input is swallowed only while a Waiting scope lives; a Running scope alone still lets the
    // user type and click.
    if (waiting_ > 0 && isInput(event->type())) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pos
