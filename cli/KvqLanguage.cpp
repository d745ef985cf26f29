#include "KvqLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void install(QCoreApplication *application, const QString &file, const QString &folder)
{
    auto *translator = new QTranslator(application);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // its texts stay English
}

} // namespace

bool SpeaksChinese()
{
    return QLocale::system().language() == QLocale::Chinese;
}

void UseLocaleLanguage(QCoreApplication *application)
{
    // The source texts are English: nothing to load for another language.
    if (!SpeaksChinese())
        return;
    install(application, QStringLiteral("kvq_zh_CN"), QStringLiteral(":/i18n"));
    install(application, QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
