#include "SortedRecords.h"

#include "SpillFile.h"

#include "text/AnsiText.h"
#include "text/DecimalText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

namespace {

// Records are sorted this many at a time: a run's rows and the sort's
// scratch are the memory a long file needs. A power of two: the storage
// grows to exactly this size.
constexpr std::size_t kRunRows = 1 << 18;
// Rows of each run read back at a time while the runs are merged.
constexpr std::size_t kMergeRows = 2048;

char checkTypeLetter(int flag)
{
    static constexpr std::array<char, 8> kLetters{'I', 'O', '0', '1', 'i', 'o', 'M', 'w'};
    return kLetters[flag >= 0 && flag <= 6 ? flag : 7];
}

// Characters 1-2, 3-4 and 5-6 of a date or time field, each read as a decimal
// integer; pieces past the end of a short field are empty and read as 0.
std::array<int, 3> twoDigitPieces(QByteArrayView field)
{
    std::array<int, 3> pieces{};
    const auto digit = [&](qsizetype i) { return field[i] >= '0' && field[i] <= '9'; };
    // The terminal's own form, six digits: read straight away.
    if (field.size() >= 6 && digit(0) && digit(1) && digit(2) && digit(3) && digit(4) && digit(5)) {
        for (int i = 0; i < 3; ++i)
            pieces[i] = (field[2 * i] - '0') * 10 + (field[2 * i + 1] - '0');
        return pieces;
    }
    const QByteArrayView head = field.first(qMin<qsizetype>(field.size(), 6));
    const bool ascii = std::all_of(head.begin(), head.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) {
        for (qsizetype i = 0; 2 * i < head.size(); ++i)
            pieces[i] = decimalToInt(head.sliced(2 * i, qMin<qsizetype>(2, head.size() - 2 * i)));
        return pieces;
    }
    // Characters, not bytes, count: a field holding Chinese is decoded first.
    const QString text = AnsiText::decode(field);
    for (int i = 0; i < 3; ++i)
        pieces[i] = decimalToInt(QStringView(text).mid(2 * i, 2));
    return pieces;
}

// The terminal writes two-digit years: 00 to 29 are 2000 to 2029, 30 to 99
// are 1930 to 1999, as the platform's rule for date values reads them.
int fullYear(int twoDigitYear)
{
    if (twoDigitYear < 0 || twoDigitYear > 99)
        return twoDigitYear;
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

// One sorted run set aside, and the part of it read back.
struct SpilledRun
{
    qint64 offset = 0; // in rows
    qint64 count = 0;
    qint64 taken = 0;  // read back into the buffer so far
    std::vector<ClockRow> buffer;
    std::size_t at = 0;
};

} // namespace

std::optional<ClockRow> ReadClockRecord(const RecordFileReader::Record &record)
{
    const auto [year, month, day] = twoDigitPieces(record.date.view());
    const auto [hour, minute, second] = twoDigitPieces(record.time.view());
    const int fullYearValue = fullYear(year);
    // Date values cover the years 100 to 9999; anything else is no real time.
    if (fullYearValue < 100 || fullYearValue > 9999 || !QDate::isValid(fullYearValue, month, day)
        || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    ClockRow row;
    row.setUserid(decimalToInt(record.employee.view()));
    row.type = checkTypeLetter(decimalToInt(record.flag.view()));
    row.year = quint16(fullYearValue);
    row.month = quint8(month);
    row.day = quint8(day);
    row.hour = quint8(hour);
    row.minute = quint8(minute);
    row.second = quint8(second);
    return row;
}

struct SortedRecords::Private
{
    LeftOutRecords leftOut;
    qint64 records = 0;
    qint64 rows = 0;
    QString error;

    std::vector<ClockRow> run;
    std::vector<ClockRow> scratch;
    std::size_t runAt = 0; // the next row of a file that fits in one run

    std::optional<SpillFile> spill;
    qint64 spilledRows = 0;
    std::vector<SpilledRun> runs;
    // The runs with rows left, by the key of their next row: the smallest
    // first, of equal ones the earlier run.
    struct Head
    {
        quint64 userid;
        quint64 time;
        std::size_t run;
        bool operator>(const Head &other) const
        {
            return std::tie(userid, time, run) > std::tie(other.userid, other.time, other.run);
        }
    };
    std::vector<Head> heap;
    std::vector<ClockRow::Packed> packed; // a run on its way to and from the file

    bool spillRun();
    bool refill(SpilledRun &spilled);
    Head headOf(std::size_t run) const
    {
        const ClockRow &row = runs[run].buffer[runs[run].at];
        return {row.useridOrder, row.timeOrder(), run};
    }
};

bool SortedRecords::Private::spillRun()
{
    SortInIndexOrder(run, scratch);
    if (!spill) {
        spill.emplace();
        if (!spill->open(&error))
            return false;
    }
    packed.resize(run.size());
    std::transform(run.begin(), run.end(), packed.begin(), [](const ClockRow &row) { return row.packed(); });
    if (!spill->append(packed.data(), qint64(packed.size() * sizeof(ClockRow::Packed)), &error))
        return false;
    SpilledRun spilled;
    spilled.offset = spilledRows;
    spilled.count = qint64(run.size());
    runs.push_back(std::move(spilled));
    spilledRows += qint64(run.size());
    run.clear();
    return true;
}

bool SortedRecords::Private::refill(SpilledRun &spilled)
{
    const qint64 count = std::min<qint64>(kMergeRows, spilled.count - spilled.taken);
    packed.resize(static_cast<std::size_t>(count));
    const qint64 offset = (spilled.offset + spilled.taken) * qint64(sizeof(ClockRow::Packed));
    if (!spill->readAt(offset, packed.data(), count * qint64(sizeof(ClockRow::Packed)), &error))
        return false;
    spilled.buffer.resize(packed.size());
    std::transform(packed.begin(), packed.end(), spilled.buffer.begin(), ClockRow::unpacked);
    spilled.taken += count;
    spilled.at = 0;
    return true;
}

SortedRecords::SortedRecords()
    : d(std::make_unique<Private>())
{
}

SortedRecords::~SortedRecords() = default;

bool SortedRecords::read(RecordFileReader &reader, const RecordFileReader::Record &first, int named,
                         const std::function<bool(qint64 position, qint64 records)> &onRead)
{
    RecordFileReader::Record record = first;
    bool spilling = true; // false once a run could not be set aside: the rest is only counted
    do {
        ++d->records;
        if (!record.complete) {
            if (d->leftOut.cutOff++ < named)
                d->leftOut.cutOffTexts.push_back(record.text);
        } else if (const std::optional<ClockRow> row = ReadClockRecord(record)) {
            ++d->rows;
            if (spilling) {
                d->run.push_back(*row);
                if (d->run.size() == kRunRows)
                    spilling = d->spillRun();
            }
        } else if (d->leftOut.invalid++ < named) {
            d->leftOut.invalidTexts.push_back(record.text);
        }
        if ((d->records & 0xFFFF) == 0 && !onRead(reader.position(), d->records))
            return false;
    } while (reader.nextRecord(&record));
    if (!onRead(reader.position(), d->records) || !spilling)
        return false;
    if (!d->spill) {
        SortInIndexOrder(d->run, d->scratch);
        return true;
    }
    if (!d->run.empty() && !d->spillRun())
        return false;
    // The merge needs only the runs' buffers.
    d->run = {};
    d->scratch = {};
    d->packed = {};
    for (std::size_t i = 0; i < d->runs.size(); ++i) {
        if (!d->refill(d->runs[i]))
            return false;
        d->heap.push_back(d->headOf(i));
    }
    std::make_heap(d->heap.begin(), d->heap.end(), std::greater<>());
    return true;
}

const LeftOutRecords &SortedRecords::leftOut() const
{
    return d->leftOut;
}

qint64 SortedRecords::rows() const
{
    return d->rows;
}

bool SortedRecords::next(std::vector<ClockRow> &slice, std::size_t most)
{
    slice.clear();
    if (!d->spill) {
        const std::size_t count = std::min(most, d->run.size() - d->runAt);
        slice.assign(d->run.begin() + std::ptrdiff_t(d->runAt), d->run.begin() + std::ptrdiff_t(d->runAt + count));
        d->runAt += count;
        return !slice.empty();
    }
    while (slice.size() < most && !d->heap.empty()) {
        std::pop_heap(d->heap.begin(), d->heap.end(), std::greater<>());
        SpilledRun &spilled = d->runs[d->heap.back().run];
        slice.push_back(spilled.buffer[spilled.at++]);
        if (spilled.at == spilled.buffer.size()) {
            if (spilled.taken == spilled.count) {
                d->heap.pop_back();
                continue;
            }
            if (!d->refill(spilled)) {
                d->heap.clear();
                slice.clear();
                return false;
            }
        }
        d->heap.back() = d->headOf(d->heap.back().run);
        std::push_heap(d->heap.begin(), d->heap.end(), std::greater<>());
    }
    return !slice.empty();
}

QString SortedRecords::error() const
{
    return d->error;
}
