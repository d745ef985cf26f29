#include "RosterLook.h"

#include "GridCellPainting.h"

#include "core/SheetLegend.h"

namespace {

bool sharedStart(const QString &name, qsizetype length, const QStringList &shifts)
{
    const QStringView start = QStringView(name).left(length);
    for (const QString &other : shifts) {
        if (other != name && QStringView(other).left(length) == start)
            return true;
    }
    return false;
}

QString shortest(const QString &name, const QStringList &shifts)
{
    for (qsizetype length = 1; length < name.size(); ++length) {
        // A surrogate pair stays whole.
        if (name.at(length - 1).isHighSurrogate())
            continue;
        const QString start = name.left(length);
        if (start != RosterLook::restText() && !sharedStart(name, length, shifts))
            return start;
    }
    return name;
}

// FNV-1a over the name's UTF-16: a hash fixed by the text alone, unlike
// qHash, whose seed and algorithm are Qt's to change.
quint32 stableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash = (hash ^ c.unicode()) * 16777619u;
    }
    return hash;
}

} // namespace

RosterLook::RosterLook(const QStringList &shifts)
{
    for (const QString &shift : shifts)
        m_short.insert(shift, shortest(shift, shifts));
}

QString RosterLook::shortName(const QString &shift) const
{
    // A shift of a stored month that the rules no longer have shows its first character.
    const auto found = m_short.constFind(shift);
    if (found != m_short.cend())
        return *found;
    return shortest(shift, {});
}

QColor RosterLook::colour(const QString &shift) const
{
    auto found = m_colours.constFind(shift);
    if (found == m_colours.cend()) {
        const quint32 hash = stableHash(shift);
        // Light and clear enough for black text; the hue from the name.
        found = m_colours.insert(shift, QColor::fromHsv(int(hash % 360), 70 + int((hash >> 9) % 50), 250 - int((hash >> 17) % 20)));
    }
    return *found;
}

QString RosterLook::restText()
{
    return DayStatusSymbol(DayStatus::Rest);
}

QColor RosterLook::restColour()
{
    return DayStatusColour(DayStatus::Rest);
}
