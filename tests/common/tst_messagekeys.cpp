#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

// Every text a window shows has a key of the language file (section and
// message), and a clerk's language file replaces a text by its key: two texts
// under one key would both show the clerk's one. The keys are spread over the
// message tables of each program, so they are checked here across the tree.
class TestMessageKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyKeyNamesOneText();
};

void TestMessageKeys::everyKeyNamesOneText()
{
    static const QRegularExpression definition(
        QStringLiteral("MessageText\\s+(\\w+)\\{u\"(\\w+)\",\\s*u\"(\\w+)\",\\s*u\"((?:[^\"\\\\]|\\\\.)*)\"\\}"));
    QHash<QString, QString> placeOf; // "KQD/msg52" -> "file: Name"
    QHash<QString, QString> textOf;
    QStringList clashes;
    int definitions = 0;
    for (const char *folder : {"common", "tolvane", "Vardel", "sheet", "cli"}) {
        QDirIterator files(QStringLiteral(KVQ_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &match : definition.globalMatch(text)) {
                ++definitions;
                const QString key = match.captured(2) + u'/' + match.captured(3);
                const QString place = file.fileName().mid(int(qstrlen(KVQ_SOURCE_DIR)) + 1) + u' ' + match.captured(1);
                if (placeOf.contains(key) && textOf.value(key) != match.captured(4))
                    clashes += key + QStringLiteral(": ") + placeOf.value(key) + QStringLiteral(" and ") + place;
                placeOf.insert(key, place);
                textOf.insert(key, match.captured(4));
            }
        }
    }
    QVERIFY2(definitions > 100, "no message tables found");
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestMessageKeys)
#include "tst_messagekeys.moc"
