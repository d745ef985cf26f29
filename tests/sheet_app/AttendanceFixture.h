#pragma once

#include "AttendanceWindow.h"
#include "RecordingPrompts.h"
#include "SheetCases.h"
#include "TestDatabase.h"

#include "core/RulesFile.h"
#include "core/SheetStore.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

// What the attendance window's tests share: SQLite databases with the rules
// of the table of day cases, checks added as an import adds them, and the
// window over one of them with every question answered by the test.
class AttendanceFixture
{
public:
    AttendanceFixture()
        : now(SheetCases::timeOf(SheetCases::table().value(QStringLiteral("now")).toString()))
    {
    }

    // A database with the rules of the table of cases (or the rules file
    // given) and employees (number, department).
    std::unique_ptr<TestDatabase> database(const QList<std::pair<QString, int>> &employees,
                                           const QByteArray &rulesFile = SheetCases::rulesFile())
    {
        auto db = std::make_unique<TestDatabase>();
        QString error;
        if (!db->createSqlite(dir.filePath(QStringLiteral("sheet%1.db").arg(++m_made)), &error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        for (const auto &[number, department] : employees) {
            if (!db->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工%1', '', 0, %2)")
                              .arg(number)
                              .arg(department)))
                return nullptr;
        }
        db->closeRaw();
        DatabaseError failure;
        const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &failure);
        QList<RulesProblem> problems;
        const std::optional<SheetRules> rules = ReadRulesJson(rulesFile, &problems);
        SheetStore store(*opened);
        if (!rules || !store.open(&failure) || !store.replaceRules(*rules, QStringLiteral("test"), now, &failure)) {
            qWarning("%s", qPrintable(failure.text));
            return nullptr;
        }
        return db;
    }

    static bool addCheck(TestDatabase &database, const QString &employee, const QDateTime &time, const QString &type)
    {
        QSqlQuery query(database.raw());
        query.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"));
        query.addBindValue(employee);
        query.addBindValue(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        query.addBindValue(type);
        const bool added = query.exec();
        database.closeRaw();
        return added;
    }

    std::unique_ptr<AttendanceWindow> window(const TestDatabase &database, QDate month, int watchMilliseconds = 3000)
    {
        const QString folder = dir.filePath(QStringLiteral("program%1").arg(++m_made));
        QDir().mkpath(folder);
        QFile settings(folder + QStringLiteral("/VOVavov.dat"));
        if (!settings.open(QIODevice::WriteOnly))
            return nullptr;
        settings.write("[SYSCONTROL]\r\nDBConnection=" + database.connectionString().toUtf8() + "\r\n");
        settings.close();
        AttendanceEnvironment env;
        env.locations = ProgramLocations::beside(folder + u'/');
        env.month = month;
        env.prompts = &prompts;
        env.now = [this] { return now; };
        env.askReason = [this](const QString &title, const QString &label) {
            reasonsAsked += title + u'|' + label;
            return answer;
        };
        env.chooseSaveFile = [this](const QString &title, const QString &suggested, const QString &) {
            saveTitles += title;
            return saveAs.isEmpty() ? dir.filePath(suggested) : saveAs;
        };
        env.choose = [this](const QString &title, const QString &text, const QStringList &buttons) {
            questions += title + u'|' + text + u'|' + buttons.join(u'|');
            return buttons.indexOf(choice);
        };
        env.watchMilliseconds = watchMilliseconds;
        auto created = std::make_unique<AttendanceWindow>(std::move(env));
        if (!created->OnInitDialog())
            return nullptr;
        return created;
    }

    // The status word of an employee's day in the grid; "(no row)" when not shown.
    static QString statusOf(const AttendanceWindow &window, const QString &employee, QDate date)
    {
        const MonthGridModel *model = window.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->shownRow(row).employee.userid == employee)
                return model->index(row, MonthGridModel::kEmployeeColumns + model->firstDay().daysTo(date))
                    .data(MonthGridModel::StatusRole)
                    .toString();
        }
        return QStringLiteral("(no row)");
    }

    // Saves a picture of a window where KVQ_SCREENSHOTS names a folder.
    static bool picture(QWidget *window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("KVQ_SCREENSHOTS");
        return folder.isEmpty() || window->grab().save(folder + u'/' + name);
    }

    QTemporaryDir dir;
    RecordingPrompts prompts;
    QDateTime now;
    std::optional<QString> answer = QString(); // what a reason question is answered; none: cancelled
    QString choice;                            // the button a question is answered with
    QStringList reasonsAsked;                  // "title|label" of each reason asked
    QStringList questions;                     // "title|text|buttons..." of each question
    QString saveAs;                            // where a file is saved; empty: the name offered, in dir
    QStringList saveTitles;                    // the title of each save dialog
    int made() const { return m_made; }        // program folders made so far

private:
    int m_made = 0;
};
