#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// kvq copied into a program folder of the test's own, so that the template
// store, the staging folder and the import log it uses beside itself are the
// test's, and no other test's run meets them.
class PrivateKvq
{
public:
    PrivateKvq() { m_installed = QFile::copy(QStringLiteral(KVQ_BIN_DIR "/kvq"), program()); }

    bool isInstalled() const { return m_installed; }
    QString folder() const { return m_dir.path() + u'/'; } // with its trailing separator
    QString program() const { return m_dir.filePath(QStringLiteral("kvq")); }

    struct Run
    {
        int status = -1;
        QStringList lines; // standard output, line by line
        QString err;
    };

    Run run(const QStringList &arguments) const
    {
        QProcess process;
        process.start(program(), arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QTemporaryDir m_dir;
    bool m_installed = false;
};
