#pragma once

// The process's alarm, armed to write a message on stderr and abort: the bound of a test (the test
// watch) or of a wait (WaitBound.h).

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TestSupport::AbortAlarm {

// Written before the alarm is armed: its handler may only write and abort.
inline char s_message[512];
inline size_t s_messageLength = 0;

inline void OnPassed(int)
{
    if (::write(STDERR_FILENO, s_message, s_messageLength) < 0) {
        // Nothing left to tell: the abort still ends the program.
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Replaces what was armed; 0 seconds arms nothing.
inline void Arm(const std::string& message, unsigned seconds)
{
    ::alarm(0);
    if (seconds == 0)
        return;
    s_messageLength = std::min(message.size(), sizeof(s_message));
    std::memcpy(s_message, message.data(), s_messageLength);
    ::signal(SIGALRM, OnPassed);
    ::alarm(seconds);
}

inline void Disarm() { ::alarm(0); }

} // namespace TestSupport::AbortAlarm
