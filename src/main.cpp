/*
 * Hands the command line to `runTalmira`, whose result becomes the exit code.
 */
#include "shell/programs.h"

int main(int argc, char** argv)
{
    return talmira::runTalmira(argc, argv);
}
