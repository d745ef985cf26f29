/*
 * Stores the event lines and percentages that a run hands over, so that one object can serve as
 * both sinks and be compared afterwards.
 */
#pragma once

#include "core/ImportContext.h"

#include <QList>
#include <QStringList>

// Records what a run reports, in order.
struct RecordingSinks : EventSink, ProgressSink
{
    void addEventLine(const EventLine &line) override { lines += line; }
    void setProgress(int percent) override
    {
        progress += percent;
        // The percentage is stored first, so a callback already finds it in progress. Calling an
        // empty std::function would throw.
        if (onProgress)
            onProgress(percent);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const EventLine &line : lines)
            out += line.text;
        return out;
    }
    QList<bool> failures() const
    {
        QList<bool> out;
        for (const EventLine &line : lines)
            out += line.failure;
        return out;
    }

    QList<EventLine> lines;
    QList<int> progress;
    std::function<void(int)> onProgress;
};
