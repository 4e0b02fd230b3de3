#pragma once

#include "TarselFoundationExport.h"

#include <boost/assert/source_location.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <exception>
#include <string>

namespace Tarsel {

using TagDescription = boost::error_info<struct TagDescription_, std::string>;
using TagCallStack = boost::error_info<struct TagCallStack_, std::string>;

// The system's exception. It travels as boost::wrapexcept<Exception> when thrown through
// boost::throw_exception and is caught as Exception, std::exception or boost::exception.
struct TARSEL_FOUNDATION_EXPORT Exception : virtual std::exception, virtual boost::exception
{
    Exception() = default;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() noexcept override;

    // The description tag when present, else "Tarsel::Exception".
    const char* what() const noexcept override;
};

// The current call stack as text, one frame a line.
TARSEL_FOUNDATION_EXPORT std::string GetCallStack();

// Builds an Exception with the description and the call stack and throws it with the location.
[[noreturn]] TARSEL_FOUNDATION_EXPORT void ThrowException(std::string description,
                                                          const boost::source_location& location);

} // namespace Tarsel

#define TARSEL_THROW(description) ::Tarsel::ThrowException((description), BOOST_CURRENT_LOCATION)
