#pragma once
// Default instances of windows: every window class has one instance created and loaded on its
// first use (T::instance()), and unloading hides it at once and deletes it later, so a window
// is never deleted while one of its handlers is still on the stack. The next use after an
// unload creates and loads a fresh one.

#include <QCloseEvent>
#include <QDialog>
#include <QList>
#include <QWidget>
#include <functional>

namespace forms {

// The loaded windows in the order they were loaded.
QList<QWidget*> LoadedForms();
// Unloads a loaded window by its own rule; false when the window refused.
bool Unload(QWidget* form);

void Register(QWidget* form, std::function<bool()> unload);
void Deregister(QWidget* form);

// Deletes an unloaded window (or its frame) later, never under one of its handlers, and keeps
// the user's and the window system's events from it meanwhile: one of its handlers run now
// (an activation, a focus check) could start a wait, and the wait would delete the window
// under it.
void DeleteWhenSafe(QObject* object);

// Marks a nested event loop of the program (a wait that lets events run, a modal dialog) for
// as long as it lives; windows unloaded meanwhile are deleted once the outermost one has ended
// and its caller has returned to the event loop.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;
};

// Implemented by a window that takes part in its frame's activation: Form_Activate runs each
// time it becomes the active child window, Form_Deactivate when another child window of the
// same frame becomes active (never for a message box or another program).
class ActivePage {
public:
    virtual void Form_Activate() = 0;
    virtual void Form_Deactivate() = 0;

protected:
    ~ActivePage() = default;
};

// Calls the activation handlers when a frame's active child window changes from `previous` to
// `current` (either may be null; a null current changes nothing).
void DispatchActivation(QWidget* previous, QWidget* current);

// The program ends once an unload leaves no window of it shown, and only then. Off until the
// program turns it on, so that tests can unload windows freely.
void SetQuitWhenNoWindowShows(bool on);
void QuitIfNoWindowShows();

template <class T, class Base = QWidget>
class DefaultForm : public Base {
public:
    using Base::Base;

    static T* instance() {
        if (!current()) {
            T* form = new T;
            current() = form;
            Register(form, [] { return T::unload(); });
            static_cast<DefaultForm*>(form)->Form_Load();
        }
        return current();
    }

    static bool isLoaded() { return current() != nullptr; }

    // Runs the window's Form_Unload; answers false when it refused (cancel set).
    static bool unload() {
        T* form = current();
        if (!form) return true;
        auto* self = static_cast<DefaultForm*>(form);
        bool cancel = false;
        self->Form_Unload(cancel);
        if (cancel) return false;
        current() = nullptr;
        Deregister(form);
        // Inert before hiding, so the focus leaving it runs none of its checks.
        DeleteWhenSafe(form);
        self->hideForUnload();
        QuitIfNoWindowShows();
        return true;
    }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    virtual void hideForUnload() { this->hide(); }

    // Closing the window unloads it by its own rule.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (current() == this) unload();
    }

private:
    static T*& current() {
        static T* form = nullptr;
        return form;
    }
};

// A dialog window: Escape unloads it by its own rule, like its Close command, rather than
// only hiding it.
template <class T>
class DefaultDialog : public DefaultForm<T, QDialog> {
public:
    using DefaultForm<T, QDialog>::DefaultForm;

protected:
    void reject() override { T::unload(); }
};

}  // namespace forms
