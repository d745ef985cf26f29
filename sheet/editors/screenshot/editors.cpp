// sheet_editors_screenshots OUTPUT_FOLDER
// Puts a small attendance database with rules and leave into a folder of its
// own, opens each rules editor on it as the rules menu does, and saves each
// window, the rules menu and a refusal as PNG files for the docs. Used by
// scripts/screenshots.sh.
#include "editors/AssignmentsEditor.h"
#include "editors/CalendarEditor.h"
#include "editors/EditorMessages.h"
#include "editors/EmployeeBox.h"
#include "editors/LeaveEditor.h"
#include "editors/RulesMenu.h"
#include "editors/RulesText.h"
#include "editors/ShiftsEditor.h"

#include "core/RulesFile.h"
#include "core/SheetDatabase.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QByteArray kRules = R"({
  "shifts": [
    {"name": "白班", "start": "08:30", "end": "17:30", "checkInOpens": 120, "checkOutCloses": 240, "lateGrace": 5,
     "breaks": [{"start": "12:00", "end": "13:00"}], "halfDayBelow": 240, "lateHalfDayAfter": 60, "overtimeAfter": 30},
    {"name": "夜班", "start": "22:00", "end": "06:00", "checkInOpens": 90, "checkOutCloses": 180, "lateGrace": 10,
     "earlyGrace": 5, "breaks": [{"start": "02:00", "end": "02:30"}], "halfDayBelow": 240, "overtimeAfter": 60,
     "overtimeUnit": 30, "overtimeNeedsApproval": true, "pairing": "pairs"}
  ],
  "overtimeCapHours": 36,
  "rotations": [{"name": "四班三倒", "days": ["白班", "白班", "夜班", "夜班", null, null, null, null]}],
  "assignments": [
    {"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]},
    {"department": 2, "shift": "夜班", "from": "2024-01-01", "to": null, "restDays": ["sun"]},
    {"employee": "15", "shift": "夜班", "from": "2024-03-01", "to": "2024-03-31", "restDays": []},
    {"department": 3, "rotation": "四班三倒", "anchor": "2024-03-01", "from": "2024-03-01", "to": null},
    {"employee": "23", "shifts": ["白班", "夜班"], "from": "2024-03-01", "to": null}
  ],
  "holidays": [
    {"date": "2024-01-01", "name": "元旦"}, {"date": "2024-02-10", "name": "春节"}, {"date": "2024-02-11", "name": "春节"},
    {"date": "2024-02-12", "name": "春节"}, {"date": "2024-02-13", "name": "春节"}, {"date": "2024-02-14", "name": "春节"},
    {"date": "2024-02-15", "name": "春节"}, {"date": "2024-02-16", "name": "春节"}, {"date": "2024-02-17", "name": "春节"},
    {"date": "2024-04-04", "name": "清明节"}, {"date": "2024-04-05", "name": "清明节"}, {"date": "2024-04-06", "name": "清明节"},
    {"date": "2024-05-01", "name": "劳动节"}, {"date": "2024-05-02", "name": "劳动节"}, {"date": "2024-05-03", "name": "劳动节"},
    {"date": "2024-05-04", "name": "劳动节"}, {"date": "2024-05-05", "name": "劳动节"}, {"date": "2024-06-10", "name": "端午节"},
    {"date": "2024-09-15", "name": "中秋节"}, {"date": "2024-09-16", "name": "中秋节"}, {"date": "2024-09-17", "name": "中秋节"},
    {"date": "2024-10-01", "name": "国庆节"}, {"date": "2024-10-02", "name": "国庆节"}, {"date": "2024-10-03", "name": "国庆节"},
    {"date": "2024-10-04", "name": "国庆节"}, {"date": "2024-10-05", "name": "国庆节"}, {"date": "2024-10-06", "name": "国庆节"},
    {"date": "2024-10-07", "name": "国庆节"}
  ],
  "workdays": [
    {"date": "2024-02-04", "name": "调休上班"}, {"date": "2024-02-18", "name": "调休上班"}, {"date": "2024-04-07", "name": "调休上班"},
    {"date": "2024-04-28", "name": "调休上班"}, {"date": "2024-05-11", "name": "调休上班"}, {"date": "2024-09-14", "name": "调休上班"},
    {"date": "2024-09-29", "name": "调休上班"}, {"date": "2024-10-12", "name": "调休上班"}
  ]
})";

