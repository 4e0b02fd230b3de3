/*
 * Sets or unsets an environment variable for a scope, then restores its earlier value, or removes
 * the variable if it had none, when the scope ends.
 */
#include "ShellTestSupport.h"

#include <cstdlib>

namespace ShellTestSupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : m_name(name)
{
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had)
        m_old = old;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace ShellTestSupport
