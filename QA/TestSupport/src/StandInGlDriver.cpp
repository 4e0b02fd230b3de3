// Stands for an OpenGL driver that sets up data once and points to it only from its own statics,
// as Mesa's software driver does on some processors: as it is loaded (its constructor) it sets up
// 128 bytes behind pthread_once. Built as swrast_dri.so in a folder of its own, which
// LIBGL_DRIVERS_PATH names to Mesa's loader: the loader opens it for a display, finds none of a
// driver's entry points in it and closes it again, so every route by which a library loads and
// unloads a driver is reached on any processor. Where KALEON_STANDIN_DRIVER_MARK names a file, each
// load appends a line to it, so a test can tell whether the driver was reached at all.

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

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

__attribute__((constructor)) void Loaded()
{
    pthread_once(&s_once, SetUp);
    if (const char* mark = std::getenv("KALEON_STANDIN_DRIVER_MARK")) {
        const int file = open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (file >= 0) {
            static const char kLine[] = "loaded\n";
            [[maybe_unused]] const ssize_t written = write(file, kLine, sizeof kLine - 1);
            close(file);
        }
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* StandInDriverTable()
{
    pthread_once(&s_once, SetUp);
    return s_table;
}
