#include "HolidayList.h"

#include "text/AnsiText.h"
#include "text/VisibleText.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <QSet>

namespace {

QStringList physicalLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What a CSV line's third column may say of its day.
enum class LineMark { Statutory, Rest, Workday };

std::optional<LineMark> lineMark(const QString &word)
{
    if (word.compare(u"statutory", Qt::CaseInsensitive) == 0)
        return LineMark::Statutory;
    if (word.compare(u"rest", Qt::CaseInsensitive) == 0)
        return LineMark::Rest;
    if (word.compare(u"workday", Qt::CaseInsensitive) == 0)
        return LineMark::Workday;
    return std::nullopt;
}

// Collects the days, refusing a day given twice.
class Collector
{
public:
    bool add(QDate date, const QString &name, int line, const QString &text)
    {
        if (m_days.contains(date)) {
            refuse(line, HolidayLineFault::ListedTwice, text);
            return false;
        }
        m_days += date;
        m_list.holidays += NamedDate{date, name};
        return true;
    }
    void addMarked(QDate date, const QString &name, LineMark mark, int line, const QString &text)
    {
        if (mark == LineMark::Workday) {
            if (m_days.contains(date))
                return refuse(line, HolidayLineFault::ListedTwice, text);
            m_days += date;
            m_list.workdays += NamedDate{date, name};
        } else if (add(date, name, line, text) && mark == LineMark::Rest) {
            m_list.holidays.last().kind = HolidayKind::Rest;
        }
    }
    void refuse(int line, HolidayLineFault fault, const QString &text)
    {
        m_list.refused += HolidayLineProblem{line, fault, VisibleText(CutToLine(text, 200))};
    }
    HolidayList take() { return std::move(m_list); }

private:
    QSet<QDate> m_days;
    HolidayList m_list;
};

QString unquoted(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field.trimmed();
}

// "2024-10-01", or "2024/10/1" as spreadsheets write dates; *dated tells
// whether the text has the form of a date at all.
QDate csvDate(const QString &text, bool *dated)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    *dated = match.hasMatch();
    if (!*dated)
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

// An iCalendar line: its name, parameters and value.
struct CalendarLine
{
    int number = 0;
    QString text;
    QString name;
    QStringList parameters;
    QString value;
};

QList<CalendarLine> unfoldedLines(const QString &text)
{
    QList<CalendarLine> lines;
    const QStringList physical = physicalLines(text);
    for (qsizetype i = 0; i < physical.size(); ++i) {
        const QString &line = physical[i];
        // A line that begins with a blank goes on the one before it.
        if (!lines.isEmpty() && (line.startsWith(u' ') || line.startsWith(u'\t'))) {
            lines.last().text += line.mid(1);
            continue;
        }
        lines += CalendarLine{int(i + 1), line, {}, {}, {}};
    }
    for (CalendarLine &line : lines) {
        const qsizetype colon = line.text.indexOf(u':');
        const QStringList head = line.text.left(colon < 0 ? line.text.size() : colon).split(u';');
        line.name = head.first().trimmed().toUpper();
        line.parameters = head.mid(1);
        for (QString &parameter : line.parameters)
            parameter = parameter.trimmed().toUpper();
        line.value = colon < 0 ? QString() : line.text.mid(colon + 1);
    }
    return lines;
}

QString unescaped(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += (next == u'n' || next == u'N') ? QChar(u' ') : next;
        } else {
            text += value[i];
        }
    }
    return text.trimmed();
}

// An all-day date "20241001"; nothing for a date with a time of day.
QDate calendarDate(const CalendarLine &line)
{
    static const QRegularExpression form(QStringLiteral("^\\d{8}$"));
    const QString value = line.value.trimmed();
    if (!form.match(value).hasMatch())
        return {};
    return QDate::fromString(value, QStringLiteral("yyyyMMdd"));
}

struct CalendarEvent
{
    const CalendarLine *begin = nullptr;
    const CalendarLine *start = nullptr;
    const CalendarLine *end = nullptr;
    const CalendarLine *summary = nullptr;
    const CalendarLine *repeat = nullptr;
};

void takeEvent(const CalendarEvent &event, Collector &collector)
{
    if (event.repeat)
        return collector.refuse(event.repeat->number, HolidayLineFault::Repeating, event.repeat->text);
    if (!event.start)
        return collector.refuse(event.begin->number, HolidayLineFault::NotAllDay, event.begin->text);
    const QDate first = calendarDate(*event.start);
    if (!first.isValid()) {
        const bool dated = event.start->value.trimmed().size() == 8;
        return collector.refuse(event.start->number, dated ? HolidayLineFault::NotADate : HolidayLineFault::NotAllDay,
                                event.start->text);
    }
    if (!event.summary || unescaped(event.summary->value).isEmpty())
        return collector.refuse(event.begin->number, HolidayLineFault::NoSummary, event.begin->text);
    QDate last = first;
    if (event.end) {
        const QDate end = calendarDate(*event.end);
        if (!end.isValid())
            return collector.refuse(event.end->number, HolidayLineFault::NotAllDay, event.end->text);
        if (end <= first)
            return collector.refuse(event.end->number, HolidayLineFault::EndBeforeStart, event.end->text);
        if (first.daysTo(end) > kMaxHolidayDays)
            return collector.refuse(event.end->number, HolidayLineFault::TooLong, event.end->text);
        last = end.addDays(-1); // DTEND is the first day after the event
    }
    const QString name = unescaped(event.summary->value);
    for (QDate day = first; day <= last; day = day.addDays(1))
        collector.add(day, name, event.start->number, event.start->text);
}

} // namespace

