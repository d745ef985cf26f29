#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A disk as terminals leave it: terminal folders KVQ000 and on, each with an
// all-records file "KQDATA.kvq" and a new-records file "KQNEDATA.kvq" that
// repeats the last records of the first and adds some of its own. Every
// record is one (Userid, CheckTime) pair, written "userid yyyy-MM-dd HH:mm:ss".
struct GeneratedDisk
{
    struct File
    {
        QString path;
        QStringList records;
    };

    // Writes the folders under the drive folder (with its trailing "/").
    static GeneratedDisk write(const QString &driveFolder, int folders, int recordsPerFolder);

    QStringList allRecords() const; // sorted, each once

    // What is wrong with the rows a database holds: a record stored twice, a
    // row no file holds, a file renamed before all its records were stored, a
    // file gone under both names. With finished, also every record missing and
    // every file not renamed. Empty when all is well.
    QStringList faults(const QStringList &rows, bool finished) const;

    QString driveFolder;
    QList<File> files;
};
