#pragma once

#include <QString>

// An unnamed file in the system's temporary folder, open for reading and
// writing, which no other program sees and which vanishes when it is closed:
// where records too many to hold wait (a long file's sorted runs, a dry run's
// records of earlier files). Its failures read "The records cannot be sorted
// in FOLDER: ...".
class SpillFile
{
public:
    SpillFile() = default;
    ~SpillFile();
    SpillFile(const SpillFile &) = delete;
    SpillFile &operator=(const SpillFile &) = delete;

    bool open(QString *error);
    bool append(const void *data, qint64 bytes, QString *error);
    bool readAt(qint64 offset, void *data, qint64 bytes, QString *error);

private:
    bool fail(QString *error, int code) const;

    QString m_folder;
    int m_fd = -1;
};
