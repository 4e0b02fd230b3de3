/*
 * Tags an exception with the current call stack in place and returns it for chaining.
 */
#include "CallStack.h"

namespace PhotoCore {

Tarsel::Exception& AttachCallStack(Tarsel::Exception& exception)
{
    exception << Tarsel::TagCallStack(Tarsel::GetCallStack());
    return exception;
}

} // namespace PhotoCore
