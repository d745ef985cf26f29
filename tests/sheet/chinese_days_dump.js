// Prints what the npm package chinese-days holds, for the cross-check of the
// official calendar: per year its days off, make-up workdays and days in lieu,
// and the dates of the lunar festivals and of Qingming, from which the law
// fixes the statutory days. Run as: node chinese_days_dump.js PACKAGE_DIR
'use strict';
const path = require('path');
const days = require(path.join(process.argv[2], 'chinese-days'));
const all = require(path.join(process.argv[2], 'chinese-days', 'dist', 'chinese-days.json'));
const chinese = value => value.split(',')[1];
const years = {};
const yearOf = date => (years[date.slice(0, 4)] ??= {holidays: {}, workdays: {}, inLieu: [], festivals: {}});
for (const [date, value] of Object.entries(all.holidays)) yearOf(date).holidays[date] = chinese(value);
for (const [date, value] of Object.entries(all.workdays)) yearOf(date).workdays[date] = chinese(value);
for (const date of Object.keys(all.inLieuDays)) yearOf(date).inLieu.push(date);
const shift = (date, by) => {
  const day = new Date(date + 'T00:00:00Z');
  day.setUTCDate(day.getUTCDate() + by);
  return day.toISOString().slice(0, 10);
};
for (const [year, entry] of Object.entries(years)) {
  const lunar = monthDay => days.getSolarDateFromLunar(`${year}-${monthDay}`).date;
  const newYear = lunar('01-01');
  const qingming = days.getSolarTerms(`${year}-04-01`, `${year}-04-30`).find(term => term.term === 'pure_brightness');
  entry.festivals = {eve: shift(newYear, -1), newYear, dragonBoat: lunar('05-05'), midAutumn: lunar('08-15'),
                     qingming: qingming ? qingming.date : ''};
}
process.stdout.write(JSON.stringify(years));
