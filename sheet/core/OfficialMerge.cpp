#include "OfficialMerge.h"

#include <QMap>

#include <algorithm>

namespace {

bool same(const NamedDate &a, const NamedDate &b)
{
    return a.date == b.date && a.name == b.name && a.kind == b.kind;
}

} // namespace

OfficialMerge MergeOfficialYear(SheetRules &rules, const OfficialYear &year)
{
    // The official days by date, holidays and workdays apart.
    QMap<QDate, std::pair<NamedDate, bool>> official;
    for (const NamedDate &holiday : year.holidays)
        official.insert(holiday.date, {holiday, false});
    for (const NamedDate &workday : year.workdays)
        official.insert(workday.date, {NamedDate{workday.date, workday.name}, true});

    QMap<QDate, std::pair<NamedDate, bool>> held;
    for (const NamedDate &holiday : std::as_const(rules.holidays))
        held.insert(holiday.date, {holiday, false});
    for (const NamedDate &workday : std::as_const(rules.workdays))
        held.insert(workday.date, {workday, true});

    OfficialMerge merge;
    for (auto it = official.cbegin(); it != official.cend(); ++it) {
        const auto &[day, workday] = it.value();
        const auto found = held.constFind(it.key());
        if (found == held.cend()) {
            merge.days += OfficialMergeDay{OfficialMergeDay::Change::Added, workday, day, std::nullopt, false};
        } else if (found->second == workday && same(found->first, day)) {
            ++merge.unchanged;
        } else {
            merge.days += OfficialMergeDay{OfficialMergeDay::Change::Changed, workday, day, found->first, found->second};
        }
        held.insert(it.key(), {day, workday});
    }
    for (const NamedDate &holiday : std::as_const(rules.holidays)) {
        if (holiday.date.year() == year.year && !official.contains(holiday.date))
            merge.days += OfficialMergeDay{OfficialMergeDay::Change::Kept, false, holiday, std::nullopt, false};
    }
    for (const NamedDate &workday : std::as_const(rules.workdays)) {
        if (workday.date.year() == year.year && !official.contains(workday.date))
            merge.days += OfficialMergeDay{OfficialMergeDay::Change::Kept, true, workday, std::nullopt, false};
    }
    std::stable_sort(merge.days.begin(), merge.days.end(),
                     [](const OfficialMergeDay &a, const OfficialMergeDay &b) { return a.day.date < b.day.date; });

    // The map is in date order already.
    rules.holidays.clear();
    rules.workdays.clear();
    for (const auto &[day, workday] : std::as_const(held))
        (workday ? rules.workdays : rules.holidays) += day;
    return merge;
}
