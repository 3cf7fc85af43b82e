#include "platform/forms.h"

#include <QApplication>
#include <QTimer>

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

void SetQuitWhenNoWindowShows(bool on) {
    quitWhenNoWindowShows = on;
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
