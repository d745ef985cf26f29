#pragma once

class QCoreApplication;

// The dialog programs speak Chinese whatever the system's locale: Qt's own
// texts (standard buttons, file dialogs) from Qt's Simplified Chinese
// translation, and the calendar's month and day names from the Chinese
// locale made the default. Their own texts are built in and replaced only by
// the language file; this does not touch them. Calendars start on Monday,
// file dialogs write sizes and dates in Chinese and a dialog is made wide
// enough to show its whole title, under every system locale (LANG=C too).
void UseChineseForQtTexts(QCoreApplication *application);
