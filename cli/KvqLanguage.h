#pragma once

class QCoreApplication;

// kvq speaks the locale's language: Chinese under a zh_* locale (its own
// texts and Qt's, such as the command-line parser's errors), English
// otherwise.
void UseLocaleLanguage(QCoreApplication *application);

// Whether kvq speaks Chinese: under a zh_* locale.
bool SpeaksChinese();
