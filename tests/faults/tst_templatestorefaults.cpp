#include "DiskMount.h"
#include "RecordingPrompts.h"
#include "RunSinks.h"
#include "core/ImportTemplates.h"
#include "templates/TemplateStore.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The template store or the staging folder "TempTept" runs out of room during
// a template import: no half file under a final name, every failure is a
// line, and what did not reach the store waits in the staging folder for the
// next run.
class TestTemplateStoreFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullDiskKeepsStagedTemplates_data();
    void fullDiskKeepsStagedTemplates();
};

namespace {

constexpr int kTemplates = 10;

// A block of two frames of 390 payload bytes each, near the largest a frame
// may be: each staged or stored file takes a page of the small disk.
QByteArray largeBlock(char fill)
{
    const QByteArray payload(390, fill);
    const int sum = 390 * fill;
    const QByteArray frame = QByteArray(1, char(0xC0)) + payload + char(sum >> 8) + char(sum & 0xFF) + char(0xC0);
    return frame + frame;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestTemplateStoreFaults::fullDiskKeepsStagedTemplates_data()
{
    QTest::addColumn<QString>("fullFolder");
    QTest::newRow("template store full") << QStringLiteral("Template");
    QTest::newRow("staging folder full") << QStringLiteral("TempTept");
}

void TestTemplateStoreFaults::fullDiskKeepsStagedTemplates()
{
    QFETCH(QString, fullFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.path() + u'/';
    // Room for four pages: four of the ten templates.
    DiskMount disk = DiskMount::tmpfs(program + fullFolder, 16 << 10);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));

    QByteArray download;
    QMap<QString, QByteArray> blocks;
    for (int i = 0; i < kTemplates; ++i) {
        const QByteArray block = largeBlock(char(1 + i));
        download += "[" + QByteArray::number(100 + i) + "](cmd,gettemplet,start)xx" + block;
        blocks.insert(TemplateFileName(100 + i, 0), block);
    }
    QVERIFY(put(program + QStringLiteral("KVQ000/GETTEPT0.kvq"), download));

    const LanguageFile language(QStringLiteral("/nonexistent/qetolvane.dat"));
    const auto run = [&](OperatorPrompts *prompts) {
        RunSinks lines;
        ImportContext context(language, lines, lines);
        context.dataFolder = program;
        context.terminalFolder = program + QStringLiteral("KVQ000");
        context.replacePrompts = prompts;
        ImportTemplates(context);
        return lines.failures;
    };
    const QString store = TemplateStoreFolder(program);
    const QString staging = TemporaryTemplateFolder(program);
    const auto halfFiles = [&] {
        QStringList found;
        for (const QString &folder : {store, staging}) {
            for (const QString &name : QDir(folder).entryList(QDir::Files)) {
                if (contentOf(folder + u'/' + name) != blocks.value(name))
                    found += folder + u'/' + name;
            }
        }
        return found;
    };

    const QStringList failures = run(nullptr);
    QVERIFY2(!failures.isEmpty(), "the full disk is reported");
    QStringList half = halfFiles();
    QVERIFY2(half.isEmpty(), qPrintable(half.join(u'\n')));
    const QStringList stored = QDir(store).entryList(QDir::Files);
    const QStringList waiting = QDir(staging).entryList(QDir::Files);
    QVERIFY2(!waiting.isEmpty() || fullFolder == u"TempTept", qPrintable(waiting.join(u' ')));
    if (fullFolder == u"Template") {
        // Every template is in the store or waits for the next run.
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            QVERIFY2(stored.contains(it.key()) || waiting.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(failures.size(), waiting.size());
    }

    // Room again: the next run brings every template into the store.
    QVERIFY(disk.resize(1 << 20));
    RecordingPrompts replace({ReplaceAnswer::YesToAll});
    const QStringList again = run(&replace);
    QVERIFY2(again.isEmpty(), qPrintable(again.join(u'\n')));
    QCOMPARE(QDir(store).entryList(QDir::Files), QStringList(blocks.keys()));
    QCOMPARE(QDir(staging).entryList(QDir::Files), QStringList());
    half = halfFiles();
    QVERIFY2(half.isEmpty(), qPrintable(half.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTemplateStoreFaults)
#include "tst_templatestorefaults.moc"
