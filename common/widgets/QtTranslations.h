#pragma once

class QCoreApplication;
class QLocale;

// Qt's own translations (qtbase_*.qm from Qt's translations folder) for the
// locale, so that standard buttons and dialogs speak the operator's language.
// The programs' own texts are built in and replaced only by the language
// file; this does not touch them. Without a translation for the locale (as
// for English, Qt's own) Qt keeps its English texts.
void LoadQtTranslations(QCoreApplication *application, const QLocale &locale);
