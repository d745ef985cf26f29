#include "ImportWorker.h"

ImportWorker::ImportWorker(ImportRunSetup setup, QObject *parent)
    : QThread(parent)
    , m_setup(std::move(setup))
{
}

void ImportWorker::run()
{
    // A close of the dialog asks for the stop; the run ends between files.
    m_result = RunImport(m_setup, *this, *this, [this] { return isInterruptionRequested(); });
}
