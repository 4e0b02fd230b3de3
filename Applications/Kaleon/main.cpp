/*
 * Hands the arguments to Kaleon::Main through Core::EntryWrapper, whose result is the exit status.
 */
#include "Core/EntryWrapper.h"
#include "Main.h"

int main(int argc, char** argv) { return Core::EntryWrapper(&Kaleon::Main, argc, argv); }
