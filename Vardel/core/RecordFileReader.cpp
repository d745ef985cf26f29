#include "RecordFileReader.h"

#include "text/AnsiText.h"

#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == ',' || c == ')';
}

} // namespace

RecordFileReader::RecordFileReader(QByteArrayView text)
    : m_text(text)
{
}

qsizetype RecordFileReader::find(QByteArrayView mark) const
{
    // Every mark starts with "(": memchr runs through the text far faster than
    // a general search started anew for each of a million records.
    const char *data = m_text.data();
    const qsizetype size = m_text.size();
    qsizetype at = m_position;
    while (at + mark.size() <= size) {
        const void *open = std::memchr(data + at, '(', size_t(size - at - mark.size() + 1));
        if (!open)
            return -1;
        at = static_cast<const char *>(open) - data;
        if (std::memcmp(data + at, mark.data(), size_t(mark.size())) == 0)
            return at;
        ++at;
    }
    return -1;
}

bool RecordFileReader::readField(QByteArrayView *field)
{
    const qsizetype size = m_text.size();
    while (m_position < size && isSeparator(m_text[m_position]))
        ++m_position;
    const qsizetype start = m_position;
    while (m_position < size && !isSeparator(m_text[m_position]))
        ++m_position;
    *field = m_text.sliced(start, m_position - start);
    if (m_position == size)
        return false;
    ++m_position; // past the separator that ends the field
    return true;
}

bool RecordFileReader::readHeader()
{
    // The scan continues at the last "," of the header.
    qsizetype at = find("(cmd,kqnewdata,ok,");
    if (at >= 0) {
        m_position = at + 17;
    } else if ((at = find("(cmd,kqdata,ok,")) >= 0) {
        m_position = at + 14;
    } else {
        return false;
    }
    readField(&m_count);
    return true;
}

QString RecordFileReader::countText() const
{
    return AnsiText::decode(m_count);
}

bool RecordFileReader::nextRecord(Record *record)
{
    const qsizetype at = find("(kqdata,");
    if (at < 0)
        return false;
    *record = Record{};
    m_position = at + 7; // the "," after "(kqdata"
    record->complete = readField(&record->employee) && readField(&record->date) && readField(&record->time)
                       && readField(&record->flag);
    const qsizetype end = record->complete ? m_position - 1 : m_position;
    record->text = m_text.sliced(at, end - at);
    return true;
}
