#include "SheetLegend.h"

const QList<SheetLegendEntry> &SheetLegend()
{
    static const QList<SheetLegendEntry> legend{
        {QStringLiteral("√"), QStringLiteral("正常"), 0xC6EFCE},    {QStringLiteral("迟"), QStringLiteral("迟到"), 0xFFEB9C},
        {QStringLiteral("早"), QStringLiteral("早退"), 0xFFE0B2},   {QStringLiteral("迟早"), QStringLiteral("迟到早退"), 0xF8CBAD},
        {QStringLiteral("缺"), QStringLiteral("缺卡"), 0xFFD966},   {QStringLiteral("旷"), QStringLiteral("旷工"), 0xFF8B8B},
        {QStringLiteral("半"), QStringLiteral("半天"), 0xF4B6C2},   {QStringLiteral("假"), QStringLiteral("请假"), 0xBDD7EE},
        {QStringLiteral("休"), QStringLiteral("休息日"), 0xE7E6E6}, {QStringLiteral("节"), QStringLiteral("节假日"), 0xD9D2E9},
        {QStringLiteral("无"), QStringLiteral("无班次"), 0x9DD9E3}, {QStringLiteral("未"), QStringLiteral("未在职"), 0xBFBFBF},
        {QString(), QStringLiteral("待定"), 0xFFFFFF},
    };
    return legend;
}

int SheetLegendIndex(DayStatus status)
{
    switch (status) {
    case DayStatus::Present: return 0;
    case DayStatus::Late: return 1;
    case DayStatus::Early: return 2;
    case DayStatus::LateEarly: return 3;
    case DayStatus::MissingIn:
    case DayStatus::MissingOut: return 4;
    case DayStatus::Absent: return 5;
    case DayStatus::HalfDay: return 6;
    case DayStatus::Leave: return 7;
    case DayStatus::Rest: return 8;
    case DayStatus::Holiday: return 9;
    case DayStatus::NoShift: return 10;
    case DayStatus::NotEmployed: return 11;
    case DayStatus::Pending: return 12;
    }
    return 12;
}

QString DayStatusSymbol(DayStatus status)
{
    return SheetLegend()[SheetLegendIndex(status)].symbol;
}

std::optional<HalfDay> HalfDayLeave(const DailyRow &day)
{
    if (day.leave && day.leave->half && day.status != DayStatus::Leave)
        return day.leave->half;
    return std::nullopt;
}

std::pair<DayStatus, DayStatus> DayHalves(DayStatus worked, HalfDay leaveHalf)
{
    return leaveHalf == HalfDay::Morning ? std::pair{DayStatus::Leave, worked} : std::pair{worked, DayStatus::Leave};
}

QString DayHalvesText(DayStatus worked, HalfDay leaveHalf)
{
    const auto [morning, afternoon] = DayHalves(worked, leaveHalf);
    return DayStatusSymbol(morning) + u'/' + DayStatusSymbol(afternoon);
}

const SheetLegendEntry &HalfDayLeaveEntry()
{
    static const SheetLegendEntry entry{DayHalvesText(DayStatus::Present, HalfDay::Morning),
                                        QStringLiteral("半天请假(上午/下午)"),
                                        SheetLegend()[SheetLegendIndex(DayStatus::Present)].fill};
    return entry;
}

QString WeekdaySymbol(int dayOfWeek)
{
    static const QString weekdays[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                       QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? weekdays[dayOfWeek - 1] : QString();
}

const SheetCornerMark &CorrectedDayMark()
{
    static const SheetCornerMark mark{QStringLiteral("有补卡"), 0x2F5597};
    return mark;
}

const SheetCornerMark &WorkedOnRestMark()
{
    static const SheetCornerMark mark{QStringLiteral("休息日或节假日上班"), 0xC55A11};
    return mark;
}