HolidayList ParseHolidayCsv(const QByteArray &bytes)
{
    Collector collector;
    const QStringList lines = physicalLines(AnsiText::decodeUtf8OrAnsi(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const int number = int(i + 1);
        const qsizetype comma = line.indexOf(u',');
        const QString first = unquoted(line.left(comma < 0 ? line.size() : comma));
        // A heading line names its columns.
        if (i == 0 && (first.compare(u"date", Qt::CaseInsensitive) == 0 || first == u"日期"))
            continue;
        bool dated = false;
        const QDate date = csvDate(first, &dated);
        QString rest = line.mid(comma + 1).trimmed();
        // A third column that is no kind is no part of the name either: the
        // line is refused, not cut.
        LineMark mark = LineMark::Statutory;
        const qsizetype lastComma = rest.lastIndexOf(u',');
        if (const std::optional<LineMark> marked = lastComma < 0 ? std::nullopt : lineMark(rest.mid(lastComma + 1).trimmed())) {
            mark = *marked;
            rest = rest.left(lastComma).trimmed();
        }
        const QString name = unquoted(rest);
        const bool oneName = !name.isEmpty() && (rest.startsWith(u'"') || !rest.contains(u','));
        if (comma < 0 || !dated || !oneName)
            collector.refuse(number, HolidayLineFault::NotDateAndName, line);
        else if (!date.isValid())
            collector.refuse(number, HolidayLineFault::NotADate, line);
        else
            collector.addMarked(date, name, mark, number, line);
    }
    return collector.take();
}

HolidayList ParseHolidayCalendar(const QByteArray &bytes)
{
    Collector collector;
    const QList<CalendarLine> lines = unfoldedLines(AnsiText::decodeUtf8OrAnsi(bytes));
    std::optional<CalendarEvent> event;
    for (const CalendarLine &line : lines) {
        if (line.name == u"BEGIN" && line.value.trimmed().compare(u"VEVENT", Qt::CaseInsensitive) == 0) {
            if (event)
                collector.refuse(event->begin->number, HolidayLineFault::NotClosed, event->begin->text);
            event = CalendarEvent{&line};
        } else if (!event) {
            continue;
        } else if (line.name == u"END" && line.value.trimmed().compare(u"VEVENT", Qt::CaseInsensitive) == 0) {
            takeEvent(*event, collector);
            event.reset();
        } else if (line.name == u"DTSTART") {
            event->start = &line;
        } else if (line.name == u"DTEND") {
            event->end = &line;
        } else if (line.name == u"SUMMARY") {
            event->summary = &line;
        } else if (line.name == u"RRULE" || line.name == u"RDATE") {
            event->repeat = &line;
        }
    }
    if (event)
        collector.refuse(event->begin->number, HolidayLineFault::NotClosed, event->begin->text);
    return collector.take();
}

HolidayList ParseHolidayFile(const QByteArray &bytes)
{
    const QString start = AnsiText::decodeUtf8OrAnsi(bytes.left(64)).trimmed();
    return start.startsWith(u"BEGIN:VCALENDAR", Qt::CaseInsensitive) ? ParseHolidayCalendar(bytes) : ParseHolidayCsv(bytes);
}

HolidayMerge MergeHolidays(SheetRules &rules, const HolidayList &list)
{
    HolidayMerge merge;
    // Sets of their own: the rules' lookups are made again after each change of the list.
    QSet<QDate> listed;
    for (const NamedDate &holiday : std::as_const(rules.holidays))
        listed.insert(holiday.date);
    QSet<QDate> workdays;
    for (const NamedDate &workday : std::as_const(rules.workdays))
        workdays.insert(workday.date);
    for (const NamedDate &holiday : list.holidays) {
        if (listed.contains(holiday.date)) {
            ++merge.listedAlready;
        } else if (workdays.contains(holiday.date)) {
            ++merge.workdays;
        } else {
            rules.holidays += holiday;
            listed.insert(holiday.date);
            ++merge.added;
        }
    }
    for (const NamedDate &workday : list.workdays) {
        if (listed.contains(workday.date) || workdays.contains(workday.date)) {
            ++merge.listedAlready;
        } else {
            rules.workdays += workday;
            workdays.insert(workday.date);
            ++merge.workdaysAdded;
        }
    }
    const auto byDate = [](const NamedDate &a, const NamedDate &b) { return a.date < b.date; };
    std::sort(rules.holidays.begin(), rules.holidays.end(), byDate);
    std::sort(rules.workdays.begin(), rules.workdays.end(), byDate);
    return merge;
}
