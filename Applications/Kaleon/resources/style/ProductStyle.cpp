#include "ProductStyle.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's initialiser, which lives in the global namespace.
static void InitProductStyleResource() { Q_INIT_RESOURCE(KaleonProductStyle); }

namespace Kaleon {

void LoadProductStyle()
{
    static const bool loaded = (InitProductStyleResource(), true);
    (void)loaded;
}

} // namespace Kaleon
