#pragma once
// Window services: the wait cursor, the Close item of a window's system menu, bringing a window
// forward.

class QWidget;

namespace windowing {

// The hourglass: shown over the whole application while a sequence runs.
void SetWaitCursor(bool on);
bool IsWaitCursor();

// Removes the window's Close item: every close request (title bar, keyboard, close()) is
// refused until RestoreSysMenuClose. The title-bar button stays: changing a shown window's
// flags makes a new native window, which the window manager places anew (it crept up by its
// title bar on each sequence) and which sends a fresh round of activation events.
void RemoveSysMenuClose(QWidget* window);
void RestoreSysMenuClose(QWidget* window);
bool IsSysMenuCloseRemoved(const QWidget* window);

// Shows the window restored, in front of the others and active: a window chosen again while
// it is open comes forward rather than staying behind the one in use.
void ShowInFront(QWidget* window);

}  // namespace windowing
