#include "OfficialCalendar.h"

#include <QFile>
#include <QMap>

#include <algorithm>

namespace {

struct Calendar
{
    QMap<int, OfficialYear> years;
    QStringList problems;
};

const QString kDays = QStringLiteral("china-official.csv");
const QString kSources = QStringLiteral("china-official-sources.csv");

QByteArray resource(const QString &name, QStringList &problems)
{
    QFile file(QStringLiteral(":/calendar/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        problems += QStringLiteral("%1: not built in").arg(name);
        return {};
    }
    return file.read(kMaxHolidayFileBytes);
}

QString problem(const QString &file, int line, const QString &text)
{
    return QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(text);
}

// "year,source" lines under a heading.
QMap<int, QString> readSources(const QByteArray &bytes, QStringList &problems)
{
    QMap<int, QString> sources;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype comma = line.indexOf(u',');
        bool isYear = false;
        const int year = line.left(comma).toInt(&isYear);
        const QString source = line.mid(comma + 1).trimmed();
        if (comma < 0 || !isYear || source.isEmpty() || sources.contains(year))
            problems += problem(kSources, int(i + 1), line);
        else
            sources.insert(year, source);
    }
    return sources;
}

Calendar readCalendar()
{
    Calendar calendar;
    const QMap<int, QString> sources = readSources(resource(kSources, calendar.problems), calendar.problems);
    for (auto it = sources.begin(); it != sources.end(); ++it)
        calendar.years.insert(it.key(), OfficialYear{it.key(), it.value(), {}, {}});
    const HolidayList list = ParseHolidayCsv(resource(kDays, calendar.problems));
    for (const HolidayLineProblem &line : list.refused)
        calendar.problems += problem(kDays, line.line, line.text);
    const auto yearOf = [&calendar](QDate date) -> OfficialYear * {
        const auto it = calendar.years.find(date.year());
        if (it != calendar.years.end())
            return &*it;
        calendar.problems += QStringLiteral("%1: no source for its year").arg(date.toString(Qt::ISODate));
        return nullptr;
    };
    for (const NamedDate &day : list.holidays) {
        if (OfficialYear *year = yearOf(day.date))
            year->holidays += day;
    }
    for (const NamedDate &day : list.workdays) {
        if (OfficialYear *year = yearOf(day.date))
            year->workdays += day;
    }
    const auto byDate = [](const NamedDate &a, const NamedDate &b) { return a.date < b.date; };
    for (OfficialYear &year : calendar.years) {
        std::sort(year.holidays.begin(), year.holidays.end(), byDate);
        std::sort(year.workdays.begin(), year.workdays.end(), byDate);
    }
    return calendar;
}

const Calendar &calendar()
{
    static const Calendar read = readCalendar();
    return read;
}

} // namespace

QList<int> OfficialCalendarYears()
{
    return calendar().years.keys();
}

std::optional<OfficialYear> OfficialCalendar(int year)
{
    const auto it = calendar().years.find(year);
    if (it == calendar().years.end())
        return std::nullopt;
    return *it;
}

QStringList OfficialCalendarProblems()
{
    return calendar().problems;
}
