#include "QtTranslations.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>

namespace {

// Qt's file dialog writes sizes and dates in the system's locale, which the
// programs cannot change once running (and "C" under LANG=C): these columns
// are written again in the default locale.
class ChineseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSize && index.column() != kModified))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == kModified)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSize = 1;
    static constexpr int kModified = 3;
};

// What no widget of Qt does on its own under the Chinese locale, put on
// every widget of the kind as it is first polished: calendars start on
// Monday (the locale's own first day is Sunday), file dialogs show Chinese
// sizes and dates, and a dialog is wide enough for its whole title.
class ChineseWidgets : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *calendar = qobject_cast<QCalendarWidget *>(watched))
                calendar->setFirstDayOfWeek(Qt::Monday);
            if (auto *files = qobject_cast<QFileDialog *>(watched); files && !files->proxyModel())
                files->setProxyModel(new ChineseFileColumns(files));
        } else if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && !dialog->windowTitle().isEmpty()
                && !dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
                fitTitle(dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void fitTitle(QDialog *dialog)
    {
        // The frame's icon and its three buttons beside the title.
        const int buttons = 4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 24;
        const int wanted = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + buttons;
        if (dialog->width() < wanted && dialog->maximumWidth() >= wanted)
            dialog->resize(wanted, dialog->height());
    }
};

} // namespace

void UseChineseForQtTexts(QCoreApplication *application)
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    static const QString filterName = QStringLiteral("chineseWidgets");
    if (!application->findChild<QObject *>(filterName, Qt::FindDirectChildrenOnly)) {
        auto *filter = new ChineseWidgets(application);
        filter->setObjectName(filterName);
        application->installEventFilter(filter);
    }
    auto *translator = new QTranslator(application);
    if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // Qt's English stays; the setup installs the translations
}
