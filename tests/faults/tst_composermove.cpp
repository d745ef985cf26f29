#include "DiskMount.h"
#include "MoveThreats.h"
#include "RecordingPrompts.h"
#include "disk/FolderMove.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The composer's move from its staging folder into the exchange folder on a
// disk that is full, read-only, hostile (links where files should be),
// written to by someone else during the move, or a move that is killed. The
// exchange folder never holds a half file under a final name, nothing is
// written through a link, and the staging folder keeps what did not arrive.
class TestComposerMove : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullOrReadOnlyDisk_data();
    void fullOrReadOnlyDisk();
    void neverThroughALinkOnTheDisk_data();
    void neverThroughALinkOnTheDisk();
    void targetAppearsDuringMove_data();
    void targetAppearsDuringMove();
    void killedMoves();
};

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

const QByteArray kOlderCopy = "older copy";

// What is wrong after a move: a file under a final name in the exchange
// folder that is neither the staged file whole nor the older copy it was to
// replace, a file in neither folder. Files under other names (a temporary
// left by a kill) are faults too, or counted in leftovers.
QStringList moveFaults(const QMap<QString, QByteArray> &files, const QString &staging, const QString &exchange,
                       int *leftovers = nullptr)
{
    QStringList faults;
    for (const QString &name : QDir(exchange).entryList(QDir::Files)) {
        const QByteArray there = contentOf(exchange + u'/' + name);
        if (!files.contains(name)) {
            if (leftovers)
                ++*leftovers;
            else
                faults += QStringLiteral("left in the exchange folder: ") + name;
        } else if (there != files[name] && there != kOlderCopy) {
            faults += QStringLiteral("half file under its final name: ") + name;
        }
    }
    for (auto it = files.begin(); it != files.end(); ++it) {
        const bool arrived = contentOf(exchange + u'/' + it.key()) == it.value();
        const bool waiting = contentOf(staging + u'/' + it.key()) == it.value();
        if (!arrived && !waiting)
            faults += QStringLiteral("lost: ") + it.key();
    }
    return faults;
}

} // namespace

void TestComposerMove::fullOrReadOnlyDisk_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("replacing"); // older copies in the exchange folder, to be replaced
    QTest::addColumn<QStringList>("arriving");
    // A 256 KiB disk takes the command file and the employee file, not the
    // templates; a read-only one takes nothing.
    const QStringList small{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq")};
    QTest::newRow("full disk") << false << false << small;
    QTest::newRow("full disk, replacing") << false << true << small;
    QTest::newRow("read-only disk") << true << false << QStringList{};
    QTest::newRow("read-only disk, replacing") << true << true << QStringList{};
}

void TestComposerMove::fullOrReadOnlyDisk()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, replacing);
    QFETCH(QStringList, arriving);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DiskMount disk = DiskMount::tmpfs(dir.filePath(QStringLiteral("usb")), 256 << 10);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
    const QString exchange = disk.folder() + QStringLiteral("/KVQ");
    QVERIFY(QDir().mkpath(exchange));
    const QString staging = dir.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(staging));
    const QMap<QString, QByteArray> files{{QStringLiteral("COMMAND.kvq"), "(ID,password,003817)\r\n(ID,saveinfo)\r\n"},
                                          {QStringLiteral("SNDTEPT0.kvq"), randomBytes(400 << 10)},
                                          {QStringLiteral("YGADD.kvq"), randomBytes(20 << 10)}};
    for (auto it = files.begin(); it != files.end(); ++it) {
        QVERIFY(put(staging + u'/' + it.key(), it.value()));
        QVERIFY(!replacing || put(exchange + u'/' + it.key(), kOlderCopy));
    }
    if (readOnly)
        QVERIFY(disk.setReadOnly(true));

    RecordingPrompts prompts({ReplaceAnswer::YesToAll});
    const MoveReport report = MoveFolderContents(staging, exchange, prompts);
    QVERIFY(!report.complete());
    QCOMPARE(report.moved, arriving);
    QCOMPARE(prompts.messages.size(), files.size() - arriving.size()); // each failure told
    const QStringList faults = moveFaults(files, staging, exchange);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    for (const QString &name : report.leftBehind) {
        QCOMPARE(contentOf(staging + u'/' + name), files[name]);
        QCOMPARE(contentOf(exchange + u'/' + name), replacing ? kOlderCopy : QByteArray());
    }
}

void TestComposerMove::neverThroughALinkOnTheDisk_data()
{
    MoveThreats::addRows();
}

// Onto another file system: each file is copied under a temporary name.
void TestComposerMove::neverThroughALinkOnTheDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DiskMount disk = DiskMount::tmpfs(dir.filePath(QStringLiteral("usb")), 1 << 20);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
    MoveThreats::run(dir.filePath(QStringLiteral("temp")), disk.folder() + QStringLiteral("/KVQ"),
                     dir.filePath(QStringLiteral("outside")));
}

