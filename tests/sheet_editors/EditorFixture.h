#pragma once

#include "TestDatabase.h"

#include "editors/EditorEnvironment.h"
#include "core/RulesFile.h"
#include "core/SheetDatabase.h"
#include "disk/SmallFile.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// An attendance database on SQLite in a folder of the test's own, the
// editors' environment on it, and the messages the editors showed.
struct EditorFixture
{
    QTemporaryDir dir;
    TestDatabase database;
    EditorEnvironment environment;
    QStringList messages;
    QStringList questions;
    bool answer = true; // OK to every question
    QStringList reasonsAsked;
    std::optional<QString> reason = QStringLiteral("录错了"); // none: cancelled

    EditorFixture()
    {
        QString error;
        if (!database.createSqlite(dir.filePath(QStringLiteral("att.db")), &error))
            qFatal("%s", qPrintable(error));
        environment.database = DatabaseSetting(database.connectionString());
        environment.showMessage = [this](QWidget *, const QString &text) { messages += text; };
        environment.askQuestion = [this](QWidget *, const QString &text) {
            questions += text;
            return answer;
        };
        environment.askReasonText = [this](QWidget *, const QString &text) {
            reasonsAsked += text;
            return reason;
        };
    }

    // The rules as SheetStore reads them back; empty rules before any.
    SheetRules stored()
    {
        DatabaseError error;
        bool tablesFailed = false;
        std::optional<SheetDatabase> opened = OpenSheetDatabase(environment.database, &error, &tablesFailed);
        std::optional<SheetRules> rules;
        if (!opened || !opened->store->loadRules(&rules, &error))
            qFatal("%s", qPrintable(error.text));
        return rules.value_or(SheetRules());
    }

    void store(const QByteArray &json)
    {
        QList<RulesProblem> problems;
        const std::optional<SheetRules> rules = ReadRulesJson(json, &problems);
        if (!rules)
            qFatal("%s", qPrintable(RulesProblemsText(problems)));
        DatabaseError error;
        bool tablesFailed = false;
        std::optional<SheetDatabase> opened = OpenSheetDatabase(environment.database, &error, &tablesFailed);
        if (!opened || !opened->store->replaceRules(*rules, QStringLiteral("test"), QDateTime::currentDateTime(), &error))
            qFatal("%s", qPrintable(error.text));
    }

    QByteArray storedJson() { return WriteRulesJson(stored()); }

    void addEmployee(const QString &number, const QString &name, int department)
    {
        if (!database.exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '%2', '', 0, %3)")
                               .arg(number, name)
                               .arg(department)))
            qFatal("employee %s not added", qPrintable(number));
    }
};

// A small set of rules: one day shift, a department working it.
inline const QByteArray kDayShiftRules = R"({
    "shifts": [{"name": "白班", "start": "09:00", "end": "18:00", "checkInOpens": 120, "checkOutCloses": 240,
                "breaks": [{"start": "12:00", "end": "13:00"}]}],
    "assignments": [{"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]}]
})";

template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1StringView(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Where Tab takes the keyboard from the widget given, press by press: the
// object name of each field reached (a combo box's, not its line edit's).
inline QStringList TabPath(QWidget *from, int presses)
{
    from->setFocus(Qt::OtherFocusReason);
    QStringList names;
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QObject *field = QApplication::focusWidget();
        if (auto *button = qobject_cast<QAbstractButton *>(field); button && button->objectName().isEmpty()) {
            names += button->text(); // a dialog's own OK or Cancel
            continue;
        }
        while (field && field->objectName().isEmpty())
            field = field->parent();
        names += field ? field->objectName() : QStringLiteral("(none)");
    }
    return names;
}

// The Alt keys of a dialog's buttons, labels (for their buddies) and tabs,
// hidden ones too, each with its text; a key given twice is in clashes.
inline QHash<QKeySequence, QString> Accelerators(const QWidget *dialog, QStringList *clashes)
{
    QHash<QKeySequence, QString> owner;
    const auto take = [&](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            return;
        if (owner.contains(key))
            *clashes += owner.value(key) + QStringLiteral(" and ") + text;
        owner.insert(key, text);
    };
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        take(button->text());
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy())
            take(label->text());
    }
    for (const QTabBar *tabs : dialog->findChildren<QTabBar *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            take(tabs->tabText(tab));
    }
    return owner;
}
