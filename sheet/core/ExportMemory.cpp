/*
 * Turns each computed day of an export into compact JSON, hashes it with SHA-256 and keeps the
 * digest per employee and day in SheetExportedDay, so that a later export can tell which days
 * changed. The sheet's thread hands whole employees to a bounded queue, and a worker thread writes
 * the JSON and digests. Storing first ends that worker, then writes the rows in one transaction,
 * either through SQLite's C interface or through QtSql. The digest is taken over exact bytes, so
 * key order, escaping and number format all matter: changing one makes unchanged days look
 * changed.
 */
#include "ExportMemory.h"

#include "SheetJson.h"

#include <QLocale>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QSqlDatabase>
#include <QVariant>

#include "database/SqliteHandle.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstring>
#include <deque>
#include <limits>
#include <vector>

namespace {

// Bytes of one raw digest. Digests are kept raw in memory, one behind the other, and take twice
// this as hex text in the database.
constexpr qsizetype kDigestSize = 32;
// Rows to a statement: one statement a day cost more than the rest of an export.
constexpr qsizetype kBatchRows = 100;

// "YYYY-MM-DD" as Qt::ISODate writes it, for the years 1 to 9999.
bool DayText(QDate date, char out[10])
{
    // An invalid date gives year 0 here and so fails the range check, as a year past 9999 does. On
    // false, out is left untouched; on true it holds ten characters with no terminating zero, so
    // callers pass the length along.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return false;
    // Each digit is cut out by division: for 2024, 2024 / 1000 is 2, 2024 / 100 % 10 is 0, 2024 /
    // 10 % 10 is 2 and 2024 % 10 is 4.
    const char text[] = {char('0' + y / 1000),
                         char('0' + y / 100 % 10),
                         char('0' + y / 10 % 10),
                         char('0' + y % 10),
                         '-',
                         char('0' + m / 10),
                         char('0' + m % 10),
                         '-',
                         char('0' + d / 10),
                         char('0' + d % 10)};
    std::memcpy(out, text, sizeof text);
    return true;
}

// JSON text as Qt writes it compactly, made straight into bytes: building a
// QJsonObject for each day took four fifths of a year's export. Strings are
// escaped as Qt escapes them; the caller gives the keys in Qt's (sorted) order.
class CompactJson
{
public:
    // Keeps a reference and appends to it: the buffer must outlive the writer, and whatever it
    // already holds stays in front.
    explicit CompactJson(QByteArray &out)
        : m_out(out)
    {
    }
    CompactJson &open() { return put('{'); }
    CompactJson &close() { return put('}'); }
    CompactJson &openArray() { return put('['); }
    CompactJson &closeArray() { return put(']'); }
    // The name goes in as it is, without escaping, so it must be plain ASCII with no quote or
    // backslash.
    CompactJson &key(const char *name)
    {
        separate();
        m_out += '"';
        m_out += name;
        m_out += "\":";
        return *this;
    }
    // The next element of an array.
    CompactJson &element()
    {
        separate();
        return *this;
    }
    CompactJson &text(const QString &value)
    {
        m_out += '"';
        const char16_t *at = reinterpret_cast<const char16_t *>(value.constData());
        const char16_t *const end = at + value.size();
        while (at != end) {
            const char16_t u = *at++;
            if (u >= 0x80) {
                if (QChar::isHighSurrogate(u) && at != end && QChar::isLowSurrogate(*at))
                    utf8(QChar::surrogateToUcs4(u, *at++));
                else if (QChar::isSurrogate(u))
                    escape(u); // no UTF-8 for half a pair
                else
                    utf8(u);
            } else if (u == u'"' || u == u'\\') {
                m_out += '\\';
                m_out += char(u);
            } else if (u < 0x20) {
                controlCharacter(u);
            } else {
                m_out += char(u);
            }
        }
        m_out += '"';
        return *this;
    }
    CompactJson &number(qint64 value)
    {
        m_out += QByteArray::number(value);
        return *this;
    }
    CompactJson &number(double value)
    {
        m_out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
        return *this;
    }
    CompactJson &null()
    {
        m_out += "null";
        return *this;
    }
    // "YYYY-MM-DD HH:MM:SS" as SheetTimeText writes it, without Qt's calendar
    // for the days of years 1 to 9999 (the texts of a day's dates are kept).
    CompactJson &time(const QDateTime &value)
    {
        // The arithmetic below counts from the UTC epoch, so a time in another spec, or an invalid
        // one, is left to SheetTimeText.
        if (!value.isValid() || value.timeSpec() != Qt::UTC)
            return text(SheetTimeText(value));
        // Rounding down, not towards zero, keeps times before 1970 right: one millisecond before
        // the epoch gives second -1, day -1 and second 86399 of that day, which is 1969-12-31
        // 23:59:59. Milliseconds are dropped.
        const qint64 seconds = floorDivide(value.toMSecsSinceEpoch(), 1000);
        const qint64 days = floorDivide(seconds, 86400);
        const qint64 second = seconds - days * 86400;
        if (!dateText(days + kUnixEpochJulianDay))
            return text(SheetTimeText(value));
        m_out += '"';
        m_out += m_dateText;
        const char clock[] = {' ', digit(second / 36000),      digit(second / 3600 % 10),
                              ':', digit(second % 3600 / 600), digit(second % 600 / 60),
                              ':', digit(second % 60 / 10),    digit(second % 10),
                              '"'};
        m_out.append(clock, sizeof clock);
        return *this;
    }
    CompactJson &date(QDate value)
    {
        if (!value.isValid() || !dateText(value.toJulianDay()))
            return text(value.toString(Qt::ISODate));
        m_out += '"';
        m_out += m_dateText;
        m_out += '"';
        return *this;
    }
    CompactJson &time(const std::optional<QDateTime> &value) { return value ? time(*value) : null(); }
    // As the sheet's JSON gives days counted in halves: a whole number, or a double.
    CompactJson &days(int halves) { return halves % 2 == 0 ? number(qint64(halves / 2)) : number(halves / 2.0); }

private:
    // The Julian day number of 1970-01-01, which turns days since the epoch into what QDate
    // counts.
    static constexpr qint64 kUnixEpochJulianDay = 2440588;
    static char digit(qint64 value) { return char('0' + value); }
    static qint64 floorDivide(qint64 value, qint64 by) { return value / by - (value % by < 0 ? 1 : 0); }
    // The day's text in m_dateText; false for a year Qt must write.
    bool dateText(qint64 julianDay)
    {
        // The times and the date of one row mostly fall on the same day or two, so the last text
        // made is often the one asked for again.
        if (julianDay == m_dateDay)
            return true;
        char text[10];
        if (!DayText(QDate::fromJulianDay(julianDay), text))
            return false;
        m_dateText = QByteArray(text, sizeof text);
        m_dateDay = julianDay;
        return true;
    }
    CompactJson &put(char c)
    {
        m_out += c;
        return *this;
    }
    void separate()
    {
        // The last byte tells whether a comma is due. A string value cannot mislead it, even one
        // ending in a brace, since its closing quote comes last.
        if (!m_out.isEmpty() && m_out.back() != '{' && m_out.back() != '[' && m_out.back() != ':')
            m_out += ',';
    }
    void escape(char16_t u)
    {
        static const char digits[] = "0123456789abcdef";
        m_out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            m_out += digits[(u >> shift) & 0xf];
    }
    void controlCharacter(char16_t u)
    {
        switch (u) {
        case 0x8:
            m_out += "\\b";
            return;
        case 0xc:
            m_out += "\\f";
            return;
        case 0xa:
            m_out += "\\n";
            return;
        case 0xd:
            m_out += "\\r";
            return;
        case 0x9:
            m_out += "\\t";
            return;
        default:
            escape(u);
        }
    }
    void utf8(char32_t code)
    {
        // Takes code points from 0x80 up; ASCII is handled by the caller, as it would come out
        // here as two bytes. U+00E9 gives C3 A9 and U+20AC gives E2 82 AC. The last six bits are
        // the same for every length and are added at the end.
        if (code < 0x800) {
            m_out += char(0xc0 | (code >> 6));
        } else if (code < 0x10000) {
            m_out += char(0xe0 | (code >> 12));
            m_out += char(0x80 | ((code >> 6) & 0x3f));
        } else {
            m_out += char(0xf0 | (code >> 18));
            m_out += char(0x80 | ((code >> 12) & 0x3f));
            m_out += char(0x80 | ((code >> 6) & 0x3f));
        }
        m_out += char(0x80 | (code & 0x3f));
    }

