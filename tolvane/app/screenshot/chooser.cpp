// tolvane_chooser_screenshot PROGRAM_FOLDER OUTPUT.png
// Puts a small attendance database (the default one beside the program, with
// two of its departments named and one employee who has left) and a template
// store into PROGRAM_FOLDER, shows the composer's main dialog on them
// as the program does, opens the chooser from "添加员工指纹到考勤机" with the
// filter "所有模板" and saves both windows as they stand on the screen. Used by
// scripts/screenshots.sh.
#include "CUpTemplate.h"
#include "ComposerDialogs.h"
#include "CtolvaneApp.h"
#include "CtolvaneDlg.h"
#include "employees/StaffStore.h"
#include "templates/TemplateStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

using namespace ComposerId;

namespace {

// One employee to add to the database, with the template files to create for them.
struct SampleEmployee
{
    EmployeeRecord record;
    bool firstTemplate;
    bool secondTemplate;
};

bool writeSample(const ProgramLocations &locations, QTextStream &err)
{
    const QList<SampleEmployee> sample{
        {{QStringLiteral("1"), QStringLiteral("张伟"), QStringLiteral("1234"), 1, 1}, true, true},
        {{QStringLiteral("2"), QStringLiteral("王芳"), QString(), 0, 1}, true, false},
        {{QStringLiteral("3"), QStringLiteral("李娜"), QStringLiteral("88"), 0, 2}, false, false},
        {{QStringLiteral("10"), QStringLiteral("刘洋"), QStringLiteral("2024"), 1, 2}, false, true},
        {{QStringLiteral("11"), QStringLiteral("陈静"), QStringLiteral("5"), 0, 3}, true, false},
    };
    DatabaseError error;
    {
        const std::unique_ptr<AttendanceDatabase> database =
            AttendanceDatabase::open(ResolveDatabaseSetting(locations.settingsFile, locations.dataFolder), &error);
        if (!database) {
            err << "tolvane_chooser_screenshot: " << error.text << '\n';
            return false;
        }
        for (const SampleEmployee &e : sample) {
            if (!database->addEmployee(e.record, &error)) {
                err << "tolvane_chooser_screenshot: " << error.text << '\n';
                return false;
            }
        }
        // Department 3 is not named: it shows its number alone.
        StaffStore staff(*database);
        const StaffAuthor author{QStringLiteral("sample"), QString(), QStringLiteral("command"),
                                 QDateTime::currentDateTime()};
        StaffRefusal refusal;
        StaffStore::Applied applied;
        if (!staff.open(&error) || !staff.addDepartment({1, QStringLiteral("总部"), {}}, author, &refusal, &error)
            || !staff.addDepartment({2, QStringLiteral("生产一车间"), 1}, author, &refusal, &error)
            || !staff.changeEmployee(QStringLiteral("3"), EmployeeChange{{}, {}, {}, QDate(2026, 6, 30), {}, {}},
                                     author, &applied, &refusal, &error)) {
            err << "tolvane_chooser_screenshot: " << error.text << '\n';
            return false;
        }
    }
    const QString store = TemplateStoreFolder(locations.dataFolder);
    QDir().mkpath(store);
    for (const SampleEmployee &e : sample) {
        for (int number = 0; number < 2; ++number) {
            if (!(number == 0 ? e.firstTemplate : e.secondTemplate))
                continue;
            QFile file(TemplateFilePath(store, e.record.userid, number));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("\xC0\x01\x00\x01\xC0", 5)) != 5) {
                err << "tolvane_chooser_screenshot: cannot write " << file.fileName() << '\n';
                return false;
            }
        }
    }
    return true;
}

// The main dialog with the chooser over it, where they are on the screen.
QImage grabBoth(CtolvaneDlg &dialog, QWidget &chooser)
{
    const QRect main = dialog.frameGeometry();
    const QRect popup = chooser.frameGeometry();
    // The image covers the smallest rectangle around both frames, and subtracting its corner turns
    // screen positions into image positions. With the main dialog at (40,40) and the chooser at
    // (100,20) the corner is (40,20), so they are drawn at (0,20) and (60,0).
    const QRect both = main.united(popup);
    QImage image(both.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(main.topLeft() - both.topLeft(), dialog.grab());
    // Drawn second so that the chooser covers the main dialog where they overlap.
    painter.drawPixmap(popup.topLeft() - both.topLeft(), chooser.grab());
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    CtolvaneApp app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: tolvane_chooser_screenshot PROGRAM_FOLDER OUTPUT.png\n";
        return 2;
    }
    const ProgramLocations locations = ProgramLocations::beside(QDir(args.at(1)).absolutePath() + u'/');
    if (!writeSample(locations, err))
        return 1;

    // Declared after app, so it is destroyed first; widgets must not outlive the application
    // object.
    CtolvaneDlg dialog(ComposerEnvironment::at(locations));
    dialog.move(40, 40);
    dialog.show();
    control<QCheckBox>(&dialog, AddFingerprintsCheck)->click();
    control<QPushButton>(&dialog, AddFingerprintsSelect)->click();
    // The click on the select button must have created the chooser as a child of the dialog by
    // now, since the filter is looked up in it.
    auto *chooser = dialog.findChild<CUpTemplate *>();
    auto *filter = control<QComboBox>(chooser, FilterCombo);
    filter->setCurrentIndex(1);
    // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so it is emitted
    // by hand. Index 1 is SelectionFilter::AllTemplates.
    Q_EMIT filter->activated(1);

    // Starts as failure, so an event loop that ends before the picture is saved does not report
    // success.
    int status = 1;
    // The delay lets the event loop handle pending show and paint events first. Capturing locals
    // by reference works because exec() runs while they are still alive.
    QTimer::singleShot(500, &app, [&] {
        status = grabBoth(dialog, *chooser).save(args.at(2)) ? 0 : 1;
        if (status != 0)
            err << "tolvane_chooser_screenshot: cannot write " << args.at(2) << '\n';
        app.quit();
    });
    app.exec();
    return status;
}
