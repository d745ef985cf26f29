#include "CalendarEditor.h"

#include "EditorMessages.h"
#include "RulesText.h"
#include "YearView.h"

#include "core/HolidayList.h"
#include "core/OfficialMerge.h"
#include "text/VisibleText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const MessageText &lineFaultMessage(HolidayLineFault fault)
{
    using namespace Msg::Kqd;
    switch (fault) {
    case HolidayLineFault::NotDateAndName: return LineNotDateAndName;
    case HolidayLineFault::NotADate: return LineNotADate;
    case HolidayLineFault::ListedTwice: return LineListedTwice;
    case HolidayLineFault::NotAllDay: return LineNotAllDay;
    case HolidayLineFault::NoSummary: return LineNoSummary;
    case HolidayLineFault::EndBeforeStart: return LineEndBeforeStart;
    case HolidayLineFault::TooLong: return LineTooLong;
    case HolidayLineFault::Repeating: return LineRepeating;
    case HolidayLineFault::NotClosed: return LineNotClosed;
    }
    return LineNotDateAndName;
}

QSet<QDate> daysOf(const QList<NamedDate> &dates)
{
    QSet<QDate> days;
    for (const NamedDate &date : dates)
        days += date.date;
    return days;
}

QLabel *swatch(const QColor &colour, const QString &word, QWidget *parent)
{
    auto *label = new QLabel(word, parent);
    label->setStyleSheet(QStringLiteral("background: %1; padding: 2px 6px;").arg(colour.name()));
    return label;
}

} // namespace