    QByteArray &m_out;
    // A start value no real day has, so the first call makes its text. An invalid QDate does not
    // get as far as the comparison, because date() turns it away first.
    qint64 m_dateDay = std::numeric_limits<qint64>::min();
    QByteArray m_dateText;
};

// SHA-256 with one context kept for every day: OpenSSL's one-shot call looks
// the digest up and makes a context anew each time.
class Sha256
{
public:
    // Ends the program when the digest cannot be had: without it no day could be compared or
    // remembered.
    Sha256()
        : m_md(EVP_MD_fetch(nullptr, "SHA256", nullptr))
        , m_context(EVP_MD_CTX_new())
    {
        if (!m_md || !m_context)
            qFatal("SHA-256 is not available");
    }
    ~Sha256()
    {
        EVP_MD_CTX_free(m_context);
        EVP_MD_free(m_md);
    }
    // The two pointers are owned and freed once, so a copy would free them twice. The context also
    // holds the state of a running hash, which is why an object belongs to one thread at a time.
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    // The digest of the day's result appended to out; scratch holds its JSON.
    void digestDay(const SheetEmployee &employee, const DailyRow &day, QByteArray &scratch, QByteArray &out)
    {
        scratch.resize(0); // keeps its room for the next day
        DayResultJson(employee, day, scratch);
        unsigned char digest[kDigestSize];
        unsigned int size = 0;
        // Starting again with Init clears the context of the previous day, so days do not run into
        // one another.
        if (!EVP_DigestInit_ex2(m_context, m_md, nullptr)
            || !EVP_DigestUpdate(m_context, scratch.constData(), size_t(scratch.size()))
            || !EVP_DigestFinal_ex(m_context, digest, &size) || size != kDigestSize)
            qFatal("SHA-256 failed");
        // Appended, not assigned: after a run over an employee's days, the digest of day i begins
        // at byte i * kDigestSize.
        out.append(reinterpret_cast<const char *>(digest), kDigestSize);
    }

private:
    EVP_MD *m_md;
    EVP_MD_CTX *m_context;
};

// A statement for the given number of rows, at least one, with three placeholders to a row in the
// order user, day, digest. PostgreSQL refuses to update the same row twice in one such statement,
// so an employee's day must not come twice within a batch.
QString upsert(qsizetype rows)
{
    QString sql = QStringLiteral("INSERT INTO SheetExportedDay (Userid, Day, Result) VALUES (?, ?, ?)");
    sql += QStringLiteral(", (?, ?, ?)").repeated(rows - 1);
    // An unchanged day is not written again.
    sql += QStringLiteral(" ON CONFLICT (Userid, Day) DO UPDATE SET Result = excluded.Result "
                          "WHERE SheetExportedDay.Result <> excluded.Result");
    return sql;
}

} // namespace

