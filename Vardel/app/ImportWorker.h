#pragma once

#include "core/RunImport.h"

#include "OperatorPrompts.h"

#include <QSemaphore>
#include <QThread>

// One processing run on its own thread with its own database connection. It
// touches no widget: lines and progress travel to the dialog by queued
// signals, and the dialog reads the result once the thread has finished. The
// question before a stored template is replaced goes to the dialog the same
// way; the worker waits for answerReplace().
class ImportWorker : public QThread, private EventSink, private ProgressSink, private OperatorPrompts
{
    Q_OBJECT

public:
    ImportWorker(ImportRunSetup setup, QObject *parent);

    const ImportRunResult &result() const { return m_result; } // after finished()

    // The operator's answer to the last replaceQuestion.
    void answerReplace(ReplaceAnswer answer);

Q_SIGNALS:
    void eventLine(const EventLine &line);
    void progressChanged(int percent);
    void replaceQuestion(const QString &filePath);

protected:
    void run() override;

private:
    void addEventLine(const EventLine &line) override { Q_EMIT eventLine(line); }
    void setProgress(int percent) override { Q_EMIT progressChanged(percent); }
    void showMessage(const QString &text) override;
    ReplaceAnswer confirmReplace(const QString &filePath) override;

    ImportRunSetup m_setup;
    ImportRunResult m_result;
    QSemaphore m_answered;
    ReplaceAnswer m_answer = ReplaceAnswer::No;
};
