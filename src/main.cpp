/*
 * Hands the command line to VarnMain and returns its result.
 */
#include "shell/startup.h"

int main(int argc, char** argv) { return varn::VarnMain(argc, argv); }