namespace {

// "YYYY-MM" of the date, compared without making the text.
bool isCalendarMonthOf(QStringView period, QDate date)
{
    // The length is checked first, so the indexing stays within the text. "2024-03" fits
    // 2024-03-15, while "2024-04" for 2024-03-28 is a pay period of its own. Text that is no
    // number reads as 0 and matches no month.
    return period.size() == 7 && period[4] == u'-' && period.first(4).toInt() == date.year()
        && period.sliced(5).toInt() == date.month();
}

} // namespace

// These names must stay the same as the keys DayResultJson writes, since DigestedDayJson removes
// members by them.
QString LaterDayMemberKey(LaterDayMember member)
{
    switch (member) {
    case LaterDayMember::Plan: return QStringLiteral("plan");
    case LaterDayMember::Period: return QStringLiteral("period");
    case LaterDayMember::OvertimeMeasured: return QStringLiteral("overtimeMeasured");
    case LaterDayMember::OvertimeApproved: return QStringLiteral("overtimeApproved");
    case LaterDayMember::LeaveMinutes: return QStringLiteral("leaveMinutes");
    case LaterDayMember::CompEarned: return QStringLiteral("compEarnedMinutes");
    case LaterDayMember::CompUsed: return QStringLiteral("compUsedMinutes");
    }
    return {};
}

