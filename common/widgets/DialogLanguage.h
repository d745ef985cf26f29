#pragma once

#include <QStringView>

class LanguageFile;
class QWidget;

// Applies the language file's captions, combo items and title for the dialog
// prefix ("UCD", "UTD", "LAD") to a dialog whose controls carry their ids.
void LoadDialogLanguage(QWidget *dialog, const LanguageFile &language, QStringView prefix);