void TestComposerMove::targetAppearsDuringMove_data()
{
    QTest::addColumn<bool>("ontoAnotherFileSystem");
    QTest::newRow("renamed on one file system") << false;
    QTest::newRow("copied onto a disk") << true;
}

void TestComposerMove::targetAppearsDuringMove()
{
    // The operator agrees to replace YGID.kvq; meanwhile another program
    // writes COMMAND.kvq into the exchange folder, which was free when the
    // move looked. That file is not replaced without asking.
    QFETCH(bool, ontoAnotherFileSystem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<DiskMount> disk;
    if (ontoAnotherFileSystem) {
        disk.emplace(DiskMount::tmpfs(dir.filePath(QStringLiteral("usb")), 1 << 20));
        if (!disk->isMounted())
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk->error()));
    }
    const QString staging = dir.filePath(QStringLiteral("temp"));
    const QString exchange = dir.filePath(QStringLiteral("usb/KVQ"));
    QVERIFY(QDir().mkpath(staging) && QDir().mkpath(exchange));
    QVERIFY(put(staging + QStringLiteral("/COMMAND.kvq"), "new command"));
    QVERIFY(put(staging + QStringLiteral("/YGID.kvq"), "new ygid"));
    QVERIFY(put(exchange + QStringLiteral("/YGID.kvq"), "old ygid"));

    class AppearingTarget : public RecordingPrompts
    {
    public:
        using RecordingPrompts::RecordingPrompts;
        ReplaceAnswer confirmReplace(const QString &filePath) override
        {
            put(QFileInfo(filePath).path() + QStringLiteral("/COMMAND.kvq"), "someone else's command");
            return RecordingPrompts::confirmReplace(filePath);
        }
    } prompts({ReplaceAnswer::Yes});
    const MoveReport report = MoveFolderContents(staging, exchange, prompts);

    QCOMPARE(report.moved, QStringList{QStringLiteral("YGID.kvq")});
    QCOMPARE(report.replaced, QStringList{QStringLiteral("YGID.kvq")});
    QCOMPARE(report.leftBehind, QStringList{QStringLiteral("COMMAND.kvq")});
    QCOMPARE(contentOf(exchange + QStringLiteral("/COMMAND.kvq")), QByteArray("someone else's command"));
    QCOMPARE(contentOf(staging + QStringLiteral("/COMMAND.kvq")), QByteArray("new command"));
    QCOMPARE(contentOf(exchange + QStringLiteral("/YGID.kvq")), QByteArray("new ygid"));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages[0].contains(QStringLiteral("COMMAND.kvq")), qPrintable(prompts.messages[0]));
    QCOMPARE(QDir(exchange).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGID.kvq")}));
}

void TestComposerMove::killedMoves()
{
    // A move of some 40 MB killed at random moments, the exchange folder
    // holding older copies that the move replaces.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString staging = dir.filePath(QStringLiteral("temp"));
    const QString exchange = dir.filePath(QStringLiteral("KVQ"));
    QMap<QString, QByteArray> files;
    for (const char *name : {"COMMAND.kvq", "SNDTEPT0.kvq", "SNDTEPT1.kvq", "YGADD.kvq", "YGID.kvq"})
        files.insert(QLatin1String(name), randomBytes(8 << 20));
    const auto prepare = [&] {
        QDir(staging).removeRecursively();
        QDir(exchange).removeRecursively();
        QDir().mkpath(staging);
        QDir().mkpath(exchange);
        for (auto it = files.begin(); it != files.end(); ++it) {
            put(staging + u'/' + it.key(), it.value());
            put(exchange + u'/' + it.key(), kOlderCopy);
        }
    };
    const auto start = [&] {
        auto *process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(MOVE_DRIVER), {staging, exchange});
        return process;
    };

    prepare();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> whole(start());
    QVERIFY(whole->waitForFinished(60000));
    const qint64 moveMs = qMax<qint64>(timer.elapsed(), 1);
    QCOMPARE(whole->exitCode(), 0);
    QVERIFY(moveFaults(files, staging, exchange).isEmpty());

    const int trials = 40;
    int leftovers = 0;
    int killedMidMove = 0;
    for (int trial = 0; trial < trials; ++trial) {
        prepare();
        const int delayMs = int(QRandomGenerator::global()->bounded(quint32(moveMs)));
        std::unique_ptr<QProcess> killed(start());
        QVERIFY(killed->waitForStarted());
        if (!killed->waitForFinished(delayMs)) {
            killed->kill();
            QVERIFY(killed->waitForFinished(30000));
            ++killedMidMove;
        }
        const QStringList faults = moveFaults(files, staging, exchange, &leftovers);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("killed after %1 ms\n").arg(delayMs) + faults.join(u'\n')));
    }
    qInfo("%d killed moves (%d mid-move, a whole move %lld ms): nothing half, nothing lost; %d temporary files left",
          trials, killedMidMove, moveMs, leftovers);
}

QTEST_GUILESS_MAIN(TestComposerMove)
#include "tst_composermove.moc"
