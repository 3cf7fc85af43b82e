#pragma once
// A pseudo-terminal pair: the test or simulator keeps the master end, the program opens the
// slave end as its serial device (directly or through a link such as "com1").

#include <QByteArray>
#include <QString>

namespace sim {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }
    // Makes `linkPath` a symbolic link to the slave end (replacing an old link).
    bool linkSlaveTo(const QString& linkPath);

    // Reads what the slave side sent, waiting up to timeoutMs for the first byte and then
    // until the line is quiet for 20 ms.
    QByteArray readFromSlave(int timeoutMs);
    void writeToSlave(const QByteArray& bytes);

private:
    int master_ = -1;
    int keepOpen_ = -1;  // a slave descriptor held so the master never sees a hang-up
    QString slavePath_;
};

}  // namespace sim