// Tells whether a member holds just what a day without that member implied. Such a member is left
// out of the digested JSON, so a day whose digest was made before the member existed still gives
// the same digest. A new member needs a case here, or it enters the digest of every day.
bool DigestLeavesOut(const DailyRow &day, LaterDayMember member)
{
    switch (member) {
    // Days of a fixed week and days nothing planned had no plan.
    case LaterDayMember::Plan: return !day.plan || day.plan->kind == PlanSource::Assignment;
    // Days before pay periods lay in their calendar months.
    case LaterDayMember::Period: return isCalendarMonthOf(day.period, day.date);
    // Overtime counted as measured, where no shift asked for approval.
    case LaterDayMember::OvertimeMeasured: return day.overtimeMeasured == day.overtimeMinutes;
    // DayResultJson dereferences the approved value on the strength of this answer, so it must be
    // true whenever the value is missing.
    case LaterDayMember::OvertimeApproved: return !day.overtimeApproved;
    // Older days had no leave by the hour.
    case LaterDayMember::LeaveMinutes: return day.leaveMinutes == 0;
    // Older days banked and used nothing.
    case LaterDayMember::CompEarned: return day.compEarnedMinutes == 0;
    case LaterDayMember::CompUsed: return day.compUsedMinutes == 0;
    }
    return false;
}

// The same leaving out for a day already in JSON. It is read back into a row so that
// DigestLeavesOut decides here as well; an object that is no readable day comes back unchanged.
QJsonObject DigestedDayJson(QJsonObject dayJson)
{
    const std::optional<DailyRow> day = DailyRowFromJson(dayJson);
    if (!day)
        return dayJson;
    for (const LaterDayMember member : kLaterDayMembers) {
        if (DigestLeavesOut(*day, member))
            dayJson.remove(LaterDayMemberKey(member));
    }
    return dayJson;
}

