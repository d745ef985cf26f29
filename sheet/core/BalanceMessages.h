/*
 * Holds the sentence patterns that explain a year's balances, each in English and as a catalog
 * message in Chinese. Some are whole lines; others are fragments set into or after them, such as
 * the amount left or the share of a year. There is no logic here: callers pass ready-made text for
 * every placeholder, so a changed pattern needs its caller changed too.
 */
#pragma once

#include "text/MessageCatalog.h"

// The words of the balances' explanation: each with its English pattern
// (kvq in any other locale) and its Chinese message (the windows, kvq under
// a Chinese locale), their %s in the same order.
struct BalanceWords
{
    QStringView english;
    MessageText chinese;
};

namespace BalanceSay {

inline constexpr BalanceWords NoYears{u"no work-start or joining date: no years of work", {u"KQD", u"msg1612", u"无参加工作日期或入职日期:工龄不计"}};
inline constexpr BalanceWords Years{u"%s whole years of work on %s, counted from %s: %s days a year",
                                    {u"KQD", u"msg1613", u"工龄满%s年(截至%s,自%s起算):每年%s天"}};
// The employed days are passed twice, as the count and again inside the sum: 182 days at 10 a year
// read floor(182 ÷ 365 × 10) = 4 days.
inline constexpr BalanceWords Share{u"; employed %s days of the year: floor(%s ÷ 365 × %s) = %s days",
                                    {u"KQD", u"msg1614", u";本年在职%s天:%s÷365×%s取整=%s天"}};
inline constexpr BalanceWords AnnualYear{u"annual leave %s: %s", {u"KQD", u"msg1615", u"%s年年假:%s"}};
inline constexpr BalanceWords AnnualCarried{u"annual leave carried from %s: %s days, usable through %s",
                                            {u"KQD", u"msg1616", u"自%s年结转年假%s天,可用至%s"}};
// The amount can be negative, when more time off was taken than banked by the end of the year
// before.
inline constexpr BalanceWords CompCarried{u"调休 carried from %s: %s minutes", {u"KQD", u"msg1617", u"自%s年结转调休%s分钟"}};
inline constexpr BalanceWords CompEarned{u"%s 调休 earned %s minutes of %s; %s", {u"KQD", u"msg1618", u"%s %s分钟%s计为调休;%s"}};
inline constexpr BalanceWords CompUsed{u"%s 调休 used %s minutes (%s); %s", {u"KQD", u"msg1619", u"%s 调休使用%s分钟(%s);%s"}};
inline constexpr BalanceWords CompExpired{u"%s 调休 expired %s minutes earned on %s; %s", {u"KQD", u"msg1620", u"%s %s分钟调休过期(%s所得);%s"}};
inline constexpr BalanceWords AnnualUsed{u"%s annual leave used %s days (%s)%s; %s", {u"KQD", u"msg1621", u"%s 年假使用%s天(%s)%s;%s"}};
// Fills the fourth place of AnnualUsed, which follows the bracket directly; that is why it brings
// its own comma and why an empty text fits there too.
inline constexpr BalanceWords OfThemCarried{u", %s of them carried", {u"KQD", u"msg1622", u",其中结转%s天"}};
inline constexpr BalanceWords AnnualLapsed{u"%s annual leave carried and unused lapsed: %s days; %s",
                                           {u"KQD", u"msg1623", u"%s 结转年假未用作废%s天;%s"}};
// These four endings fill the last place of the event lines; the overdrawn ones are for amounts
// below zero.
inline constexpr BalanceWords MinutesLeft{u"%s minutes left", {u"KQD", u"msg1624", u"余%s分钟"}};
inline constexpr BalanceWords MinutesOverdrawn{u"%s minutes left, overdrawn", {u"KQD", u"msg1625", u"余%s分钟,已透支"}};
inline constexpr BalanceWords DaysLeft{u"%s days left", {u"KQD", u"msg1626", u"余%s天"}};
inline constexpr BalanceWords DaysOverdrawn{u"%s days left, overdrawn", {u"KQD", u"msg1627", u"余%s天,已透支"}};
inline constexpr BalanceWords WeekdayOvertime{u"weekday overtime", {u"KQD", u"msg1628", u"工作日加班"}};
inline constexpr BalanceWords RestOvertime{u"rest-day overtime", {u"KQD", u"msg1629", u"休息日加班"}};
inline constexpr BalanceWords HolidayOvertime{u"holiday overtime", {u"KQD", u"msg1630", u"节假日加班"}};

} // namespace BalanceSay
