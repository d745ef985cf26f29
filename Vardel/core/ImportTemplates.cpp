#include "ImportTemplates.h"

#include "OperatorPrompts.h"
#include "TemplateDownload.h"
#include "disk/FolderMove.h"
#include "templates/TemplateStore.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A terminal holds a few thousand templates of under a kilobyte each.
constexpr qint64 kDownloadFileCeiling = qint64(64) << 20;

// Staged blocks are written under this suffix and get their name only after
// the one sync, so a staged file under a store name is always whole.
const QString kUnfinished = QStringLiteral(".tmp");

// The move's messages become event lines; its questions go to the operator
// when someone can answer them, otherwise the stored file is kept.
class ImportMovePrompts : public OperatorPrompts
{
public:
    explicit ImportMovePrompts(const ImportContext &context)
        : m_context(context)
    {
    }

    void showMessage(const QString &text) override { m_context.addLine(text, true); }

    ReplaceAnswer confirmReplace(const QString &filePath) override
    {
        return m_context.replacePrompts ? m_context.replacePrompts->confirmReplace(filePath) : ReplaceAnswer::No;
    }

private:
    const ImportContext &m_context;
};

// Store file names appear in the lines as the terminal's software wrote them.
QString shownName(const QString &fileName)
{
    return u'\\' + fileName;
}

QString stagingFolder(const ImportContext &context)
{
    return TemporaryTemplateFolder(context.dataFolder);
}

QByteArray smallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

void countTemplates(const ImportContext &context, int stored, int known, int notStored)
{
    if (!context.tally)
        return;
    context.tally->templatesStored += stored;
    context.tally->templatesKnown += known;
    context.tally->templatesNotStored += notStored;
}

// Writes the staged files' bytes to the disk with one sync for all of them,
// then gives each its name. Those that cannot be finished are told and
// dropped from the list.
void finishStaging(const ImportContext &context, StagedTemplates &staged)
{
    const QString staging = stagingFolder(context);
    const int folder = ::open(QFile::encodeName(staging).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QString syncError = folder < 0 || ::syncfs(folder) != 0 ? qt_error_string(errno) : QString();
    LineBudget failures(context, stagingFolder(context));
    const QStringList names = staged.names;
    for (const QString &name : names) {
        const QByteArray unfinished = QFile::encodeName(staging + u'/' + name + kUnfinished);
        if (syncError.isEmpty() && ::rename(unfinished.constData(), QFile::encodeName(staging + u'/' + name).constData()) == 0)
            continue;
        ::unlink(unfinished.constData());
        staged.remove(name);
        failures.add(context.language.message(Msg::Lad::CreateFileFailed, {shownName(name)}) + u' '
                     + (syncError.isEmpty() ? qt_error_string(errno) : syncError));
    }
    countTemplates(context, 0, 0, int(names.size() - staged.names.size()));
    if (folder >= 0) {
        ::fsync(folder); // the new names themselves
        ::close(folder);
    }
}

// Moves the named staged files into the store and says for each what became
// of it: created, replaced, already there, or kept because the operator would
// not replace a different stored file.
void moveIntoStore(const ImportContext &context, QStringList names)
{
    const QString staging = stagingFolder(context);
    const QString store = TemplateStoreFolder(context.dataFolder);
    QSet<QString> existed;
    int known = 0;
    for (auto name = names.begin(); name != names.end();) {
        const QString stored = store + u'/' + *name;
        if (EntryKindOf(stored) == EntryKind::Missing) {
            ++name;
            continue;
        }
        // The same block again (the download files are never renamed): nothing to ask.
        if (smallFile(stored) == smallFile(staging + u'/' + *name)) {
            QFile::remove(staging + u'/' + *name);
            ++known;
            name = names.erase(name);
            continue;
        }
        existed.insert(*name);
        ++name;
    }
    ImportMovePrompts prompts(context);
    const MoveReport report = names.isEmpty() ? MoveReport() : MoveFiles(staging, names, store, prompts);
    const QSet<QString> moved(report.moved.begin(), report.moved.end());
    const QSet<QString> declined(report.declined.begin(), report.declined.end());
    LineBudget keptLines(context, QStringLiteral("GETTEPT0.kvq/GETTEPT1.kvq"));
    int stored = 0;
    int notStored = 0;
    for (const QString &name : names) {
        if (moved.contains(name)) {
            ++stored;
            context.addLine(context.language.lookupMessage(existed.contains(name) ? Msg::Lad::FileReplaced
                                                                                  : Msg::Lad::FileCreated)
                            + shownName(name));
        } else {
            ++notStored;
            if (declined.contains(name))
                keptLines.add(context.language.message(Msg::Lad::TemplateKept, {shownName(name)}));
        }
    }
    if (report.cancelled)
        context.addMessage(Msg::Lad::TemplatesWaiting, {int(report.leftBehind.size())}, true);
    countTemplates(context, stored, known, notStored);
}

// What moveIntoStore would do with the named templates, in its lines and
// counts, with nothing moved: a template the store lacks is created, the same
// bytes are there already, and different ones are replaced when the
// operator's answer allows it and kept otherwise.
void previewIntoStore(const ImportContext &context, const QStringList &names,
                      const std::function<QByteArray(const QString &name)> &bytesOf)
{
    const QString store = TemplateStoreFolder(context.dataFolder);
    LineBudget keptLines(context, QStringLiteral("GETTEPT0.kvq/GETTEPT1.kvq"));
    int stored = 0;
    int known = 0;
    int notStored = 0;
    bool replaceAll = false;
    for (const QString &name : names) {
        const QString path = store + u'/' + name;
        const bool existed = EntryKindOf(path) != EntryKind::Missing;
        if (existed && smallFile(path) == bytesOf(name).left(4096)) {
            ++known;
            continue;
        }
        if (existed && !replaceAll) {
            const ReplaceAnswer answer = context.replacePrompts ? context.replacePrompts->confirmReplace(path) : ReplaceAnswer::No;
            replaceAll = answer == ReplaceAnswer::YesToAll;
            if (answer != ReplaceAnswer::Yes && !replaceAll) {
                ++notStored;
                keptLines.add(context.language.message(Msg::Lad::TemplateKept, {shownName(name)}));
                continue;
            }
        }
        ++stored;
        context.addLine(context.language.lookupMessage(context.worded(existed ? Msg::Lad::FileReplaced : Msg::Lad::FileCreated))
                        + shownName(name));
    }
    countTemplates(context, stored, known, notStored);
}

} // namespace

