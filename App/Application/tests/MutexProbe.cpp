// Takes a named mutex in a process of its own: exit code 0 when it got it, 1 when it is held.

#include "Util/AppMutexLocker.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Util::AppMutexLocker locker(argv[1]);
    return locker.TryLockAppMutex() ? 0 : 1;
}
