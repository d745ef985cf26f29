#include "RosterTable.h"

#include "ZipParts.h"

#include <QXmlStreamReader>

namespace {

// A part of the workbook unpacked; a zip's sizes may lie, so the bound is
// counted on what comes out.
constexpr qint64 kMaxPartBytes = 128LL * 1024 * 1024;
constexpr qsizetype kMaxSharedStrings = 1000000;
// A spreadsheet's rows.
constexpr int kMaxSheetRows = 1048576;
// The cells of all rows, each row padded to its last cell: ample for an
// office's employees, and a bound on the work a crafted sheet can ask.
constexpr qint64 kMaxSheetCells = 16LL * 1024 * 1024;

using Part = ZipParts::Part;

Part readPart(const ZipParts &zip, const QString &name, QByteArray *bytes, QString *error)
{
    return zip.read(name, kMaxPartBytes, bytes, error);
}

// The text of an element with its runs (<t>, <r><t>), up to its end.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    const QString endName = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement() && xml.name() == u"t")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr"))
            xml.skipCurrentElement(); // the reading aid of East Asian names, not the name
    }
    return text;
}

bool readSharedStrings(const QByteArray &bytes, QStringList *strings, QString *error)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        if (strings->size() >= kMaxSharedStrings) {
            *error = QStringLiteral("it holds more than %1 texts").arg(kMaxSharedStrings);
            return false;
        }
        *strings += elementText(xml);
    }
    if (xml.hasError()) {
        *error = QStringLiteral("its texts cannot be read: %1").arg(xml.errorString());
        return false;
    }
    return true;
}

// The workbook's first sheet, as the workbook and its relations name it.
QString firstSheetPart(const ZipParts &zip, QString *error)
{
    QByteArray bytes;
    QString relation;
    if (readPart(zip, QStringLiteral("xl/workbook.xml"), &bytes, error) == Part::Read) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd() && relation.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    if (attribute.name() == u"id" && attribute.prefix() == u"r")
                        relation = attribute.value().toString();
                }
            }
        }
    }
    if (!relation.isEmpty()
        && readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &bytes, error) == Part::Read) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship"
                && xml.attributes().value(QStringLiteral("Id")) == relation) {
                QString target = xml.attributes().value(QStringLiteral("Target")).toString();
                if (target.startsWith(u'/'))
                    return target.mid(1);
                return QStringLiteral("xl/") + target;
            }
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "C12" -> 2 (columns count from 0); -1 without letters.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && i < 3; ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

} // namespace

bool ReadRosterWorkbook(const QByteArray &bytes, const RosterRowHandler &onRow, QString *error)
{
    ZipParts zip(bytes);
    if (!zip.open(error))
        return false;
    QStringList shared;
    QByteArray part;
    switch (readPart(zip, QStringLiteral("xl/sharedStrings.xml"), &part, error)) {
    case Part::Failed:
        return false;
    case Part::Read:
        if (!readSharedStrings(part, &shared, error))
            return false;
        break;
    case Part::Missing:
        break;
    }
    const QString sheet = firstSheetPart(zip, error);
    if (readPart(zip, sheet, &part, error) != Part::Read) {
        if (error->isEmpty())
            *error = QStringLiteral("it has no sheet");
        return false;
    }
    QXmlStreamReader xml(part);
    QList<RosterCell> cells;
    int line = 0;
    qint64 sheetCells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            // Rows out of order, or past a sheet's last, are counted on, so
            // that the count cannot overflow.
            const int given = xml.attributes().value(QStringLiteral("r")).toInt();
            line = given > line && given <= kMaxSheetRows ? given : line + 1;
            cells.clear();
        } else if (xml.isEndElement() && xml.name() == u"row") {
            sheetCells += cells.size();
            if (sheetCells > kMaxSheetCells) {
                *error = QStringLiteral("its sheet holds more than %1 cells").arg(kMaxSheetCells);
                return false;
            }
            if (RosterRowHoldsAny(cells) && !onRow(line, cells))
                return true;
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const int column = columnOf(xml.attributes().value(QStringLiteral("r")));
            const QString type = xml.attributes().value(QStringLiteral("t")).toString();
            RosterCell cell;
            while (!(xml.isEndElement() && xml.name() == u"c") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v")
                    cell.text = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"is")
                    cell.text = elementText(xml);
            }
            if (type == u"s") {
                bool ok = false;
                const int index = cell.text.toInt(&ok);
                cell.text = ok && index >= 0 && index < shared.size() ? shared[index] : QString();
            } else if (type.isEmpty() || type == u"n") {
                bool ok = false;
                const double value = cell.text.toDouble(&ok);
                if (ok)
                    cell.number = value;
            }
            const int at = column >= 0 ? column : int(cells.size());
            if (at >= kMaxRosterColumns)
                continue;
            while (cells.size() <= at)
                cells += RosterCell{};
            cells[at] = cell;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("its sheet cannot be read: %1").arg(xml.errorString());
        return false;
    }
    return true;
}