void StagedTemplates::add(const QString &name)
{
    if (!known.contains(name)) {
        known.insert(name);
        names += name;
    }
}

void StagedTemplates::remove(const QString &name)
{
    if (known.remove(name))
        names.removeOne(name);
}

void ImportTemplateFile(const ImportContext &context, int templateNumber, StagedTemplates &staged)
{
    const QString fileName = templateNumber == 0 ? QStringLiteral("GETTEPT0.kvq") : QStringLiteral("GETTEPT1.kvq");
    const std::optional<TerminalFile> file = context.openTerminalFile(fileName, kDownloadFileCeiling);
    if (!file)
        return;
    FileProgress progress(context.progress, file->name);
    const QString staging = stagingFolder(context);
    if (!context.dryRun)
        QDir().mkpath(staging);
    int notStored = 0;
    {
        LineBudget failures(context, file->name);
        const auto fail = [&](const QString &line) {
            ++notStored;
            failures.add(line);
        };
        TemplateScanEvents events;
        events.onBlock = [&](int employee, QByteArrayView block) {
            // A second block for the same employee replaces the first.
            progress.itemRead();
            const QString name = TemplateFileName(employee, templateNumber);
            if (context.dryRun) {
                staged.add(name);
                staged.dryRunBlocks.insert(name, block.toByteArray());
                return;
            }
            QFile target(staging + u'/' + name + kUnfinished);
            if (target.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && target.write(block.data(), block.size()) == block.size() && target.flush()) {
                staged.add(name);
                return;
            }
            target.remove();
            staged.remove(name);
            fail(context.language.message(Msg::Lad::CreateFileFailed, {shownName(name)}));
        };
        events.onUnfiled = [&](int employee) {
            fail(context.language.message(Msg::Lad::ChecksumError, {shownName(TemplateFileName(employee, templateNumber))}));
        };
        events.onCutOff = [&](int employee) {
            fail(context.language.message(Msg::Lad::TemplateCutOff, {file->name, employee}));
        };
        events.onPosition = [&](qint64 position) { progress.advance(position, file->disk.identity.size); };
        ScanTemplateDownload(file->device(), events);
    }
    countTemplates(context, 0, 0, notStored);
}

void ImportTemplates(const ImportContext &context)
{
    StagedTemplates staged;
    ImportTemplateFile(context, 0, staged);
    ImportTemplateFile(context, 1, staged);
    if (staged.names.isEmpty())
        return;
    if (context.dryRun) {
        previewIntoStore(context, staged.names, [&staged](const QString &name) { return staged.dryRunBlocks.value(name); });
        return;
    }
    finishStaging(context, staged);
    moveIntoStore(context, staged.names);
}

void MoveLeftoverTemplates(const ImportContext &context)
{
    const QDir staging(stagingFolder(context));
    if (!context.dryRun) {
        for (const QString &unfinished : staging.entryList({u'*' + kUnfinished}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(staging.filePath(unfinished));
    }
    static const QRegularExpression storeName(QStringLiteral("^-?[0-9]+_?\\.fpt$"));
    QStringList names;
    for (const QString &name : staging.entryList(QDir::Files, QDir::Name)) {
        if (storeName.match(name).hasMatch())
            names += name;
    }
    if (names.isEmpty())
        return;
    context.addMessage(Msg::Lad::LeftoverTemplates);
    if (context.dryRun)
        previewIntoStore(context, names, [&staging](const QString &name) { return smallFile(staging.filePath(name)); });
    else
        moveIntoStore(context, names);
}
