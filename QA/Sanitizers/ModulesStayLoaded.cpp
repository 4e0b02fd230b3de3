// Linked into every program of a sanitised build (KALEON_SANITIZE): a shared object closed for the
// last time stays loaded, whoever closes it (Qt's GLX integration closing a display, the OpenGL
// probe, a plugin loader). A library may set data up once and point to it only from its own
// statics, as Mesa's software driver does on some processors; unloaded, that data is left with
// nothing pointing to it, and LeakSanitizer reports it as the program's leak, its frames in a
// module that is gone, so the verdict would follow the processor. Kept, the library's statics stay
// among the roots LeakSanitizer scans: what they reach is not reported, and memory that nothing
// reaches, ours included, is reported as ever. A program that must show the unloading itself opts
// out with the target property KALEON_MODULES_MAY_UNLOAD.

#include <dlfcn.h>
#include <link.h>

namespace {

using Close = int (*)(void*);

// The next definition after the program's: the sanitizer's own interceptor, then the C library's.
Close NextClose()
{
    static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    return next;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int dlclose(void* handle)
{
    const Close next = NextClose();
    link_map* map = nullptr;
    // The program itself has no name and is never unloaded.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr
        && map->l_name != nullptr && map->l_name[0] != '\0') {
        // Opening an object that is already there with RTLD_NODELETE marks it never to be
        // unloaded; the reference this takes is given back at once.
        if (void* again = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
            next(again);
    }
    return next(handle);
}
