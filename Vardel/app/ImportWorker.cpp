#include "ImportWorker.h"

ImportWorker::ImportWorker(ImportRunSetup setup, QObject *parent)
    : QThread(parent)
    , m_setup(std::move(setup))
{
    m_setup.replacePrompts = this;
}

void ImportWorker::showMessage(const QString &text)
{
    addEventLine({EventTimeNow(), text, true});
}

ReplaceAnswer ImportWorker::confirmReplace(const QString &filePath)
{
    Q_EMIT replaceQuestion(filePath);
    // A close of the dialog while it asks: nothing is replaced, the staged
    // templates wait for the next run.
    while (!m_answered.tryAcquire(1, 100)) {
        if (isInterruptionRequested())
            return ReplaceAnswer::Cancel;
    }
    return m_answer;
}

void ImportWorker::answerReplace(ReplaceAnswer answer)
{
    m_answer = answer;
    m_answered.release();
}

void ImportWorker::run()
{
    // A close of the dialog asks for the stop; the run ends between files.
    m_result = RunImport(m_setup, *this, *this, [this] { return isInterruptionRequested(); });
}
