/*
 * Scans a record file forward through a window on the device, with m_position as the one scan
 * position. The header must be read first, as it puts the scan behind the count; each record is
 * then found by its mark and read field by field. Fields keep only their first bytes, while the
 * scan still runs over their full length.
 */
#include "RecordFileReader.h"

#include "text/AnsiText.h"
#include "text/VisibleText.h"

#include <cstring>

namespace {

constexpr QByteArrayView kRecordMark = "(kqdata,";
constexpr qsizetype kStep = 64 * 1024;
constexpr qsizetype kShownCount = 32;

bool isSeparator(char c)
{
    return c == ',' || c == ')';
}

} // namespace

void KeptBytes::append(QByteArrayView more)
{
    // With 60 bytes held and 10 more coming, 4 are taken and cut is set; size never passes 64, so
    // it fits its quint8.
    const qsizetype room = kCapacity - size;
    const qsizetype taken = qMin(room, more.size());
    std::memcpy(bytes + size, more.data(), size_t(taken));
    size = quint8(size + taken);
    cut = cut || taken < more.size();
}

KeptBytes &KeptBytes::operator=(QByteArrayView text)
{
    clear();
    append(text);
    return *this;
}

RecordFileReader::RecordFileReader(QIODevice *device)
    : m_window(device)
{
}

bool RecordFileReader::recordMarkAt(qint64 position)
{
    return m_window.bytes(position, kRecordMark.size()) == kRecordMark;
}

bool RecordFileReader::readField(KeptBytes *field)
{
    field->clear();
    for (;;) { // the separators before the field
        const QByteArrayView view = m_window.bytes(m_position, kStep);
        if (view.isEmpty()) {
            m_fieldEnd = m_position;
            return false;
        }
        qsizetype i = 0;
        while (i < view.size() && isSeparator(view[i]))
            ++i;
        m_position += i;
        if (i < view.size())
            break;
    }
    for (;;) {
        const QByteArrayView view = m_window.bytes(m_position, kStep);
        if (view.isEmpty()) {
            m_fieldEnd = m_position;
            return false;
        }
        qsizetype i = 0;
        while (i < view.size() && !isSeparator(view[i]) && view[i] != '(')
            ++i;
        field->append(view.first(i));
        m_position += i;
        // The view ended before the field did: the next round reads on from there, and an empty
        // view then means the end of the text.
        if (i == view.size())
            continue;
        if (view[i] == '(') {
            // The next record's mark ends a field that runs into it, so a
            // record missing a field cannot take the next record with it.
            if (recordMarkAt(m_position)) {
                // The scan stays on the mark, so the record's remaining fields come out empty at
                // once and nextRecord finds the mark. In "(kqdata,5,240105,080000)(kqdata," the
                // flag is empty, yet the record is complete.
                m_fieldEnd = m_position;
                return true;
            }
            field->append("(");
            ++m_position;
            continue;
        }
        m_fieldEnd = m_position;
        ++m_position; // past the separator that ends the field
        return true;
    }
}

bool RecordFileReader::readHeader()
{
    // The scan continues at the last "," of the header.
    qint64 at = m_window.find("(cmd,kqnewdata,ok,", 0);
    if (at >= 0) {
        m_position = at + 17;
    } else if ((at = m_window.find("(cmd,kqdata,ok,", 0)) >= 0) {
        m_position = at + 14;
    } else {
        return false;
    }
    // The result is not needed: a count cut off by the end of the text still leaves a valid
    // header.
    readField(&m_count);
    return true;
}

QString RecordFileReader::countText() const
{
    return CutToLine(AnsiText::decode(m_count.view()), kShownCount);
}

bool RecordFileReader::nextRecord(Record *record)
{
    const qint64 at = m_window.find(kRecordMark, m_position);
    if (at < 0)
        return false;
    m_position = at + 7; // the "," after "(kqdata"
    // Reading ends at the first field that fails, so in a reused record the later fields keep
    // their old values; they count only when complete is true.
    record->complete = readField(&record->employee) && readField(&record->date) && readField(&record->time)
                       && readField(&record->flag);
    record->text = m_window.bytes(at, qMin<qint64>(m_fieldEnd - at, KeptBytes::kCapacity));
    // Set after the assignment, which clears it and sees at most 64 bytes: a record of 100 bytes
    // keeps 64 and is marked as cut here.
    record->text.cut = m_fieldEnd - at > KeptBytes::kCapacity;
    return true;
}
