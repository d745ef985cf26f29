#pragma once

#include "core/ImportContext.h"

#include <QStringList>

#include <functional>

// What an import reports, with hooks to bring a fault in at a chosen moment.
// The hooks learn the terminal folder a line or position belongs to: 0 for
// the run's first, -1 before any (or for an import called on its own).
struct RunSinks : EventSink, ProgressSink
{
    void addEventLine(const EventLine &line) override
    {
        if (line.text == QString(55, u'*'))
            ++folders;
        if (line.failure)
            failures += line.text;
        if (onLine)
            onLine(folders - 1, line);
    }
    void setProgress(int percent) override
    {
        if (onProgress)
            onProgress(folders - 1, percent);
    }

    int folders = 0; // terminal folders begun
    QStringList failures;
    std::function<void(int folder, const EventLine &line)> onLine;
    std::function<void(int folder, int percent)> onProgress;
};
