/*
 * Builds the application object and returns run()'s result as exit code.
 */
#include "CtolvaneApp.h"

int main(int argc, char *argv[])
{
    CtolvaneApp app(argc, argv);
    return app.run();
}