// The keys of DailyRowJson (SheetJson.cpp) in sorted order, less what
// DigestLeavesOut; the sheet's tests compare the two on every case.
void DayResultJson(const SheetEmployee &employee, const DailyRow &day, QByteArray &out)
{
    // Appends to out without clearing it, so a caller hashing several days must empty it between
    // them, as digestDay does.
    CompactJson json(out);
    json.open();
    json.key("absentDays").days(day.absentHalfDays);
    if (!DigestLeavesOut(day, LaterDayMember::CompEarned))
        json.key("compEarnedMinutes").number(qint64(day.compEarnedMinutes));
    if (!DigestLeavesOut(day, LaterDayMember::CompUsed))
        json.key("compUsedMinutes").number(qint64(day.compUsedMinutes));
    json.key("date").date(day.date);
    json.key("department");
    // Both branches write a value, since a key must be followed by one: a missing department is
    // null and not left out.
    employee.department ? json.number(qint64(*employee.department)) : json.null();
    json.key("departmentName");
    employee.departmentName.isEmpty() ? json.null() : json.text(employee.departmentName);
    json.key("earlyMinutes").number(qint64(day.earlyMinutes));
    json.key("employee").text(employee.userid);
    json.key("in").time(day.in);
    json.key("instance");
    if (day.instance) {
        json.open();
        json.key("end").time(day.instance->end);
        json.key("start").time(day.instance->start);
        json.key("windowEnd").time(day.instance->windowEnd);
        json.key("windowStart").time(day.instance->windowStart);
        json.close();
    } else {
        json.null();
    }
    json.key("lateMinutes").number(qint64(day.lateMinutes));
    json.key("leave");
    if (day.leave) {
        json.open();
        if (day.leave->counts)
            json.key("counts").text(LeaveCountsWord(*day.leave->counts));
        // Keys within the nested objects are sorted too, which is why fromTime and toTime stand
        // apart, around half and kind, although they depend on the same condition.
        json.key("days").number(day.leave->days());
        if (day.leave->byTheHour())
            json.key("fromTime").text(day.leave->fromTime->toString(QStringLiteral("HH:mm")));
        json.key("half");
        day.leave->half ? json.text(HalfDayWord(*day.leave->half)) : json.null();
        json.key("kind").text(day.leave->kind);
        if (day.leave->byTheHour())
            json.key("toTime").text(day.leave->toTime->toString(QStringLiteral("HH:mm")));
        json.close();
    } else {
        json.null();
    }
    if (!DigestLeavesOut(day, LaterDayMember::LeaveMinutes))
        json.key("leaveMinutes").number(qint64(day.leaveMinutes));
    json.key("name").text(employee.name);
    json.key("note").text(day.calendarNote);
    json.key("out").time(day.out);
    if (!DigestLeavesOut(day, LaterDayMember::OvertimeApproved))
        json.key("overtimeApproved").number(qint64(*day.overtimeApproved));
    json.key("overtimeKind");
    day.overtimeKind ? json.text(OvertimeKindWord(*day.overtimeKind)) : json.null();
    if (!DigestLeavesOut(day, LaterDayMember::OvertimeMeasured))
        json.key("overtimeMeasured").number(qint64(day.overtimeMeasured));
    json.key("overtimeMinutes").number(qint64(day.overtimeMinutes));
    if (!DigestLeavesOut(day, LaterDayMember::Period))
        json.key("period").text(day.period);
    // The plan is dereferenced below without another check: DigestLeavesOut answers true for a day
    // without one.
    if (!DigestLeavesOut(day, LaterDayMember::Plan)) {
        json.key("plan").open();
        if (day.plan->kind == PlanSource::Chosen)
            json.key("by").time(day.plan->by);
        if (day.plan->kind == PlanSource::Rotation)
            json.key("cycleDay").number(qint64(day.plan->cycleDay));
        json.key("source").text(PlanSourceWord(day.plan->kind));
        json.close();
    }
    json.key("punches").openArray();
    // The punches go in as the row holds them, so their order is part of the digest.
    for (const SheetPunch &punch : day.punches) {
        // element() puts the comma between two punches; open() writes only the brace.
        json.element().open();
        if (punch.correction) {
            json.key("correction").open();
            json.key("at").time(punch.correction->enteredAt);
            json.key("by").text(punch.correction->enteredBy);
            json.key("id").number(punch.correction->id);
            json.key("reason").text(punch.correction->reason);
            json.close();
        }
        json.key("time").time(punch.time);
        json.key("type").text(punch.type);
        json.key("use").text(PunchUseWord(punch.use));
        json.close();
    }
    json.closeArray();
    json.key("rule").text(day.rule);
    json.key("shift");
    day.shift.isEmpty() ? json.null() : json.text(day.shift);
    json.key("status").text(DayStatusWord(day.status));
    json.key("workedMinutes").number(qint64(day.workedMinutes));
    json.close();
}

// Gives 64 lower-case hex characters, the form in which both ways of storing write a digest, so
// the result can be compared directly with one from exportedDays(). The hash is set up anew on
// each call, so many days are better hashed through one Sha256.
QString ResultDigest(const SheetEmployee &employee, const DailyRow &day)
{
    QByteArray scratch;
    QByteArray digest;
    Sha256().digestDay(employee, day, scratch, digest);
    return QString::fromLatin1(digest.toHex());
}

