#pragma once

// Names and bounds what a program that runs without GoogleTest waits for (one that drives the
// editor in-process, where the test watch of the GoogleTest programs does not reach).

#include <string>

namespace TestSupport {

// From now on the program waits for what, for seconds at most (0: no bound): past them it says on
// stderr what it was still waiting for and aborts, long before CTest's timeout would end it
// without a word. Each call replaces the previous wait; the bound is the process's alarm.
void Awaiting(const std::string& what, unsigned seconds);

// The program waits for nothing: the bound is lifted.
void AwaitingNothing();

} // namespace TestSupport
