#include <QApplication>
#include <QMainWindow>

#include "platform/appenv.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane3"));
    if (appenv::AnotherCopyRunning()) return 0;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Veltrane3"));
    window.show();
    return QApplication::exec();
}
