#pragma once

#include "ChosenEntries.h"
#include "ComposerEnvironment.h"
#include "CtolvaneDlg.h"
#include "EmployeeSelection.h"
#include "OperatorPrompts.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

// The per-user settings the dialogs write (the disk used last) go to a
// folder of the test run's own, never into the tester's.
inline void KeepSettingsPrivate()
{
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// Records what the dialog tells the operator and answers replace questions.
class RecordingPrompts : public OperatorPrompts
{
public:
    void showMessage(const QString &text) override { messages += text; }
    ReplaceAnswer confirmReplace(const QString &filePath) override
    {
        questions += filePath;
        return answer;
    }

    QStringList messages;
    QStringList questions;
    ReplaceAnswer answer = ReplaceAnswer::Yes;
};

// Stands in for the employee selection dialog: remembers what it was handed.
class FakeSelection : public EmployeeSelection
{
public:
    explicit FakeSelection(CtolvaneDlg *owner)
        : EmployeeSelection(owner)
        , owner(owner)
    {
        resize(300, 200);
    }
    void setTarget(EntryMode mode, SelectionList *target) override
    {
        this->mode = mode;
        this->target = target;
    }
    // What the real dialog does on its OK.
    void choose(const QList<ChosenEntry> &entries)
    {
        target->entries = entries;
        target->chosenRows.clear();
        for (int row = 0; row < entries.size(); ++row)
            target->chosenRows += quint32(row);
        Q_EMIT confirmed();
        hide();
    }

    CtolvaneDlg *owner = nullptr;
    EntryMode mode = EntryMode::Employee;
    SelectionList *target = nullptr;
};

// A program folder of its own, a disk folder and the dialog on them. The
// program folder's path holds a comma, as any path may: the template paths
// of the chooser's entries lie in it.
struct ComposerFixture
{
    ComposerFixture()
    {
        QDir(dir.path()).mkpath(programName + QStringLiteral("/temp"));
        QDir(dir.path()).mkpath(QStringLiteral("disk"));
        environment.languageFile = programFolder() + QStringLiteral("qetolvane.dat");
        environment.stagingFolder = programFolder() + QStringLiteral("temp");
        environment.defaultLoginPassword = QStringLiteral("003817");
        environment.defaultAdminPassword = QStringLiteral("03817");
        environment.machine.mountTable = dir.filePath(QStringLiteral("mounts"));
        environment.machine.blockClass = dir.filePath(QStringLiteral("block"));
        environment.prompts = &prompts;
        environment.createSelection = [this](CtolvaneDlg *owner) {
            selection = new FakeSelection(owner);
            return selection;
        };
    }

    QString programFolder() const { return dir.filePath(programName) + u'/'; }
    QString driveText() const { return dir.filePath(QStringLiteral("disk")) + u'/'; }
    QString exchangeFile(const QString &name) const { return driveText() + QStringLiteral("KVQ/") + name; }

    void writeLanguageFile(const QByteArray &content) const
    {
        QFile file(environment.languageFile);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
    }

    CtolvaneDlg *open()
    {
        dialog = std::make_unique<CtolvaneDlg>(environment);
        dialog->show();
        return dialog.get();
    }

    QTemporaryDir dir;
    const QString programName = QStringLiteral("program, copy");
    RecordingPrompts prompts;
    ComposerEnvironment environment;
    FakeSelection *selection = nullptr;
    std::unique_ptr<CtolvaneDlg> dialog;
};

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
