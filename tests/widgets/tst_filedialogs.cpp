#include "widgets/DriveCombo.h"
#include "widgets/FileDialogFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The file dialogs open where the operator chose last, else in the home
// folder, and never in the current directory; the drive box's browse button
// opens at the drive text when that is a folder.
class TestFileDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensInTheFolderChosenLastElseHome();

private:
    // Answers the next file dialog: notes the folder it opened in, then
    // chooses answer (or cancels when it is empty).
    void answerNextDialog(const QString &answer);
    QString browse(const QString &driveText);

    QTemporaryDir m_root;
    QString m_home;
    QString m_openedIn;
};

void TestFileDialogs::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_home = m_root.filePath(QStringLiteral("home"));
    for (const char *folder : {"home", "current/disk", "reports", "usb/KVQ"})
        QVERIFY(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
    qputenv("HOME", m_home.toLocal8Bit());
    QVERIFY(QDir::setCurrent(m_root.filePath(QStringLiteral("current"))));
}

void TestFileDialogs::answerNextDialog(const QString &answer)
{
    m_openedIn.clear();
    QTimer::singleShot(0, this, [this, answer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        m_openedIn = dialog->directory().absolutePath();
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(answer);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

QString TestFileDialogs::browse(const QString &driveText)
{
    QComboBox box;
    box.setEditable(true);
    box.setEditText(driveText);
    BrowseForDrive(&box, nullptr, QStringLiteral("选择U盘或文件夹"), {});
    return box.currentText();
}

void TestFileDialogs::opensInTheFolderChosenLastElseHome()
{
    const QString reports = m_root.filePath(QStringLiteral("reports"));
    const QString usb = m_root.filePath(QStringLiteral("usb"));

    // Nothing chosen yet: home, with the name offered; a drive text that is
    // no whole path would be the current directory.
    QCOMPARE(FileDialogStart(QStringLiteral("a.csv")), m_home + QStringLiteral("/a.csv"));
    answerNextDialog(QString());
    QCOMPARE(browse(QStringLiteral("disk/")), QStringLiteral("disk/"));
    QCOMPARE(m_openedIn, m_home);

    // A file saved: its folder next time.
    RememberFileDialogChoice(reports + QStringLiteral("/a.csv"));
    QCOMPARE(FileDialogStart(QStringLiteral("b.txt")), reports + QStringLiteral("/b.txt"));
    answerNextDialog(usb);
    QCOMPARE(browse(QString()), usb + u'/');
    QCOMPARE(m_openedIn, reports);

    // A drive text that is a folder; cancelling changes nothing.
    answerNextDialog(QString());
    QCOMPARE(browse(usb + u'/'), usb + u'/');
    QCOMPARE(m_openedIn, usb);
    RememberFileDialogChoice(QString());
    QCOMPARE(FileDialogStart(QString()), m_root.path());

    // The folder chosen last is gone: home again.
    QVERIFY(QDir(reports).removeRecursively());
    RememberFileDialogChoice(reports + QStringLiteral("/a.csv"));
    QCOMPARE(FileDialogStart(QStringLiteral("c.csv")), m_home + QStringLiteral("/c.csv"));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