// Employees waiting for their digests, at most kQueued of them: the sheet
// waits when the thread falls behind, so the days kept stay few. The sheet's
// thread lets go of the days the digests are made of: freed on the thread
// that made them, they cost no contention over the heap.
struct ExportedDays::Pending
{
    static constexpr std::size_t kQueued = 32;

    QMutex mutex;
    // Serves both directions: the worker waits on it for work or the end, the sheet's thread for
    // room. Each waiter checks its own condition again after waking.
    QWaitCondition changed;
    std::deque<std::pair<SheetEmployee, QList<DailyRow>>> queue;
    // Entries before this index are done and wait to be taken out by add(); the one at the index
    // is next or in work. It never exceeds the queue's size.
    std::size_t processed = 0; // of the queue's first ones
    bool finishing = false;
    std::unique_ptr<QThread> thread;
};

ExportedDays::ExportedDays()
    : d(std::make_unique<Pending>())
{
}

ExportedDays::~ExportedDays()
{
    finish();
}

void ExportedDays::add(const SheetEmployee &employee, const QList<DailyRow> &days)
{
    if (days.isEmpty())
        return;
    // Started by the first employee that has days, and again by an add() after finish(). The
    // pointer is not guarded by the mutex, so add() and finish() must be called from the same
    // thread.
    if (!d->thread) {
        // The worker reaches everything through this, so the object must stay in place until
        // finish() has joined it.
        d->thread.reset(QThread::create([this] {
            QByteArray scratch;
            Sha256 sha256;
            QMutexLocker lock(&d->mutex);
            for (;;) {
                while (d->processed == d->queue.size() && !d->finishing)
                    d->changed.wait(&d->mutex);
                // Checked after the wait and without regard to finishing, so the thread leaves
                // only when the queue is worked off, and no employee added before finish() is
                // lost.
                if (d->processed == d->queue.size())
                    return;
                // Stays in place while the sheet's thread adds behind it.
                const auto &[person, rows] = d->queue[d->processed];
                // Hashing runs without the lock. The references stay good meanwhile: adding at the
                // back and taking from the front of a deque leave its other elements in place, and
                // this entry is not yet counted as processed, so add() does not remove it.
                lock.unlock();
                Employee written{person.userid, {}, {}};
                written.days.reserve(rows.size());
                written.digests.reserve(rows.size() * kDigestSize);
                for (const DailyRow &day : rows) {
                    written.days += day.date;
                    sha256.digestDay(person, day, scratch, written.digests);
                }
                lock.relock();
                // Appended under the lock and by one worker, so the employees stand in the order
                // they were added.
                m_employees += std::move(written);
                ++d->processed;
                d->changed.wakeAll();
            }
        }));
        d->thread->start();
    }
    // Declared before the lock and so destroyed after it: the finished days are freed on this
    // thread with the mutex already released, and the worker does not wait for that.
    std::deque<std::pair<SheetEmployee, QList<DailyRow>>> done;
    QMutexLocker lock(&d->mutex);
    // Counts the entry in work as well. With 40 in the queue and 8 of them processed, 32 are
    // outstanding and the caller waits until one more is done.
    while (d->queue.size() - d->processed >= Pending::kQueued)
        d->changed.wait(&d->mutex);
    // The index falls with each entry taken from the front, so it still points at the same
    // employee afterwards.
    for (; d->processed > 0; --d->processed) {
        done.push_back(std::move(d->queue.front()));
        d->queue.pop_front();
    }
    d->queue.emplace_back(employee, days);
    d->changed.wakeAll();
}

// Reads the list without the lock, so the count is sound only once finish() has ended the worker.
qsizetype ExportedDays::dayCount() const
{
    qsizetype total = 0;
    for (const Employee &employee : m_employees)
        total += employee.days.size();
    return total;
}

