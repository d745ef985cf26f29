#include "RulesText.h"

#include "EditorMessages.h"

#include "text/VisibleText.h"

QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes)
{
    const QString shown = VisibleText(path);
    switch (file.outcome) {
    case SmallFile::Read:
        return {};
    case SmallFile::NotRegular:
        return language.message(Msg::Kqd::FileNotRegular, {shown, EntryKindWord(file.kind)});
    case SmallFile::TooLong:
        return language.message(Msg::Kqd::FileTooLong, {shown, int(maxBytes)});
    case SmallFile::Missing:
    case SmallFile::Failed:
        break;
    }
    return language.message(Msg::Kqd::FileNotRead, {shown, file.error});
}
