// The simulated firmware loader on a pseudo-terminal: the firmware download tool opens the
// link's slave end as its port. Downloaded modules are kept in memory for the life of the
// process and read back from there. With --demo-modules it first writes four module files the
// tool accepts into the folder named, to download from.
//
//   loader-sim --link PATH [--speed BAUD] [--version TEXT] [--demo-modules FOLDER]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "tests/support/demo_modules.h"
#include "tests/support/loader_line.h"
#include "tests/support/pty.h"
#include "tests/support/sim_loader.h"
#include "tests/support/stop_signals.h"

namespace {

int Fail(const QString& message) {
    QTextStream(stderr) << "loader-sim: " << message << Qt::endl;
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated firmware loader on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("link"), QStringLiteral("Symbolic link made to the terminal's slave end."), "path"},
        {QStringLiteral("speed"), QStringLiteral("Line speed in baud (default 38400)."), "baud", "38400"},
        {QStringLiteral("version"), QStringLiteral("Version text, up to 18 characters (sent with CR LF)."), "text"},
        {QStringLiteral("demo-modules"), QStringLiteral("Folder to write four module files into, for the tool."),
         "folder"},
    });
    parser.process(app);
    const QString link = parser.value("link");
    bool speedOk = false;
    const int speed = parser.value("speed").toInt(&speedOk);
    if (link.isEmpty()) return Fail(QStringLiteral("--link is required"));
    if (!speedOk || speed < 300 || speed > 4000000) return Fail(QStringLiteral("--speed must be 300 to 4000000"));
    const QString demoFolder = parser.value("demo-modules");
    if (!demoFolder.isEmpty() && !sim::WriteDemoModules(demoFolder))
        return Fail(QStringLiteral("cannot write the module files into %1").arg(demoFolder));
    if (!sim::QuitOnStopSignals(app)) return Fail(QStringLiteral("cannot catch stop signals"));

    sim::PtyPair pty;
    if (!pty.ok()) return Fail(QStringLiteral("cannot create a pseudo-terminal"));
    if (!pty.linkSlaveTo(link)) return Fail(QStringLiteral("cannot make the link %1").arg(link));

    sim::SimLoader loader;
    if (parser.isSet("version"))
        loader.setVersion(parser.value("version").toLatin1().leftJustified(18, ' ', true) + "\r\n");
    sim::LoaderLine line(loader, pty, speed);

    QTextStream(stdout) << "loader-sim: " << speed << " baud on " << link << Qt::endl;
    const int status = app.exec();
    QFile::remove(link);
    return status;
}