// Lets the worker finish what is queued and joins it. The digests stay in m_employees; a second
// call does nothing.
void ExportedDays::finish()
{
    if (!d->thread)
        return;
    {
        QMutexLocker lock(&d->mutex);
        d->finishing = true;
        d->changed.wakeAll();
    }
    // The lock must be gone by now, hence the block above: the worker needs the mutex to finish,
    // and waiting with it held would never end.
    d->thread->wait();
    d->thread.reset();
    // With the worker gone, no lock is needed. Clearing the state makes the object ready for
    // further add() calls.
    d->finishing = false;
    d->queue.clear();
    d->processed = 0;
}

// The embedded engine's way, on SQLite's own interface: QtSql's binding of
// each value cost as much again as SQLite's work.
bool ExportMemory::storeSqliteRows(sqlite3 *handle, const ExportedDays &written, DatabaseError *error)
{
    // A batch's texts, bound where they are until the step.
    struct Row
    {
        // Neither text ends in a zero; the lengths are given when they are bound.
        char day[10];
        char digest[2 * kDigestSize];
    };
    // Sized once and not grown, since SQLite is given pointers into it.
    std::vector<Row> rows(kBatchRows);
    QList<QByteArray> userids;
    // Made up front, at the same index as the employee: the UTF-8 bytes must live until the step,
    // and a batch can span several employees.
    for (const ExportedDays::Employee &employee : written.m_employees)
        userids += employee.userid.toUtf8();
    const qsizetype total = written.dayCount();

    sqlite3_stmt *batch = nullptr;
    sqlite3_stmt *single = nullptr;
    const QByteArray batchSql = upsert(kBatchRows).toUtf8();
    const QByteArray singleSql = upsert(1).toUtf8();
    bool stored = sqlite3_prepare_v2(handle, batchSql.constData(), int(batchSql.size()), &batch, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(handle, singleSql.constData(), int(singleSql.size()), &single, nullptr) == SQLITE_OK;
    qsizetype pending = 0;
    qsizetype done = 0;
    sqlite3_stmt *statement = batch;
    for (qsizetype e = 0; stored && e < written.m_employees.size(); ++e) {
        const ExportedDays::Employee &employee = written.m_employees[e];
        for (qsizetype i = 0; stored && i < employee.days.size(); ++i) {
            // Chosen only at the start of a batch. With 250 days, two batches of 100 are written
            // and then 50 single rows.
            if (pending == 0)
                statement = total - done >= kBatchRows ? batch : single; // the last few one at a time
            Row &row = rows[pending];
            if (!DayText(employee.days[i], row.day)) {
                error->text = QStringLiteral("A day outside the years 1 to 9999 cannot be remembered.");
                stored = false;
                break;
            }
            static const char digits[] = "0123456789abcdef";
            for (qsizetype b = 0; b < kDigestSize; ++b) {
                const auto byte = quint8(employee.digests[i * kDigestSize + b]);
                row.digest[2 * b] = digits[byte >> 4];
                row.digest[2 * b + 1] = digits[byte & 0xf];
            }
            // SQLite counts parameters from 1, three to a row: the third row, pending 2, takes 7,
            // 8 and 9.
            const int first = int(3 * pending + 1);
            // SQLITE_STATIC makes SQLite read the bytes where they lie, without a copy, so none of
            // them may change or go before the step.
            sqlite3_bind_text(statement, first, userids[e].constData(), int(userids[e].size()), SQLITE_STATIC);
            sqlite3_bind_text(statement, first + 1, row.day, sizeof row.day, SQLITE_STATIC);
            sqlite3_bind_text(statement, first + 2, row.digest, sizeof row.digest, SQLITE_STATIC);
            ++done;
            if (++pending == (statement == batch ? kBatchRows : 1)) {
                pending = 0;
                stored = sqlite3_step(statement) == SQLITE_DONE;
                // Needed before the statement can be bound again. The old bindings survive it, but
                // each parameter is bound anew before the next step.
                sqlite3_reset(statement);
            }
        }
    }
    if (!stored)
        error->text = QString::fromUtf8(sqlite3_errmsg(handle));
    // Does nothing for a null statement, so this also serves when preparing failed.
    sqlite3_finalize(batch);
    sqlite3_finalize(single);
    return stored;
}

ExportMemory::ExportMemory(AttendanceDatabase &database)
    : m_database(database)
{
}

// Fills digests with the stored digest of each day from..to, both included; a day not remembered
// has no entry. The days are compared as text, which for YYYY-MM-DD is also their order in time.
// When the query fails, digests keeps what it held.
bool ExportMemory::exportedDays(const QString &userid, QDate from, QDate to, QHash<QDate, QString> *digests,
                                DatabaseError *error)
{
    if (!m_database.run(m_exportedDays,
                        QStringLiteral("SELECT Day, Result FROM SheetExportedDay WHERE Userid = ? AND Day >= ? AND Day <= ?"),
                        {userid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, error))
        return false;
    QSqlQuery &query = *m_exportedDays;
    digests->clear();
    while (query.next())
        digests->insert(QDate::fromString(query.value(0).toString(), Qt::ISODate), query.value(1).toString());
    query.finish();
    return true;
}

// Stores all of the days or none: a failure on the way rolls the transaction back.
bool ExportMemory::remember(ExportedDays &written, DatabaseError *error)
{
    // Comes before the transaction, so that the database is not locked while digests are still
    // being made, and so that the list can then be read without the mutex.
    written.finish();
    // On SQLite the transaction begins with the write lock, waiting for it.
    if (!m_database.beginTransaction(error))
        return false;
    if (m_database.onPostgres()) {
        // Waits for another export's transaction to end, so that neither
        // meets the other's uncommitted rows.
        std::optional<QSqlQuery> lock;
        // PostgreSQL releases this lock itself when the transaction ends, by commit or rollback,
        // so nothing here unlocks it.
        if (!m_database.run(lock, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('kvq SheetExportedDay'))"), {},
                            error)) {
            m_database.rollbackTransaction();
            return false;
        }
    }
    if (!storeRows(written, error)) {
        m_database.rollbackTransaction();
        return false;
    }
    return m_database.commitTransaction(error);
}

bool ExportMemory::storeRows(const ExportedDays &written, DatabaseError *error)
{
    // The handle belongs to the connection on which remember() began the transaction, so rows
    // written through it are part of that transaction.
    if (sqlite3 *handle = SqliteHandleOf(m_database.sqlDatabase()))
        return storeSqliteRows(handle, written, error);
    qsizetype pending = 0;
    // Points at the query in use, the batch or the single one; the binding below and the test for
    // a full statement both follow it.
    std::optional<QSqlQuery> *statement = &m_storeBatch;
    // QtSql counts positions from 0, unlike SQLite's interface: the third row of a batch takes 6,
    // 7 and 8.
    const auto bind = [&](const QString &userid, QDate day, const QByteArray &digest) {
        QSqlQuery &query = **statement;
        query.bindValue(int(pending * 3), userid);
        query.bindValue(int(pending * 3 + 1), day.toString(Qt::ISODate));
        query.bindValue(int(pending * 3 + 2), QString::fromLatin1(digest.toHex()));
        ++pending;
    };
    const qsizetype total = written.dayCount();
    qsizetype done = 0;
    for (const ExportedDays::Employee &employee : written.m_employees) {
        for (qsizetype i = 0; i < employee.days.size(); ++i) {
            if (pending == 0) {
                // The last rows, fewer than a batch, go one at a time.
                const bool whole = total - done >= kBatchRows;
                statement = whole ? &m_storeBatch : &m_storeOne;
                if (!m_database.prepare(*statement, upsert(whole ? kBatchRows : 1), error))
                    return false;
            }
            // Cuts the day's own 32 bytes out of the joined digests: day 2 has bytes 64 to 95.
            bind(employee.userid, employee.days[i], employee.digests.mid(i * kDigestSize, kDigestSize));
            ++done;
            // No rows can be left over at the end: a batch is begun only when enough days remain
            // to fill it.
            if (pending == (statement == &m_storeBatch ? kBatchRows : 1)) {
                pending = 0;
                if (!m_database.exec(**statement, error))
                    return false;
            }
        }
    }
    return true;
}
