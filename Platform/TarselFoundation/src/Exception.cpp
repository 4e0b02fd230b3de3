#include "Tarsel/Exception.h"

#include <boost/throw_exception.hpp>

#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tarsel {

Exception::~Exception() noexcept = default;

const char* Exception::what() const noexcept
{
    if (const std::string* description = boost::get_error_info<TagDescription>(*this))
        return description->c_str();
    return "Tarsel::Exception";
}

std::string GetCallStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    if (!symbols)
        return text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

namespace {

// The build names a source absolutely (mapped to the repository by the compiler) or, from a
// build folder inside the tree, as "../../Folder/File.cpp": either way the location keeps
// only the repository-relative part.
const char* RepositoryRelative(const char* file)
{
    while (std::strncmp(file, "../", 3) == 0)
        file += 3;
    return file;
}

} // namespace

void ThrowException(std::string description, const boost::source_location& location)
{
    Exception exception;
    exception << TagDescription(std::move(description));
    exception << TagCallStack(GetCallStack());
    boost::throw_exception(exception, boost::source_location(RepositoryRelative(location.file_name()),
                                                             location.line(), location.function_name(),
                                                             location.column()));
}

} // namespace Tarsel
