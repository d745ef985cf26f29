/*
 * Builds a fake disk of attendance files and later judges how much of it an import stored. The
 * writer records what it puts on disk as it goes: the rows of each file, the employee rows and the
 * template blocks. The check methods compare rows and folders handed to them with that record and
 * return one line of text for each fault, so an empty list means a match. Without the finished
 * flag they accept work still to be done, but not duplicated, foreign or damaged data.
 */
#include "GeneratedDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include "templates/TemplateStore.h"

namespace {

// For userid 1007 at 06:09:42 on 1 March 2024 with flag 6 this gives
// "(kqdata,001007,240301,060942,6)". The id is padded here but not in the expected rows, which
// hold plain "1007".
QByteArray recordLine(int userid, const QDateTime &time, int flag)
{
    return "(kqdata," + QByteArray::number(userid).rightJustified(6, '0') + ','
           + time.toString(QStringLiteral("yyMMdd")).toLatin1() + ','
           + time.toString(QStringLiteral("HHmmss")).toLatin1() + ',' + QByteArray::number(flag) + ")\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small valid block, different for each employee.
QByteArray templateBlock(int employee)
{
    // Stays within 1 to 100, so it is never a zero byte and fits a signed char: employee 20 gives
    // 21, employee 40 gives 41.
    const char mark = char(1 + employee % 100);
    return QByteArray("\xC0", 1) + mark + '\0' + mark + QByteArray::fromHex("c0c0070007c0");
}

} // namespace

GeneratedDisk GeneratedDisk::write(const QString &driveFolder, int folders, int recordsPerFolder, Content content)
{
    GeneratedDisk disk;
    disk.driveFolder = driveFolder;
    // With 300 records per folder, 50 are repeated and 25 added: the first file holds indexes 0 to
    // 299, the second 250 to 324.
    const int repeated = recordsPerFolder / 6;
    const int added = recordsPerFolder / 12;
    for (int f = 0; f < folders; ++f) {
        const QString folder = driveFolder + QStringLiteral("KVQ0%1").arg(f, 2, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder))
            qFatal("cannot create %s", qPrintable(folder));
        writeFile(folder + QStringLiteral("/SAVEINFO.LOG"), "KVQ," + QByteArray::number(5500 + f) + ",1.0\r\n");
        QList<QByteArray> lines;
        QStringList records;
        // UTC has no daylight saving jumps, so steps of 97 seconds never give the same clock time
        // twice within a folder.
        const QDateTime start(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC);
        for (int i = 0; i < recordsPerFolder + added; ++i) {
            // Ids of different folders lie 1000 apart and only 40 are used in each, so no record
            // of one folder equals one of another.
            const int userid = f * 1000 + 1 + i % 40;
            const QDateTime time = start.addSecs(qint64(i) * 97);
            lines += recordLine(userid, time, i % 9);
            records += QString::number(userid) + u' ' + time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        // Takes the half-open range from..to out of both lists, which run in step: line i of the
        // file is record i of the expectation. The header carries the count, such as 75 for 250 to
        // 325.
        const auto fileOf = [&](const char *name, const char *header, int from, int to) {
            QByteArray text = QByteArray(header) + QByteArray::number(to - from) + ")\r\n";
            for (int i = from; i < to; ++i)
                text += lines[i];
            File file{folder + u'/' + QLatin1String(name), records.mid(from, to - from)};
            if (!writeFile(file.path, text))
                qFatal("cannot write %s", qPrintable(file.path));
            disk.files += file;
        };
        fileOf("KQDATA.kvq", "(cmd,kqdata,ok,", 0, recordsPerFolder);
        fileOf("KQNEDATA.kvq", "(cmd,kqnewdata,ok,", recordsPerFolder - repeated, recordsPerFolder + added);
        if (content == RecordsOnly)
            continue;
        QByteArray ygdata;
        QByteArray download;
        for (int userid = f * 1000 + 1; userid <= f * 1000 + 40; ++userid) {
            const QByteArray number = QByteArray::number(userid);
            ygdata += "(ygdata," + number.rightJustified(6, '0') + ",E" + number + ',' + QByteArray::number(f) + ",P"
                      + number + ',' + QByteArray::number(userid % 2) + ")\r\n";
            // The password comes before the department here, the other way round than in the file
            // line above.
            disk.employees += QStringLiteral("%1 E%1 P%1 %2 %3").arg(userid).arg(f).arg(userid % 2);
            // Two employees in each folder, such as 1020 and 1040, have a template.
            if (userid % 20 == 0) {
                download += "[" + number + "](cmd,gettemplet,start)xx" + templateBlock(userid);
                disk.templates.insert(TemplateFileName(userid, 0), templateBlock(userid));
            }
        }
        if (!writeFile(folder + QStringLiteral("/YGDATA.KVQ"), ygdata)
            || !writeFile(folder + QStringLiteral("/GETTEPT0.kvq"), download))
            qFatal("cannot write the employees of %s", qPrintable(folder));
    }
    return disk;
}

// The set drops the records that two files share, so three folders of 300 give 975 rows. They sort
// as text, not by number.
QStringList GeneratedDisk::allRecords() const
{
    QSet<QString> all;
    for (const File &file : files)
        all.unite(QSet<QString>(file.records.begin(), file.records.end()));
    QStringList sorted(all.begin(), all.end());
    sorted.sort();
    return sorted;
}

QStringList GeneratedDisk::faults(const QStringList &rows, bool finished) const
{
    QStringList found;
    QSet<QString> stored;
    for (const QString &row : rows) {
        if (stored.contains(row))
            found += QStringLiteral("stored twice: ") + row;
        stored.insert(row);
    }
    const QStringList all = allRecords();
    const QSet<QString> expected(all.begin(), all.end());
    for (const QString &row : std::as_const(stored)) {
        if (!expected.contains(row))
            found += QStringLiteral("stored but in no file: ") + row;
    }
    for (const File &file : files) {
        const bool present = QFile::exists(file.path);
        const bool renamed = QFile::exists(file.path + QStringLiteral(".bak"));
        // Exactly one of the two names must exist, at any moment of a run.
        if (present == renamed)
            found += QStringLiteral("%1 under %2 names").arg(file.path, present ? QStringLiteral("both") : QStringLiteral("neither"));
        // Counted for each file on its own, so a lost record that two files share counts against
        // both.
        int missing = 0;
        for (const QString &record : file.records)
            missing += stored.contains(record) ? 0 : 1;
        if (renamed && missing > 0)
            found += QStringLiteral("%1 renamed with %2 records not stored").arg(file.path).arg(missing);
        if (finished && missing > 0)
            found += QStringLiteral("%1: %2 records lost").arg(file.path).arg(missing);
        if (finished && !renamed)
            found += QStringLiteral("%1 not renamed").arg(file.path);
    }
    return found;
}

QStringList GeneratedDisk::employeeFaults(const QStringList &stored, bool finished) const
{
    QStringList found;
    const QSet<QString> expected(employees.begin(), employees.end());
    QSet<QString> seen;
    for (const QString &row : stored) {
        if (!expected.contains(row))
            found += QStringLiteral("employee not as in the file: ") + row;
        if (seen.contains(row))
            found += QStringLiteral("employee stored twice: ") + row;
        seen.insert(row);
    }
    // Distinct rows are counted, so a duplicate cannot stand in for a missing employee. A row that
    // is not expected has already added a fault above.
    if (finished && seen.size() != expected.size())
        found += QStringLiteral("%1 employees missing").arg(expected.size() - seen.size());
    return found;
}

QStringList GeneratedDisk::templateFaults(const QString &store, const QString &staging, bool finished) const
{
    QStringList found;
    for (const QString &folder : {store, staging}) {
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            // A staged block gets its name only once it is synced: before, it
            // is an unfinished file that the next run removes.
            if (folder == staging && name.endsWith(QStringLiteral(".tmp"))) {
                if (finished)
                    found += QStringLiteral("an unfinished file is left: ") + name;
                continue;
            }
            QFile file(folder + u'/' + name);
            // An unknown name yields an empty block, so a stray file with any content is a fault
            // as well.
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != templates.value(name))
                found += QStringLiteral("not a whole template: ") + file.fileName();
        }
    }
    // Compares whole lists in name order, so a surplus file fails here too, not just a missing
    // one.
    if (finished && QDir(store).entryList(QDir::Files) != QStringList(templates.keys()))
        found += QStringLiteral("the store lacks templates: ") + QDir(store).entryList(QDir::Files).join(u' ');
    return found;
}
