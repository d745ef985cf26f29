#include "ImportTemplates.h"

#include "OperatorPrompts.h"
#include "TemplateDownload.h"
#include "disk/FolderMove.h"
#include "disk/LocalFolder.h"
#include "templates/TemplateStore.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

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

// The staging folder or the store, made when missing if asked, held to what a
// folder the programs keep files in must be; a refusal is a failure line.
// *missing tells a folder that is not there and was not to be made.
std::unique_ptr<LocalFolder> templateFolder(const ImportContext &context, const QString &name, bool create,
                                            bool *missing = nullptr)
{
    QString problem;
    std::unique_ptr<LocalFolder> folder;
    if (const auto data = LocalFolder::open(context.dataFolder, LocalFolder::Trust::Kept, &problem))
        folder = data->subfolder(name, create, &problem, missing);
    if (!folder && !(missing && *missing))
        context.addMessage(Msg::Lad::TemplateFolderRefused, {problem}, true);
    return folder;
}

// The first bytes of a stored or staged file, to tell the same block; never
// through a link, never from a pipe.
QByteArray smallFile(const QString &path)
{
    const DiskFile file = OpenRegularFile(path);
    return file.outcome == DiskFile::Opened ? file.file->read(4096) : QByteArray();
}

void countTemplates(const ImportContext &context, int stored, int known, int notStored)
{
    if (!context.tally)
        return;
    context.tally->templatesStored += stored;
    context.tally->templatesKnown += known;
    context.tally->templatesNotStored += notStored;
}

// Whether the store can take the templates: it is fit, or missing and made
// when they come. Otherwise a line says why and they count as not stored.
bool storeTakes(const ImportContext &context, int templates)
{
    bool missing = false;
    if (templateFolder(context, kTemplateStoreName.toString(), false, &missing) || missing)
        return true;
    countTemplates(context, 0, 0, templates);
    return false;
}

// Writes the staged files' bytes to the disk with one sync for all of them,
// then gives each its name. Those that cannot be finished are told and
// dropped from the list.
void finishStaging(const ImportContext &context, const LocalFolder &staging, StagedTemplates &staged)
{
    const QString syncError = ::syncfs(staging.descriptor()) != 0 ? qt_error_string(errno) : QString();
    LineBudget failures(context, staging.path());
    const QStringList names = staged.names;
    for (const QString &name : names) {
        QString error = syncError;
        if (error.isEmpty() && staging.rename(name + kUnfinished, name, &error))
            continue;
        staging.remove(name + kUnfinished);
        staged.remove(name);
        failures.add(context.language.message(Msg::Lad::CreateFileFailed, {shownName(name)}) + u' ' + error);
    }
    countTemplates(context, 0, 0, int(names.size() - staged.names.size()));
    ::fsync(staging.descriptor()); // the new names themselves
}

// Moves the named staged files into the store and says for each what became
// of it: created, replaced, already there, or kept because the operator would
// not replace a different stored file.
void moveIntoStore(const ImportContext &context, const LocalFolder &stagingFolder, QStringList names)
{
    if (!storeTakes(context, int(names.size())))
        return;
    const QString staging = stagingFolder.path();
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
            stagingFolder.remove(*name);
            ++known;
            name = names.erase(name);
            continue;
        }
        existed.insert(*name);
        ++name;
    }
    ImportMovePrompts prompts(context);
    // A store made here is made as a shared data folder needs it.
    if (!names.isEmpty() && !templateFolder(context, kTemplateStoreName.toString(), true)) {
        countTemplates(context, 0, known, int(names.size()));
        return;
    }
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
    if (!storeTakes(context, int(names.size())))
        return;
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

// One download file: 0 "GETTEPT0.kvq" (first templates), 1 "GETTEPT1.kvq".
// The files it staged are not synced yet; their names are added to staged.
// The staging folder is opened (made when missing) for the first file that
// has blocks to stage; a dry run stages nothing.
void importTemplateFile(const ImportContext &context, int templateNumber, std::unique_ptr<LocalFolder> &staging,
                        StagedTemplates &staged)
{
    const QString fileName = templateNumber == 0 ? QStringLiteral("GETTEPT0.kvq") : QStringLiteral("GETTEPT1.kvq");
    const std::optional<TerminalFile> file = context.openTerminalFile(fileName, kDownloadFileCeiling);
    if (!file)
        return;
    FileProgress progress(context.progress, file->name);
    if (!context.dryRun && !staging && !(staging = templateFolder(context, kTemplateStagingFolder.toString(), true)))
        return;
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
            // Made anew, so that nothing planted at the name is written through.
            const QString unfinished = name + kUnfinished;
            staging->remove(unfinished);
            QString error;
            const std::unique_ptr<QFile> target = staging->openFile(unfinished, LocalFolder::Access::CreateNew, &error);
            if (target && target->write(block.data(), block.size()) == block.size() && target->flush()) {
                staged.add(name);
                return;
            }
            if (target)
                staging->remove(unfinished);
            staged.remove(name);
            fail(context.language.message(Msg::Lad::CreateFileFailed, {shownName(name)}) + u' '
                 + (target ? target->errorString() : error));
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

void ImportTemplates(const ImportContext &context)
{
    StagedTemplates staged;
    std::unique_ptr<LocalFolder> staging;
    importTemplateFile(context, 0, staging, staged);
    importTemplateFile(context, 1, staging, staged);
    if (staged.names.isEmpty())
        return;
    if (context.dryRun) {
        previewIntoStore(context, staged.names, [&staged](const QString &name) { return staged.dryRunBlocks.value(name); });
        return;
    }
    finishStaging(context, *staging, staged);
    moveIntoStore(context, *staging, staged.names);
}

void MoveLeftoverTemplates(const ImportContext &context)
{
    bool missing = false;
    const std::unique_ptr<LocalFolder> staging = templateFolder(context, kTemplateStagingFolder.toString(), false, &missing);
    if (!staging)
        return;
    const QDir folder(staging->path());
    if (!context.dryRun) {
        for (const QString &unfinished : folder.entryList({u'*' + kUnfinished}, QDir::Files | QDir::Hidden | QDir::System))
            staging->remove(unfinished);
    }
    static const QRegularExpression storeName(QStringLiteral("^-?[0-9]+_?\\.fpt$"));
    QStringList names;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (storeName.match(name).hasMatch())
            names += name;
    }
    if (names.isEmpty())
        return;
    context.addMessage(Msg::Lad::LeftoverTemplates);
    if (context.dryRun)
        previewIntoStore(context, names, [&folder](const QString &name) { return smallFile(folder.filePath(name)); });
    else
        moveIntoStore(context, *staging, names);
}
