/*
 * Hands the command line to CVardelApp and exits with run()'s result.
 */
#include "CVardelApp.h"

int main(int argc, char *argv[])
{
    CVardelApp app(argc, argv);
    return app.run();
}
