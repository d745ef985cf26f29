#pragma once

#include "core/RunImport.h"

#include <QThread>

// One processing run on its own thread with its own database connection. It
// touches no widget: lines and progress travel to the dialog by queued
// signals, and the dialog reads the result once the thread has finished.
class ImportWorker : public QThread, private EventSink, private ProgressSink
{
    Q_OBJECT

public:
    ImportWorker(ImportRunSetup setup, QObject *parent);

    const ImportRunResult &result() const { return m_result; } // after finished()

Q_SIGNALS:
    void eventLine(const EventLine &line);
    void progressChanged(int percent);

protected:
    void run() override;

private:
    void addEventLine(const EventLine &line) override { Q_EMIT eventLine(line); }
    void setProgress(int percent) override { Q_EMIT progressChanged(percent); }

    const ImportRunSetup m_setup;
    ImportRunResult m_result;
};
