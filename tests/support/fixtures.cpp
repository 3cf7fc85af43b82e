#include "tests/support/fixtures.h"

#include <QFile>

#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace sim {

void RouteMainPortTo(SimInstrument& instrument, SimPort** latest) {
    port::SetPortObjectFactory([&instrument, latest] {
        auto port = std::make_unique<SimPort>(instrument);
        if (latest) *latest = port.get();
        return port;
    });
}

void RecordedMessages::install(Answer answer) {
    answer_ = std::move(answer);
    dialogs::SetMessageResponder([this](const dialogs::MessageBoxRequest& request) {
        boxes << request;
        return answer_ ? answer_(request) : int(dialogs::vbOK);
    });
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace sim
