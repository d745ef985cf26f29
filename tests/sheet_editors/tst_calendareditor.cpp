#include "EditorFixture.h"

#include "editors/CalendarEditor.h"
#include "editors/YearView.h"

#include "core/OfficialCalendar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString fixturePath(const char *name)
{
    return QStringLiteral(KVQ_HOLIDAY_FIXTURES "/") + QLatin1StringView(name);
}

void click(YearView *view, QDate day)
{
    QTest::mouseClick(view, Qt::LeftButton, {}, view->dayRect(day).center());
}

} // namespace

class TestCalendarEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clicksTurnADayAround();
    void importedListIsToldLineByLine();
    void officialFileIsImportedWhole();
    void officialYearIsImported();
    void linkIsNotRead();
};

void TestCalendarEditor::clicksTurnADayAround()
{
    EditorFixture fixture;
    fixture.store(R"({"holidays": [{"date": "2024-10-01", "name": "国庆节"}]})");
    // It opens on the year of the month the window shows, not the present one.
    fixture.environment.shownMonth = [] { return QDate(2024, 3, 15); };
    CalendarEditor editor(fixture.environment);
    QVERIFY(editor.load());
    QCOMPARE(child<QSpinBox>(&editor, "year")->value(), 2024);
    auto *view = child<YearView>(&editor, "yearView");
    auto *name = child<QLineEdit>(&editor, "dayName");
    // An ordinary day becomes a holiday, then a make-up workday, then ordinary again.
    const QDate day(2024, 10, 12);
    click(view, day);
    QCOMPARE(name->text(), QStringLiteral("节假日"));
    click(view, day);
    QCOMPARE(name->text(), QStringLiteral("调休上班"));
    name->setText(name->text() + QStringLiteral("(周六)"));
    click(view, QDate(2024, 10, 13));
    click(view, QDate(2024, 10, 13));
    click(view, QDate(2024, 10, 13));
    QVERIFY(!name->isEnabled());
    // The stored holiday turns into a workday and back into a holiday.
    click(view, QDate(2024, 10, 1));
    click(view, QDate(2024, 10, 1));
    click(view, QDate(2024, 10, 1));
    name->setText(QStringLiteral("国庆"));

    // Cancel stores nothing.
    const QByteArray before = fixture.storedJson();
    editor.reject();
    QCOMPARE(fixture.storedJson(), before);
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.holidays.size(), 1);
    QCOMPARE(rules.holidays[0].date, QDate(2024, 10, 1));
    QCOMPARE(rules.holidays[0].name, QStringLiteral("国庆"));
    QCOMPARE(rules.workdays.size(), 1);
    QCOMPARE(rules.workdays[0].date, day);
    QCOMPARE(rules.workdays[0].name, QStringLiteral("调休上班(周六)"));
}

void TestCalendarEditor::importedListIsToldLineByLine()
{
    EditorFixture fixture;
    fixture.store(R"({"holidays": [{"date": "2024-10-01", "name": "国庆节"}],
                      "workdays": [{"date": "2024-10-03", "name": "调休上班"}]})");
    fixture.environment.chooseOpenFile = [](QWidget *, const QString &) { return fixturePath("holidays.csv"); };
    CalendarEditor editor(fixture.environment);
    QVERIFY(editor.load());
    child<QPushButton>(&editor, "importHolidays")->click();
    QCOMPARE(fixture.messages.size(), 1);
    const QStringList lines = fixture.messages[0].split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("从%1导入节假日1个、调休上班日0个;已列出的1个和调休上班日1个未改动。单击确定后保存。")
                                 .arg(fixturePath("holidays.csv")));
    QCOMPARE(lines.value(1), QStringLiteral("%1中有5行未导入:").arg(fixturePath("holidays.csv")));
    QCOMPARE(lines.value(2), QStringLiteral("第4行 日期不存在:2024-02-30,不存在"));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(child<QSpinBox>(&editor, "year")->value(), 2024);
    editor.accept();
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.holidays.size(), 2);
    QCOMPARE(rules.holidays[1].date, QDate(2024, 10, 2));
    QCOMPARE(rules.workdays.size(), 1);
}

void TestCalendarEditor::officialFileIsImportedWhole()
{
    // The built-in calendar's own file, read as any list a clerk imports.
    int holidays = 0;
    int workdays = 0;
    for (const int year : OfficialCalendarYears()) {
        holidays += int(OfficialCalendar(year)->holidays.size());
        workdays += int(OfficialCalendar(year)->workdays.size());
    }
    EditorFixture fixture;
    CalendarEditor editor(fixture.environment);
    QVERIFY(editor.load());
    const QString path = QStringLiteral(KVQ_OFFICIAL_CALENDAR);
    editor.importHolidays(path);
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("从%1导入节假日%2个、调休上班日%3个;已列出的0个和调休上班日0个未改动。单击确定后保存。")
                                               .arg(path).arg(holidays).arg(workdays)});
    editor.accept();
    const SheetRules rules = fixture.stored();
    QCOMPARE(int(rules.holidays.size()), holidays);
    QCOMPARE(int(rules.workdays.size()), workdays);
    QCOMPARE(rules.workdayOn(QDate(2025, 1, 26))->name, QStringLiteral("春节调休上班"));
}

void TestCalendarEditor::officialYearIsImported()
{
    EditorFixture fixture;
    fixture.store(R"({"holidays": [{"date": "2025-02-03", "name": "春节"}, {"date": "2025-06-06", "name": "公司休假日"}]})");
    CalendarEditor editor(fixture.environment);
    QVERIFY(editor.load());
    const std::optional<OfficialYear> year = OfficialCalendar(2025);
    const int days = int(year->holidays.size() + year->workdays.size());
    child<QSpinBox>(&editor, "year")->setValue(2025);
    child<QPushButton>(&editor, "importOfficial")->click();
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("已导入2025年的法定节假日安排:新增%1天,修改1天,保留本年其他1天,0天原已如此。单击确定后保存。")
                                               .arg(days - 1)});
    editor.accept();
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.holidayOn(QDate(2025, 2, 3))->kind, HolidayKind::Rest);
    QVERIFY(rules.holidayOn(QDate(2025, 6, 6)));
    QVERIFY(rules.workdayOn(QDate(2025, 2, 8)));

    // A year the calendar does not hold is told, and nothing changes.
    fixture.messages.clear();
    CalendarEditor later(fixture.environment);
    QVERIFY(later.load());
    child<QSpinBox>(&later, "year")->setValue(2001);
    child<QPushButton>(&later, "importOfficial")->click();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages[0].startsWith(QStringLiteral("内置的官方日历没有2001年的安排")), qPrintable(fixture.messages[0]));
}

void TestCalendarEditor::linkIsNotRead()
{
    EditorFixture fixture;
    const QString link = fixture.dir.filePath(QStringLiteral("list.ics"));
    QVERIFY(QFile::link(fixturePath("holidays.ics"), link));
    CalendarEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.importHolidays(link);
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("%1是符号链接,不是普通文件,未读取。").arg(link)});
}

QTEST_MAIN(TestCalendarEditor)
#include "tst_calendareditor.moc"
