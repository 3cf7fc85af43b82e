#include "tests/support/demo_modules.h"

#include <QDir>
#include <QSaveFile>

#include "firmware/module_files.h"

namespace sim {

namespace {

// Lengths of the demo files, one odd so that the tool's padding of an odd file is tried too.
constexpr int kDemoLengths[] = {6144, 4096, 3071, 5120};

}  // namespace

QByteArray DemoModuleBytes(int index, int length) {
    const FirmwareModule& module = ModuleTable()[size_t(index)];
    QByteArray bytes(length, 0);
    for (int i = 0; i < length; ++i) bytes[i] = char((i * 31 + (i >> 8) + index) & 0xFF);
    return bytes.replace(module.codeOffset, 16, module.identCode).left(length);
}

bool WriteDemoModules(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    for (int index = 0; index < int(ModuleTable().size()); ++index) {
        QSaveFile file(QDir(folder).filePath(QLatin1String(ModuleTable()[size_t(index)].fileName)));
        const QByteArray bytes = DemoModuleBytes(index, kDemoLengths[index]);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return false;
    }
    return true;
}

}  // namespace sim
