#include <QApplication>

#include "core/globals.h"
#include "core/startup.h"
#include "platform/forms.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    if (!Main()) return 0;
    forms::SetQuitWhenNoWindowShows(true);
    return QApplication::exec();
}
