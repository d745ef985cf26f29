#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

// How the roster view (排班) shows a shift: a short name of its first
// characters and a colour of its own. Both are made once per shift name, as
// a month of a thousand employees paints the same few shifts many times.
class RosterLook
{
public:
    // shifts: the rules' shift names, whose short names are told apart.
    explicit RosterLook(const QStringList &shifts = {});

    // The fewest first characters that no other shift starts with (the
    // whole name when it is the start of another); never 休, rest's own.
    QString shortName(const QString &shift) const;
    // A light colour from the name alone: the same shift has the same
    // colour in every month, window and run.
    QColor colour(const QString &shift) const;

    static QString restText();
    static QColor restColour();

private:
    QHash<QString, QString> m_short;
    mutable QHash<QString, QColor> m_colours;
};
