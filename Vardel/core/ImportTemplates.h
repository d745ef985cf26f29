#pragma once

#include "ImportContext.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// The store names of the blocks one import staged, in the order staged. A
// dry run keeps the blocks here instead of in the staging folder.
struct StagedTemplates
{
    QStringList names;
    QSet<QString> known;
    QHash<QString, QByteArray> dryRunBlocks;
    void add(const QString &name);
    void remove(const QString &name);
};

// Imports both template download files of the current terminal folder: each
// good block is staged in the temporary template folder, the staged files are
// synced once, then moved into the template store, asking before one replaces
// a different stored file (the context's replace prompts; without them stored
// files are kept). A block the store holds already, byte for byte, is not
// asked about. The download files stay as they are. A dry run stages
// nothing and says, in the same lines, what the store would get.
void ImportTemplates(const ImportContext &context);

// Templates an earlier run left in the temporary template folder (the operator
// kept the stored ones, or the run was stopped) go into the store first, under
// a heading of their own. Unfinished files of a stopped run are removed. A
// dry run only says what would become of them.
void MoveLeftoverTemplates(const ImportContext &context);
