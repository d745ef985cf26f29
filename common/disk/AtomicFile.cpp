#include "AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &path, QByteArrayView bytes, QString *error)
{
    QSaveFile file(path);
    // Qt 6.4's commit() misses a failure of its own last flush (a full disk)
    // and would name a short file: flush first, and a failure cancels.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush()
        && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
