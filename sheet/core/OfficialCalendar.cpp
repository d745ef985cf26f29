#include "OfficialCalendar.h"

#include <QFile>
#include <QMap>

#include <algorithm>

namespace {

struct Calendar
{
    QMap<int, OfficialYear> years;
    QList<HolidayLineProblem> refused;
};

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kMaxHolidayFileBytes) : QByteArray();
}

// "year,source" lines under a heading.
QMap<int, QString> readSources(const QByteArray &bytes, QList<HolidayLineProblem> &refused)
{
    QMap<int, QString> sources;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const qsizetype comma = line.indexOf(u',');
        bool isYear = false;
        const int year = line.left(comma).toInt(&isYear);
        const QString source = line.mid(comma + 1).trimmed();
        if (comma < 0 || !isYear || source.isEmpty() || sources.contains(year))
            refused += HolidayLineProblem{int(i + 1), HolidayLineFault::NotDateAndName, line};
        else
            sources.insert(year, source);
    }
    return sources;
}

Calendar readCalendar()
{
    Calendar calendar;
    const QMap<int, QString> sources =
        readSources(resource(QStringLiteral(":/calendar/china-official-sources.csv")), calendar.refused);
    for (auto it = sources.begin(); it != sources.end(); ++it)
        calendar.years.insert(it.key(), OfficialYear{it.key(), it.value(), {}, {}});
    const HolidayList list = ParseHolidayCsv(resource(QStringLiteral(":/calendar/china-official.csv")));
    calendar.refused += list.refused;
    const auto yearOf = [&calendar](QDate date) -> OfficialYear * {
        const auto it = calendar.years.find(date.year());
        if (it != calendar.years.end())
            return &*it;
        calendar.refused += HolidayLineProblem{0, HolidayLineFault::NotADate, date.toString(Qt::ISODate)};
        return nullptr;
    };
    for (const NamedDate &day : list.holidays) {
        if (OfficialYear *year = yearOf(day.date))
            year->holidays += OfficialHoliday{day.date, day.name, list.kindOn(day.date)};
    }
    for (const NamedDate &day : list.workdays) {
        if (OfficialYear *year = yearOf(day.date))
            year->workdays += day;
    }
    for (OfficialYear &year : calendar.years) {
        std::sort(year.holidays.begin(), year.holidays.end(),
                  [](const OfficialHoliday &a, const OfficialHoliday &b) { return a.date < b.date; });
        std::sort(year.workdays.begin(), year.workdays.end(),
                  [](const NamedDate &a, const NamedDate &b) { return a.date < b.date; });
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

QList<HolidayLineProblem> OfficialCalendarRefused()
{
    return calendar().refused;
}
