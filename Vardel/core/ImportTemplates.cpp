#include "ImportTemplates.h"

#include "OperatorPrompts.h"
#include "TemplateDownload.h"
#include "disk/AtomicFile.h"
#include "disk/FolderMove.h"
#include "templates/TemplateStore.h"
#include "text/LanguageFile.h"

#include <QDir>

namespace {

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

void moveStagedTemplates(const ImportContext &context)
{
    const QString staging = TemporaryTemplateFolder(context.programFolder);
    if (QDir(staging).isEmpty(QDir::Files))
        return;
    ImportMovePrompts prompts(context);
    const MoveReport report = MoveFolderContents(staging, TemplateStoreFolder(context.programFolder), prompts);
    for (const QString &name : report.declined)
        context.addLine(context.language.message(Msg::Lad::TemplateKept, {shownName(name)}));
    if (report.cancelled)
        context.addLine(context.language.message(Msg::Lad::TemplatesWaiting, {int(report.leftBehind.size())}));
}

} // namespace

void ImportTemplateFile(const ImportContext &context, int templateNumber)
{
    const LanguageFile &language = context.language;
    const QString fileName = templateNumber == 0 ? QStringLiteral("GETTEPT0.kvq") : QStringLiteral("GETTEPT1.kvq");
    const std::optional<QByteArray> file = context.readTerminalFile(fileName);
    if (!file)
        return;
    const QByteArray &bytes = *file;

    FileProgress progress(context.progress);
    const QString staging = TemporaryTemplateFolder(context.programFolder);
    QDir().mkpath(staging);
    TemplateScanEvents events;
    events.onBlock = [&](int employee, QByteArrayView block) {
        const QString name = TemplateFileName(employee, templateNumber);
        if (WriteFileAtomically(staging + u'/' + name, block, nullptr))
            context.addLine(language.lookupMessage(Msg::Lad::FileCreated) + shownName(name));
        else
            context.addLine(language.message(Msg::Lad::CreateFileFailed, {shownName(name)}), true);
    };
    events.onFailedCandidate = [&](int employee) {
        context.addLine(language.message(Msg::Lad::ChecksumError, {shownName(TemplateFileName(employee, templateNumber))}), true);
    };
    events.onPosition = [&](qsizetype position) { progress.advance(position, bytes.size()); };
    ScanTemplateDownload(bytes, events);
}

void ImportTemplates(const ImportContext &context)
{
    ImportTemplateFile(context, 0);
    ImportTemplateFile(context, 1);
    moveStagedTemplates(context);
}
