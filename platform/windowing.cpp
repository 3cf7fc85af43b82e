/*
 * Shows the wait cursor without stacking repeated override entries, and blocks closing by setting
 * a dynamic property on the window and installing one shared event filter that refuses each Close
 * event while that property is true; remove and restore set and clear both together.
 */
#include "platform/windowing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QWidget>

namespace windowing {
namespace {

const char* const kCloseRemoved = "sysMenuCloseRemoved";

// Refuses close events of the windows whose Close item is removed.
class CloseGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->property(kCloseRemoved).toBool()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

CloseGuard* Guard() {
    // Created on first use and never deleted, so the same pointer is installed on and later
    // removed from every window.
    static CloseGuard* guard = new CloseGuard;
    return guard;
}

}  // namespace

void SetWaitCursor(bool on) {
    // Qt's override cursors stack, so pushing only when the wait cursor is not on top and popping
    // only when it is keeps repeated calls with the same value from piling up entries.
    if (on == IsWaitCursor()) return;
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

bool IsWaitCursor() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

void RemoveSysMenuClose(QWidget* window) {
    if (!window || IsSysMenuCloseRemoved(window)) return;
    window->installEventFilter(Guard());
    window->setProperty(kCloseRemoved, true);
}

void RestoreSysMenuClose(QWidget* window) {
    if (!window || !IsSysMenuCloseRemoved(window)) return;
    window->setProperty(kCloseRemoved, false);
    window->removeEventFilter(Guard());
}

bool IsSysMenuCloseRemoved(const QWidget* window) {
    return window && window->property(kCloseRemoved).toBool();
}

void ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace windowing
