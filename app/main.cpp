/*
 * Starts the Qt application under the product name, runs the edition's startup, then enters the
 * event loop.
 */
#include <QApplication>

#include "core/globals.h"
#include "core/startup.h"
#include "mainwindow/start_screen.h"
#include "platform/forms.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    // A false startup ends the program with status 0 without running the event loop.
    if (!Main(EditionStarts())) return 0;
    forms::SetQuitWhenNoWindowShows(true);
    return QApplication::exec();
}
