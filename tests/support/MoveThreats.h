#pragma once

#include "RecordingPrompts.h"
#include "TestFiles.h"
#include "disk/DiskEntry.h"
#include "disk/FolderMove.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

#include <sys/stat.h>

// A hostile disk against the move from the staging folder into the exchange
// folder, each threat built for real: links in the exchange folder (to a file
// elsewhere, or dangling) and entries in the staging folder that are no
// regular file. A test runs the table where it moves: on one file system
// (a rename) or onto another (a copy). Nothing is written through a link,
// nothing outside appears or changes, and a link is replaced only as an
// entry and only with the operator's consent.
using MoveThreatSetup = std::function<void(const QString &staging, const QString &exchange, const QString &outside)>;
Q_DECLARE_METATYPE(MoveThreatSetup)

namespace MoveThreats {

using Setup = MoveThreatSetup;

inline void addRows()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<ReplaceAnswer>>("answers");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QStringList>("replaced");
    QTest::addColumn<QStringList>("leftBehind");
    QTest::addColumn<int>("messages");

    const QStringList both{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGID.kvq")};
    const QStringList command{QStringLiteral("COMMAND.kvq")};
    const QStringList ygid{QStringLiteral("YGID.kvq")};
    const Setup linkToVictim = [](const QString &, const QString &exchange, const QString &outside) {
        QVERIFY(QFile::link(outside + QStringLiteral("/victim"), exchange + QStringLiteral("/COMMAND.kvq")));
    };
    const Setup danglingLink = [](const QString &, const QString &exchange, const QString &outside) {
        QVERIFY(QFile::link(outside + QStringLiteral("/created"), exchange + QStringLiteral("/COMMAND.kvq")));
    };
    QTest::newRow("COMMAND.kvq a link elsewhere, replaced as an entry")
        << linkToVictim << QList<ReplaceAnswer>{ReplaceAnswer::Yes} << both << command << QStringList() << 0;
    QTest::newRow("COMMAND.kvq a link elsewhere, the operator declines")
        << linkToVictim << QList<ReplaceAnswer>{ReplaceAnswer::No} << ygid << QStringList() << command << 0;
    QTest::newRow("COMMAND.kvq a dangling link, replaced as an entry")
        << danglingLink << QList<ReplaceAnswer>{ReplaceAnswer::Yes} << both << command << QStringList() << 0;
    QTest::newRow("COMMAND.kvq a dangling link, the operator declines")
        << danglingLink << QList<ReplaceAnswer>{ReplaceAnswer::No} << ygid << QStringList() << command << 0;
    QTest::newRow("a link in the staging folder is not moved")
        << Setup([](const QString &staging, const QString &, const QString &outside) {
               QVERIFY(QFile::remove(staging + QStringLiteral("/YGID.kvq")));
               QVERIFY(QFile::link(outside + QStringLiteral("/victim"), staging + QStringLiteral("/YGID.kvq")));
           })
        << QList<ReplaceAnswer>() << command << QStringList() << ygid << 1;
    QTest::newRow("a named pipe in the staging folder is not moved")
        << Setup([](const QString &staging, const QString &, const QString &) {
               QCOMPARE(::mkfifo(QFile::encodeName(staging + QStringLiteral("/YGADD.kvq")).constData(), 0644), 0);
           })
        << QList<ReplaceAnswer>() << both << QStringList() << QStringList{QStringLiteral("YGADD.kvq")} << 1;
}

// Stages COMMAND.kvq and YGID.kvq, builds the row's threat, moves and checks.
inline void run(const QString &staging, const QString &exchange, const QString &outside)
{
    QFETCH(Setup, setup);
    QFETCH(QList<ReplaceAnswer>, answers);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, replaced);
    QFETCH(QStringList, leftBehind);
    QFETCH(int, messages);
    QVERIFY(QDir().mkpath(staging) && QDir().mkpath(exchange) && QDir().mkpath(outside));
    const QMap<QString, QByteArray> staged{{QStringLiteral("COMMAND.kvq"), "new command"}, {QStringLiteral("YGID.kvq"), "new ygid"}};
    for (auto it = staged.begin(); it != staged.end(); ++it)
        writeTestFile(staging + u'/' + it.key(), it.value());
    writeTestFile(outside + QStringLiteral("/victim"), "victim");
    setup(staging, exchange, outside);
    const QMap<QString, EntryKind> exchangeBefore = [&] {
        QMap<QString, EntryKind> kinds;
        for (const QString &name : QDir(exchange).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            kinds.insert(name, EntryKindOf(exchange + u'/' + name));
        return kinds;
    }();

    RecordingPrompts prompts(answers);
    const MoveReport report = MoveFolderContents(staging, exchange, prompts);

    QCOMPARE(report.moved, moved);
    QCOMPARE(report.replaced, replaced);
    QCOMPARE(report.leftBehind, leftBehind);
    QCOMPARE(prompts.messages.size(), messages);
    // Nothing outside was written, followed into or made.
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{QStringLiteral("victim")});
    QCOMPARE(fileContent(outside + QStringLiteral("/victim")), QByteArray("victim"));
    for (const QString &name : moved) {
        QCOMPARE(EntryKindOf(exchange + u'/' + name), EntryKind::File);
        QCOMPARE(fileContent(exchange + u'/' + name), staged.value(name));
    }
    // What stayed behind stayed as it was on both sides; no temporary name is left.
    for (const QString &name : leftBehind) {
        QVERIFY(EntryKindOf(staging + u'/' + name) != EntryKind::Missing);
        QCOMPARE(EntryKindOf(exchange + u'/' + name), exchangeBefore.value(name, EntryKind::Missing));
    }
    for (const QString &name : QDir(exchange).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(staged.contains(name), qPrintable(name));
}

} // namespace MoveThreats
