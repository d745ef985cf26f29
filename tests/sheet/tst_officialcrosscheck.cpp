#include "core/OfficialCalendar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The official calendar against an independent source, the npm package
// chinese-days (installed into the build folder by the test setup): every
// day off, make-up workday and day in lieu, every name, and the statutory
// days the law fixes from the lunar dates the package computes. Every
// difference must be listed, with its decision, in the decided file.

namespace {

QString kindWord(HolidayKind kind)
{
    return kind == HolidayKind::Rest ? QStringLiteral("rest") : QStringLiteral("statutory");
}

// The statutory days of a year under the holiday regulations: their 2007
// form (from 2008), 2013 form (from 2014) and 2024 form (from 2025).
QSet<QDate> statutoryByLaw(int year, const QJsonObject &festivals)
{
    const auto date = [&festivals](const char *key) { return QDate::fromString(festivals[QLatin1String(key)].toString(), Qt::ISODate); };
    const QDate newYear = date("newYear");
    QSet<QDate> days{QDate(year, 1, 1), newYear, newYear.addDays(1), date("qingming"), QDate(year, 5, 1), date("dragonBoat"),
                     date("midAutumn"), QDate(year, 10, 1), QDate(year, 10, 2), QDate(year, 10, 3)};
    if (year <= 2013 || year >= 2025)
        days += date("eve");
    if (year >= 2014)
        days += newYear.addDays(2);
    if (year >= 2025)
        days += QDate(year, 5, 2);
    return days;
}

// One line per differing day: "date|ours|chinese-days".
QStringList differences(const OfficialYear &ours, const QJsonObject &theirs)
{
    QMap<QDate, QString> mine;
    for (const NamedDate &day : ours.holidays)
        mine.insert(day.date, kindWord(day.kind) + u' ' + day.name);
    for (const NamedDate &day : ours.workdays)
        mine.insert(day.date, QStringLiteral("workday ") + day.name);
    const QJsonObject holidays = theirs[u"holidays"].toObject();
    const QJsonObject workdays = theirs[u"workdays"].toObject();
    QSet<QString> inLieu;
    for (const QJsonValue &date : theirs[u"inLieu"].toArray())
        inLieu += date.toString();
    QMap<QDate, QString> other;
    for (auto it = holidays.begin(); it != holidays.end(); ++it)
        other.insert(QDate::fromString(it.key(), Qt::ISODate),
                     (inLieu.contains(it.key()) ? QStringLiteral("in lieu ") : QStringLiteral("holiday ")) + it.value().toString());
    for (auto it = workdays.begin(); it != workdays.end(); ++it)
        other.insert(QDate::fromString(it.key(), Qt::ISODate), QStringLiteral("workday ") + it.value().toString());
    const QSet<QDate> law = statutoryByLaw(ours.year, theirs[u"festivals"].toObject());
    QSet<QDate> dates;
    for (const QDate &date : mine.keys() + other.keys() + law.values())
        dates += date;
    QList<QDate> sorted = dates.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList lines;
    for (const QDate &date : sorted) {
        const QString a = mine.value(date, QStringLiteral("-"));
        QString b = other.value(date, QStringLiteral("-"));
        const bool statutory = a.startsWith(u"statutory ");
        const bool off = statutory || a.startsWith(u"rest ");
        const QString theirName = b.section(u' ', -1);
        const QString stem = theirName.endsWith(u'节') ? theirName.chopped(1) : theirName;
        const bool differ = off != (b.startsWith(u"holiday ") || b.startsWith(u"in lieu "))
            || a.startsWith(u"workday ") != b.startsWith(u"workday ")
            || (statutory && b.startsWith(u"in lieu ")) || (b != u"-" && !a.contains(stem))
            || statutory != law.contains(date);
        if (law.contains(date))
            b += QStringLiteral("; statutory by law");
        if (differ)
            lines += date.toString(Qt::ISODate) + u'|' + a + u'|' + b;
    }
    return lines;
}

// "date,ours,chinese-days,decision" under a heading.
QStringList decided()
{
    QFile file(QStringLiteral(KVQ_DECIDED_DIFFERENCES));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QStringList text = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : text.mid(1)) {
        const QStringList fields = line.split(u',');
        if (fields.size() >= 4 && !fields[3].trimmed().isEmpty())
            lines += fields[0] + u'|' + fields[1] + u'|' + fields[2];
    }
    return lines;
}

} // namespace

class TestOfficialCrossCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyDifferenceIsDecided();
};

void TestOfficialCrossCheck::everyDifferenceIsDecided()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString package = QStringLiteral(KVQ_NPM_MODULES "/chinese-days/package.json");
    if (node.isEmpty() || !QFile::exists(package))
        QSKIP("chinese-days is not installed (npm or its registry was not reachable): the official calendar is not cross-checked");
    QProcess dump;
    dump.start(node, {QStringLiteral(KVQ_CHINESE_DAYS_DUMP), QStringLiteral(KVQ_NPM_MODULES)});
    QVERIFY(dump.waitForFinished(60000));
    QCOMPARE(dump.exitCode(), 0);
    const QJsonObject years = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
    QVERIFY(!years.isEmpty());

    QStringList found;
    const QList<int> ours = OfficialCalendarYears();
    for (int year = ours.first(); year <= std::max(ours.last(), years.keys().last().toInt()); ++year) {
        const std::optional<OfficialYear> official = OfficialCalendar(year);
        QVERIFY2(official, qPrintable(QStringLiteral("chinese-days holds %1, the official calendar does not").arg(year)));
        QVERIFY2(years.contains(QString::number(year)), qPrintable(QStringLiteral("chinese-days lacks %1").arg(year)));
        found += differences(*official, years[QString::number(year)].toObject());
    }
    const QStringList listed = decided();
    QStringList undecided;
    for (const QString &line : found) {
        if (!listed.contains(line))
            undecided += line;
    }
    QStringList stale;
    for (const QString &line : listed) {
        if (!found.contains(line))
            stale += line;
    }
    QVERIFY2(undecided.isEmpty(), qPrintable(QStringLiteral("not decided:\n") + undecided.join(u'\n')));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("decided but no longer different:\n") + stale.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestOfficialCrossCheck)
#include "tst_officialcrosscheck.moc"