bool prepare(const EditorEnvironment &environment, QTextStream &err)
{
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(kRules, &problems);
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(environment.database, &error, &tablesFailed);
    if (!rules || !opened) {
        err << "sheet_editors_screenshots: " << RulesProblemsText(problems) << error.text << '\n';
        return false;
    }
    const QDateTime entered(QDate(2024, 3, 1), QTime(9, 12));
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    const QList<LeaveEntry> leave{
        {QStringLiteral("15"), QDate(2024, 3, 4), QDate(2024, 3, 5), QStringLiteral("事假"), std::nullopt},
        {QStringLiteral("15"), QDate(2024, 3, 12), QDate(2024, 3, 12), QStringLiteral("病假"), HalfDay::Afternoon},
        {QStringLiteral("15"), QDate(2024, 3, 20), QDate(2024, 3, 22), QStringLiteral("年假"), std::nullopt},
    };
    SheetStore::Withdrawal withdrawal;
    bool stored = opened->database->addEmployee({QStringLiteral("15"), QStringLiteral("王五"), QString(), 0, 2}, &error)
        && opened->database->addEmployee({QStringLiteral("23"), QStringLiteral("李四"), QString(), 0, 1}, &error)
        && opened->store->replaceRules(*rules, QStringLiteral("wang"), entered, &error);
    for (const LeaveEntry &entry : leave)
        stored = stored && opened->store->addLeave(entry, QStringLiteral("wang"), entered, &id, &refused, &error);
    stored = stored && opened->store->withdraw(SheetStore::Kind::Leave, 3, QStringLiteral("假期取消"), QStringLiteral("li"),
                                               entered.addDays(2), &withdrawal, &refused, &error);
    if (!stored)
        err << "sheet_editors_screenshots: " << error.text << '\n';
    return stored;
}

bool save(QWidget &window, const QString &folder, const QString &name, QTextStream &err)
{
    window.show();
    QApplication::processEvents();
    const QString path = folder + u'/' + name;
    if (window.grab().save(path))
        return true;
    err << "sheet_editors_screenshots: cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    UseChineseForQtTexts(&application);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: sheet_editors_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    EditorEnvironment environment;
    environment.language = LanguageFile(dir.filePath(QStringLiteral("qetolvane.dat")));
    environment.database = DatabaseSetting(QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("att.db")), true);
    environment.shownMonth = [] { return QDate(2024, 3, 1); };
    if (!prepare(environment, err))
        return 1;
    bool saved = true;

    ShiftsEditor shifts(environment);
    shifts.load();
    shifts.findChild<QListWidget *>(QStringLiteral("shifts"))->setCurrentRow(1);
    shifts.findChild<QSpinBox *>(QStringLiteral("checkInOpens"))->setValue(30); // its warning
    saved = save(shifts, folder, QStringLiteral("editors-shifts.png"), err) && saved;

    AssignmentsEditor assignments(environment);
    assignments.load();
    assignments.findChild<QTableWidget *>(QStringLiteral("assignments"))->setCurrentCell(3, 0);
    saved = save(assignments, folder, QStringLiteral("editors-assignments.png"), err) && saved;

    CalendarEditor calendar(environment);
    calendar.load();
    calendar.findChild<QSpinBox *>(QStringLiteral("year"))->setValue(2024);
    saved = save(calendar, folder, QStringLiteral("editors-calendar.png"), err) && saved;

    LeaveEditor leave(environment);
    leave.load();
    leave.findChild<EmployeeBox *>(QStringLiteral("employee"))->setEmployee(QStringLiteral("15"));
    leave.findChild<QPushButton *>(QStringLiteral("show"))->click();
    saved = save(leave, folder, QStringLiteral("editors-leave.png"), err) && saved;

    // A refusal as the shifts editor shows it.
    QList<RulesProblem> none;
    SheetRules bad = ReadRulesJson(kRules, &none).value_or(SheetRules());
    bad.shifts[1].name = bad.shifts[0].name;
    bad.shifts[0].lateGrace = 1500;
    const QList<RulesProblem> problems = CheckRules(bad);
    QMessageBox refusal(QMessageBox::Information, environment.text(Msg::Kqd::ShiftsTitle),
                        RulesProblemsMessage(environment.language,
                                             environment.text(Msg::Kqd::RulesRefused, {int(problems.size())}), problems,
                                             ProblemNames(bad, {})),
                        QMessageBox::Ok);
    saved = save(refusal, folder, QStringLiteral("editors-refused.png"), err) && saved;

    QMainWindow window;
    QMenu *menu = AddRulesMenu(window.menuBar(), &window, environment);
    menu->popup(QPoint(0, 0));
    saved = save(*menu, folder, QStringLiteral("editors-menu.png"), err) && saved;
    return saved ? 0 : 1;
}
