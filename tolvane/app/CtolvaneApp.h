#pragma once

#include <QApplication>

// The composer program: sets up the application and its settings key,
// prepares the staging folder beside the program and runs the main dialog.
class CtolvaneApp : public QApplication
{
    Q_OBJECT

public:
    CtolvaneApp(int &argc, char **argv);

    // Runs the main dialog; the program ends when it closes.
    int run();
};
