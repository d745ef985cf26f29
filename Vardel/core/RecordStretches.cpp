#include "RecordStretches.h"

#include "text/AnsiText.h"
#include "text/DecimalText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>

namespace {

// Records are sorted and stored in stretches of this many: in the order of
// the unique index its pages are written once per stretch instead of once
// per record. A power of two: the storage grows to exactly this size.
constexpr std::size_t kStretchRows = 1 << 18;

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

RecordStretches::RecordStretches(RecordFileReader &reader, const RecordFileReader::Record &first, int named)
    : m_reader(reader)
    , m_empty{&m_stretches[0], &m_stretches[1]}
    , m_thread(&RecordStretches::read, this, first, named)
{
}

RecordStretches::~RecordStretches()
{
    // A caller that stops early still lets the reading end.
    while (RecordStretch *stretch = next())
        giveBack(stretch);
    m_thread.join();
}

RecordStretch *RecordStretches::takeEmpty()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_empty.empty(); });
    RecordStretch *stretch = m_empty.back();
    m_empty.pop_back();
    return stretch;
}

void RecordStretches::handOver(RecordStretch *stretch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_full.has_value(); });
    m_full = stretch;
    m_changed.notify_all();
}

RecordStretch *RecordStretches::next()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_full.has_value(); });
    RecordStretch *stretch = *m_full;
    // The end stays told to whoever asks again.
    if (stretch)
        m_full.reset();
    m_changed.notify_all();
    return stretch;
}

void RecordStretches::giveBack(RecordStretch *stretch)
{
    std::unique_lock lock(m_mutex);
    m_empty.push_back(stretch);
    m_changed.notify_all();
}

void RecordStretches::read(RecordFileReader::Record record, int named)
{
    int invalid = 0;
    int cutOff = 0;
    bool more = true;
    while (more) {
        RecordStretch *stretch = takeEmpty();
        stretch->rows.clear();
        stretch->invalidTexts.clear();
        stretch->cutOffTexts.clear();
        stretch->invalid = stretch->cutOff = 0;
        stretch->records = 0;
        while (more && stretch->rows.size() < kStretchRows) {
            ++stretch->records;
            if (!record.complete) {
                ++stretch->cutOff;
                if (cutOff++ < named)
                    stretch->cutOffTexts.push_back(record.text);
            } else if (const std::optional<ClockRow> row = ReadClockRecord(record)) {
                stretch->rows.push_back(*row);
            } else {
                ++stretch->invalid;
                if (invalid++ < named)
                    stretch->invalidTexts.push_back(record.text);
            }
            more = m_reader.nextRecord(&record);
        }
        // Stable: of two records with the same key the first in the file is
        // stored, as it would be in the file's order.
        SortInIndexOrder(stretch->rows, m_scratch);
        stretch->position = m_reader.position();
        handOver(stretch);
    }
    handOver(nullptr);
}
