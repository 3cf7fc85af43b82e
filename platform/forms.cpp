#include "platform/forms.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace forms {
namespace {
struct Entry {
    QWidget* form;
    std::function<bool()> unload;
};
QList<Entry>& Registry() {
    static QList<Entry> registry;
    return registry;
}
bool quitWhenNoWindowShows = false;

int nestedLoops = 0;

// Windows unloaded while a nested loop ran, handed to deleteLater once the last one has ended.
QList<QPointer<QObject>>& UnloadedInNestedLoop() {
    static QList<QPointer<QObject>> unloaded;
    return unloaded;
}

// Keeps the events of the user and the window system from an unloaded window and its controls:
// it is gone for the program, and a handler run now (an activation, a focus check) could start
// a wait or a message box on a window about to be deleted.
class InertFilter : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }
};

void MakeInert(QObject* object) {
    static InertFilter* const filter = new InertFilter;
    object->installEventFilter(filter);
    for (QWidget* child : object->findChildren<QWidget*>()) child->installEventFilter(filter);
}

}  // namespace

QList<QWidget*> LoadedForms() {
    QList<QWidget*> list;
    for (const Entry& e : Registry()) list << e.form;
    return list;
}

bool Unload(QWidget* form) {
    for (const Entry& e : Registry())
        if (e.form == form) return e.unload();
    return true;
}

void Register(QWidget* form, std::function<bool()> unload) {
    Registry().append({form, std::move(unload)});
}

void Deregister(QWidget* form) {
    Registry().removeIf([form](const Entry& e) { return e.form == form; });
}

// deleteLater posted inside a nested loop would run as soon as the loop's caller lets events
// run again, with its handler still on the stack; posted once the outermost loop has ended, it
// runs after that caller has returned to the event loop.
void DeleteWhenSafe(QObject* object) {
    MakeInert(object);
    if (nestedLoops > 0) UnloadedInNestedLoop().append(object);
    else object->deleteLater();
}

NestedLoop::NestedLoop() {
    ++nestedLoops;
}

NestedLoop::~NestedLoop() {
    if (--nestedLoops > 0) return;
    for (const QPointer<QObject>& object : std::exchange(UnloadedInNestedLoop(), {}))
        if (object) object->deleteLater();
}

void DispatchActivation(QWidget* previous, QWidget* current) {
    if (!current) return;
    if (previous && previous != current) {
        if (auto* page = dynamic_cast<ActivePage*>(previous)) page->Form_Deactivate();
    }
    if (auto* page = dynamic_cast<ActivePage*>(current)) page->Form_Activate();
}

// Qt's own rule (quit when the last window closes) is off meanwhile: it does not count the start
// screen, a splash window, so closing a message box over it would end the program.
void SetQuitWhenNoWindowShows(bool on) {
    quitWhenNoWindowShows = on;
    QGuiApplication::setQuitOnLastWindowClosed(!on);
}

// Looked at once the current handler has finished, so that a window it shows next counts.
void QuitIfNoWindowShows() {
    if (!quitWhenNoWindowShows) return;
    QTimer::singleShot(0, qApp, [] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return;
        QCoreApplication::quit();
    });
}

}  // namespace forms
