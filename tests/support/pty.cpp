/*
 * Opens a pseudo-terminal master, puts the slave end in raw mode and keeps a slave descriptor open
 * for the pair's lifetime. The master is non-blocking, so readFromSlave waits with poll and
 * writeToSlave retries after EAGAIN. When opening fails, master_ stays -1 and ok() is false.
 */
#include "tests/support/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <QFile>

namespace sim {

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    // O_NOCTTY keeps the slave from becoming the test process's controlling terminal.
    keepOpen_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (keepOpen_ >= 0 && tcgetattr(keepOpen_, &raw) == 0) {
        // Raw mode passes every byte unchanged, with no echo, line editing or character
        // translation.
        cfmakeraw(&raw);
        tcsetattr(keepOpen_, TCSANOW, &raw);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    if (keepOpen_ >= 0) ::close(keepOpen_);
    if (master_ >= 0) ::close(master_);
}

bool PtyPair::linkSlaveTo(const QString& linkPath) {
    QFile::remove(linkPath);
    return QFile::link(slavePath_, linkPath);
}

QByteArray PtyPair::readFromSlave(int timeoutMs) {
    QByteArray bytes;
    int wait = timeoutMs;
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, wait) <= 0) return bytes;
        char buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return bytes;
        bytes.append(buf, n);
        // After the first bytes, a 20 ms quiet spell ends the read.
        wait = 20;
    }
}

void PtyPair::writeToSlave(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        // EAGAIN waits 1 ms and retries; any other error ends the write with the rest unsent.
        if (n > 0) done += n;
        else if (n < 0 && errno != EAGAIN) return;
        else usleep(1000);
    }
}

}  // namespace sim