CalendarEditor::CalendarEditor(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_rules(m_environment)
{
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    setWindowTitle(text(Msg::Kqd::CalendarTitle));

    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("year"));
    m_year->setRange(2000, 2100);
    m_year->setValue(m_environment.month().year());
    auto *import = new QPushButton(text(Msg::Kqd::ImportHolidays), this);
    import->setObjectName(QStringLiteral("importHolidays"));
    auto *official = new QPushButton(text(Msg::Kqd::ImportOfficialHolidays), this);
    official->setObjectName(QStringLiteral("importOfficial"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(text(Msg::Kqd::CalendarYear), this));
    top->addWidget(m_year);
    top->addSpacing(12);
    top->addWidget(swatch(YearView::kHolidayColour, text(Msg::Kqd::CalendarLegendHoliday), this));
    top->addWidget(swatch(YearView::kWorkdayColour, text(Msg::Kqd::CalendarLegendWorkday), this));
    top->addStretch();
    top->addWidget(official);
    top->addWidget(import);

    QStringList weekdays = LanguageFile::splitList(text(Msg::Kqd::WeekdayNames));
    m_view = new YearView({text(Msg::Kqd::MonthTitle), weekdays}, this);
    m_view->setObjectName(QStringLiteral("yearView"));
    m_view->setYear(m_year->value());

    m_nameLabel = new QLabel(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("dayName"));
    m_name->setEnabled(false);
    auto *name = new QHBoxLayout;
    name->addWidget(m_nameLabel);
    name->addWidget(m_name, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(text(Msg::Kqd::CalendarHint), this));
    layout->addWidget(m_view, 0, Qt::AlignHCenter);
    layout->addLayout(name);
    layout->addWidget(buttons);

    connect(m_year, &QSpinBox::valueChanged, m_view, &YearView::setYear);
    connect(m_view, &YearView::dayClicked, this, &CalendarEditor::toggle);
    connect(m_name, &QLineEdit::textChanged, this, &CalendarEditor::nameChanged);
    connect(import, &QPushButton::clicked, this, [this] {
        const QString path = m_environment.openFile(this, m_environment.text(Msg::Kqd::HolidayFileFilter),
                                                    m_environment.text(Msg::Kqd::HolidayImportTitle));
        if (!path.isEmpty())
            importHolidays(path);
    });
    connect(official, &QPushButton::clicked, this, &CalendarEditor::importOfficial);
    connect(buttons, &QDialogButtonBox::accepted, this, &CalendarEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CalendarEditor::reject);
    select(QDate());
}

bool CalendarEditor::load()
{
    if (!m_rules.open(this))
        return false;
    m_holidays = m_rules.rules().holidays;
    m_workdays = m_rules.rules().workdays;
    showMarks();
    return true;
}

void CalendarEditor::accept()
{
    const auto byDate = [](const NamedDate &a, const NamedDate &b) { return a.date < b.date; };
    std::sort(m_holidays.begin(), m_holidays.end(), byDate);
    std::sort(m_workdays.begin(), m_workdays.end(), byDate);
    if (m_rules.store(this, [this](SheetRules &rules) {
            rules.holidays = m_holidays;
            rules.workdays = m_workdays;
        }))
        QDialog::accept();
}

void CalendarEditor::importHolidays(const QString &path)
{
    const SmallFile file = ReadSmallRegularFile(path, kMaxHolidayFileBytes);
    const QString problem = SmallFileProblem(m_environment.language, path, file, kMaxHolidayFileBytes);
    if (!problem.isEmpty()) {
        m_environment.tell(this, problem);
        return;
    }
    const HolidayList list = ParseHolidayFile(file.bytes);
    SheetRules rules;
    rules.holidays = m_holidays;
    rules.workdays = m_workdays;
    const HolidayMerge merge = MergeHolidays(rules, list);
    m_holidays = rules.holidays;
    m_workdays = rules.workdays;
    const QString shown = VisibleText(path);
    QString message = m_environment.text(Msg::Kqd::HolidaysImported,
                                         {shown, merge.added, merge.workdaysAdded, merge.listedAlready, merge.workdays});
    if (!list.refused.isEmpty()) {
        message += u'\n' + m_environment.text(Msg::Kqd::HolidayLinesRefused, {shown, int(list.refused.size())});
        for (const HolidayLineProblem &line : list.refused)
            message += u'\n' + m_environment.text(Msg::Kqd::HolidayLine, {line.line, m_environment.text(lineFaultMessage(line.fault)), line.text});
    }
    if (!list.holidays.isEmpty())
        m_year->setValue(list.holidays.first().date.year());
    showMarks();
    m_environment.tell(this, message);
}

void CalendarEditor::importOfficial()
{
    const int year = m_year->value();
    const std::optional<OfficialYear> official = OfficialCalendar(year);
    if (!official) {
        const QList<int> years = OfficialCalendarYears();
        m_environment.tell(this, m_environment.text(Msg::Kqd::NoOfficialYear, {year, years.value(0), years.value(years.size() - 1)}));
        return;
    }
    SheetRules rules;
    rules.holidays = m_holidays;
    rules.workdays = m_workdays;
    const OfficialMerge merge = MergeOfficialYear(rules, *official);
    m_holidays = rules.holidays;
    m_workdays = rules.workdays;
    const auto count = [&merge](OfficialMergeDay::Change change) {
        return int(std::count_if(merge.days.cbegin(), merge.days.cend(), [change](const OfficialMergeDay &day) { return day.change == change; }));
    };
    showMarks();
    m_environment.tell(this, m_environment.text(Msg::Kqd::OfficialHolidaysImported,
                                                {year, count(OfficialMergeDay::Change::Added), count(OfficialMergeDay::Change::Changed),
                                                 count(OfficialMergeDay::Change::Kept), merge.unchanged}));
}

void CalendarEditor::toggle(QDate day)
{
    const auto on = [day](const NamedDate &date) { return date.date == day; };
    if (std::any_of(m_holidays.begin(), m_holidays.end(), on)) {
        m_holidays.removeIf(on);
        m_workdays += NamedDate{day, m_environment.text(Msg::Kqd::WorkdayDefaultName)};
    } else if (std::any_of(m_workdays.begin(), m_workdays.end(), on)) {
        m_workdays.removeIf(on);
    } else {
        m_holidays += NamedDate{day, m_environment.text(Msg::Kqd::HolidayDefaultName)};
    }
    showMarks();
    select(day);
}

NamedDate *CalendarEditor::entryOn(QDate day)
{
    for (QList<NamedDate> *list : {&m_holidays, &m_workdays}) {
        for (NamedDate &date : *list) {
            if (date.date == day)
                return &date;
        }
    }
    return nullptr;
}

void CalendarEditor::select(QDate day)
{
    m_selected = day;
    m_view->setSelected(day);
    const NamedDate *entry = entryOn(day);
    m_nameLabel->setText(day.isValid() ? m_environment.text(Msg::Kqd::CalendarDayName, {day.toString(Qt::ISODate)})
                                       : m_environment.text(Msg::Kqd::FieldName));
    m_name->setEnabled(entry != nullptr);
    m_name->setText(entry ? entry->name : QString());
}

void CalendarEditor::nameChanged(const QString &name)
{
    if (NamedDate *entry = entryOn(m_selected))
        entry->name = name.trimmed();
}

void CalendarEditor::showMarks()
{
    m_view->setMarks(daysOf(m_holidays), daysOf(m_workdays));
}
