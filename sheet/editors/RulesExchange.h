#pragma once

#include "EditorEnvironment.h"

class QWidget;

// The rules file in and out, as kvq rules import and export have it: a file
// with any error is refused whole with every error and its place, and the
// file written is whole before it takes its name.

// Asks for the file, then as below.
void ImportRulesFile(const EditorEnvironment &environment, QWidget *parent);
void ExportRulesFile(const EditorEnvironment &environment, QWidget *parent);

// Replaces the stored rules with the file's; false when nothing changed.
bool ImportRulesFrom(const EditorEnvironment &environment, QWidget *parent, const QString &path);
bool ExportRulesTo(const EditorEnvironment &environment, QWidget *parent, const QString &path);
