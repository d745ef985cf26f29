// The template import's earlier way, for comparison: every block of the two
// download files of DIR/disk/KVQ000 is staged as a file of its own that is
// synced before it is renamed, then the staged files are moved into the
// store. The blocks are found by the importer's own scan.
//
//   template_baseline TERMINALFOLDER STAGING STORE
#include "core/TemplateDownload.h"
#include "disk/AtomicFile.h"
#include "disk/DiskEntry.h"
#include "disk/FolderMove.h"
#include "templates/TemplateStore.h"

#include "YesToAllPrompts.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: template_baseline TERMINALFOLDER STAGING STORE\n");
        return 2;
    }
    const QString terminal = QString::fromLocal8Bit(argv[1]);
    const QString staging = QString::fromLocal8Bit(argv[2]);
    const QString store = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(staging);
    QStringList staged;
    for (int number = 0; number < 2; ++number) {
        DiskFile file = OpenRegularFile(terminal + (number == 0 ? QStringLiteral("/GETTEPT0.kvq") : QStringLiteral("/GETTEPT1.kvq")));
        if (file.outcome != DiskFile::Opened)
            return 1;
        TemplateScanEvents events;
        events.onBlock = [&](int employee, QByteArrayView block) {
            const QString name = TemplateFileName(employee, number);
            if (WriteFileAtomically(staging + u'/' + name, block, nullptr))
                staged += name;
        };
        events.onUnfiled = [](int) {};
        events.onCutOff = [](int) {};
        events.onPosition = [](qint64) {};
        ScanTemplateDownload(file.file.get(), events);
    }
    YesToAllPrompts prompts;
    return MoveFiles(staging, staged, store, prompts).complete() ? 0 : 1;
}
