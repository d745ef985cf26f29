#include "EditorFixture.h"

#include "editors/RulesMenu.h"
#include "editors/ShiftsEditor.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

class TestRulesMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuOpensEachEditor();
    void fileDialogsSayWhatTheyDo();
};

void TestRulesMenu::menuOpensEachEditor()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    QStringList exported;
    fixture.environment.chooseSaveFile = [&](QWidget *, const QString &name, const QString &) {
        exported += name;
        return QString(); // cancelled: nothing is written
    };
    QMainWindow window;
    QMenu *menu = AddRulesMenu(window.menuBar(), &window, fixture.environment);
    QCOMPARE(menu->title(), QStringLiteral("规则(&R)"));
    QStringList titles;
    for (QAction *action : menu->actions())
        titles += action->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("班次(&S)..."), QStringLiteral("排班(&A)..."), QStringLiteral("节假日与调休(&C)..."),
                                  QStringLiteral("请假(&L)..."), QStringLiteral("假别与余额(&K)..."), QString(), QStringLiteral("导入规则文件(&I)..."),
                                  QStringLiteral("导出规则文件(&E)..."), QStringLiteral("规则历史(&H)...")}));
    const QStringList editors{QStringLiteral("ShiftsEditor"), QStringLiteral("AssignmentsEditor"),
                              QStringLiteral("CalendarEditor"), QStringLiteral("LeaveEditor"),
                              QStringLiteral("LeaveKindsEditor")};
    for (int i = 0; i < editors.size(); ++i) {
        menu->actions()[i]->trigger();
        QDialog *editor = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && editors[i] == QLatin1StringView(widget->metaObject()->className()))
                editor = qobject_cast<QDialog *>(widget);
        }
        QVERIFY2(editor, qPrintable(editors[i]));
        QVERIFY(editor->isModal());
        if (i == 0)
            QCOMPARE(child<QListWidget>(editor, "shifts")->count(), 1);
        editor->reject();
    }
    menu->actions()[7]->trigger();
    QCOMPARE(exported, QStringList{QStringLiteral("考勤规则.json")});
    QVERIFY(fixture.messages.isEmpty());
}

void TestRulesMenu::fileDialogsSayWhatTheyDo()
{
    EditorFixture fixture;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("考勤统计"));
    QMenu *menu = AddRulesMenu(window.menuBar(), &window, fixture.environment);
    QStringList titles;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&titles] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            titles += dialog->windowTitle();
            dialog->reject();
        }
    });
    answer.start(10);
    menu->actions()[6]->trigger(); // 导入规则文件
    menu->actions()[7]->trigger(); // 导出规则文件
    QCOMPARE(titles, (QStringList{QStringLiteral("导入规则文件"), QStringLiteral("导出规则文件")}));
}

QTEST_MAIN(TestRulesMenu)
#include "tst_rulesmenu.moc"
