#pragma once

#include "EditorEnvironment.h"

class QWidget;

// The rules file in and out, as kvq rules import and export have it: a file
// with any error is refused whole with every error and its place, and the
// file written is whole before it takes its name. Storing rules (an import,
// or a version of the history restored) first shows what will be replaced,
// part by part before and after, and asks; the replaced rules stay in the
// history.

// Asks for the file, then as below.
void ImportRulesFile(const EditorEnvironment &environment, QWidget *parent);
void ExportRulesFile(const EditorEnvironment &environment, QWidget *parent);

// Stores the file's rules as a new version; false when nothing was stored.
bool ImportRulesFrom(const EditorEnvironment &environment, QWidget *parent, const QString &path);
bool ExportRulesTo(const EditorEnvironment &environment, QWidget *parent, const QString &path);

// The history's versions (number, who, when) in a list to choose one from,
// then as below.
void ShowRulesHistory(const EditorEnvironment &environment, QWidget *parent);
// Stores version `number` of the history again, as a new version; false when
// nothing was stored.
bool RestoreRulesVersion(const EditorEnvironment &environment, QWidget *parent, int number);
