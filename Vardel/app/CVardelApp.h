#pragma once

#include <QApplication>

// The importer program: sets up the application and its settings key and runs
// the main dialog; a database that cannot be opened ends it after the message.
class CVardelApp : public QApplication
{
    Q_OBJECT

public:
    CVardelApp(int &argc, char **argv);

    // Runs the main dialog; the program ends when it closes.
    int run();
};
