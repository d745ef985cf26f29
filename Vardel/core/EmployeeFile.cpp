/*
 * Finds employee records in a byte stream and splits each into five text fields. ScanEmployeeFile
 * looks for the record start, cuts the bytes before the closing parenthesis and passes the decoded
 * text to ParseEmployeeFields, which takes the fields in order with a FieldCursor. Records that do
 * not parse are passed over without a call to onRecord.
 */
#include "EmployeeFile.h"

#include "disk/StreamWindow.h"
#include "text/AnsiText.h"

namespace {

constexpr QByteArrayView kRecordStart = "(ygdata,";
constexpr qsizetype kMaxFieldText = 50;

// Takes fields at a moving position: commas at the position are skipped, the
// field runs to the next comma or the end, the position moves past that comma.
class FieldCursor
{
public:
    // Keeps only a view, so the text must outlive the cursor.
    explicit FieldCursor(QStringView text)
        : m_text(text)
    {
    }

    bool atComma() const { return m_pos < m_text.size() && m_text[m_pos] == u','; }

    // Nothing when the text is exhausted.
    std::optional<QString> take()
    {
        while (atComma())
            ++m_pos;
        if (m_pos >= m_text.size())
            return std::nullopt;
        qsizetype end = m_text.indexOf(u',', m_pos);
        if (end < 0)
            end = m_text.size();
        const QString field = m_text.sliced(m_pos, end - m_pos).toString();
        // Moves past just the one comma that ended the field, so atComma can tell an empty field:
        // in "12,,3" the position after 12 is on the second comma.
        m_pos = end < m_text.size() ? end + 1 : end;
        return field;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

bool usable(const std::optional<QString> &field)
{
    return field && !field->isEmpty() && !field->contains(u'(');
}

} // namespace

std::optional<EmployeeFields> ParseEmployeeFields(QStringView fieldText)
{
    FieldCursor cursor(fieldText);
    EmployeeFields fields;
    const std::optional<QString> number = cursor.take();
    if (!usable(number))
        return std::nullopt;
    fields.number = *number;

    // Two adjacent commas: the name is empty and the next field skips the comma.
    if (!cursor.atComma()) {
        const std::optional<QString> name = cursor.take();
        if (!name || name->contains(u'('))
            return std::nullopt;
        fields.name = *name;
    }
    // Only the name may be empty. In "12,Ann,3,,0" the empty password is skipped, "0" is taken as
    // the password and no door flag is left, so the record is refused.
    for (QString *field : {&fields.department, &fields.password, &fields.doorFlag}) {
        const std::optional<QString> taken = cursor.take();
        if (!usable(taken))
            return std::nullopt;
        *field = *taken;
    }
    return fields;
}

void ScanEmployeeFile(QIODevice *device, const std::function<void(const EmployeeFields &)> &onRecord,
                      const std::function<void(qint64 position)> &onPosition)
{
    StreamWindow window(device);
    qint64 q = 0;
    for (;;) {
        const qint64 start = window.find(kRecordStart, q);
        if (start < 0)
            break;
        onPosition(start);
        const qint64 fieldStart = start + kRecordStart.size();
        const QByteArrayView fieldWindow = window.bytes(fieldStart, kMaxFieldText);
        const qsizetype close = fieldWindow.indexOf(')');
        if (close < 0) {
            // Resuming one byte after this start still finds a record that begins inside the
            // unclosed one.
            q = start + 1;
            continue;
        }
        if (const auto fields = ParseEmployeeFields(AnsiText::decode(fieldWindow.first(close))))
            onRecord(*fields);
        q = fieldStart + close + 1;
    }
    onPosition(window.size());
}
