// Stands for an OpenGL driver in the tests of the probe's modules: it sets up a table once,
// behind pthread_once, and points to it only from its own data, as Mesa's drivers do.

#include <pthread.h>

#include <cstdlib>
#include <cstring>

namespace {

pthread_once_t s_once = PTHREAD_ONCE_INIT;
void* s_table = nullptr;

void SetUp()
{
    s_table = std::realloc(nullptr, 128);
    if (s_table != nullptr)
        std::memset(s_table, 0, 128);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* FakeDriverTable()
{
    pthread_once(&s_once, SetUp);
    return s_table;
}
