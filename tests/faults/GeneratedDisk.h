#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A disk as terminals leave it: terminal folders KVQ000 and on, each with an
// all-records file "KQDATA.kvq" and a new-records file "KQNEDATA.kvq" that
// repeats the last records of the first and adds some of its own. Every
// record is one (Userid, CheckTime) pair, written "userid yyyy-MM-dd HH:mm:ss".
// On request each folder also has its employees ("YGDATA.KVQ") and their
// first templates ("GETTEPT0.kvq").
struct GeneratedDisk
{
    struct File
    {
        QString path;
        QStringList records;
    };

    // Writes the folders under the drive folder (with its trailing "/").
    enum Content { RecordsOnly, WithEmployeesAndTemplates };
    static GeneratedDisk write(const QString &driveFolder, int folders, int recordsPerFolder,
                               Content content = RecordsOnly);

    QStringList allRecords() const; // sorted, each once

    // What is wrong with the rows a database holds: a record stored twice, a
    // row no file holds, a file renamed before all its records were stored, a
    // file gone under both names. With finished, also every record missing and
    // every file not renamed. Empty when all is well.
    QStringList faults(const QStringList &rows, bool finished) const;

    // What is wrong with the employees a database holds (each as "userid name
    // password department doorflag") and with the template files of a store
    // and its staging folder: a row or file that is not whole and right, and
    // with finished, one missing from the table or the store.
    QStringList employeeFaults(const QStringList &stored, bool finished) const;
    QStringList templateFaults(const QString &store, const QString &staging, bool finished) const;

    QString driveFolder;
    QList<File> files;
    QStringList employees;              // as employeeFaults reads them
    QMap<QString, QByteArray> templates; // store file name: block
};
