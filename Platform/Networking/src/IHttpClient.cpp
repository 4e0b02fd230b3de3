/*
 * Defines IHttpClient's virtual destructor once, in this library.
 */
#include "Networking/IHttpClient.h"

namespace Networking {

IHttpClient::~IHttpClient() = default;

} // namespace Networking
