#include "RosterTable.h"

#include "text/AnsiText.h"

bool RosterRowHoldsAny(const QList<RosterCell> &cells)
{
    for (const RosterCell &cell : cells) {
        if (!cell.text.trimmed().isEmpty())
            return true;
    }
    return false;
}

namespace {

// RFC 4180 as spreadsheets write it: a field in double quotes may hold
// commas, doubled quotes and line breaks; a record's line is the one it
// starts on.
bool readCsv(const QString &text, const RosterRowHandler &onRow, QString *error)
{
    QList<RosterCell> cells;
    QString field;
    bool quoted = false;
    int line = 1;
    int recordLine = 1;
    const qsizetype size = text.size();
    const auto endRecord = [&] {
        cells += RosterCell{field, std::nullopt};
        field.clear();
        const bool goOn = !RosterRowHoldsAny(cells) || onRow(recordLine, cells);
        cells.clear();
        recordLine = line;
        return goOn;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < size && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            if (cells.size() + 1 >= kMaxRosterColumns) {
                *error = QStringLiteral("its line %1 holds more than %2 cells").arg(recordLine).arg(kMaxRosterColumns);
                return false;
            }
            cells += RosterCell{field, std::nullopt};
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            ++line;
            if (!endRecord())
                return true;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !cells.isEmpty())
        endRecord();
    return true;
}

} // namespace

bool IsZipFile(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

bool ReadRosterTable(const QByteArray &bytes, const RosterRowHandler &onRow, QString *error)
{
    if (IsZipFile(bytes))
        return ReadRosterWorkbook(bytes, onRow, error);
    return readCsv(AnsiText::decodeUtf8OrAnsi(bytes), onRow, error);
}
