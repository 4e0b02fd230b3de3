/*
 * Runs main inside a try block, so that an escaping exception is logged through glog and becomes
 * exit code 1; Descr ignores both of its arguments.
 */
#include "Core/EntryWrapper.h"

#include <glog/logging.h>

#include <exception>

namespace Core {

int EntryWrapper(const std::function<int(int, char**)>& main, int argc, char** argv)
{
    try {
        return main(argc, argv);
    } catch (const std::exception& e) {
        LOG(ERROR) << "The program ends on an exception: " << e.what();
    } catch (...) {
        LOG(ERROR) << "The program ends on an unknown exception";
    }
    // Flushing from INFO upwards writes every severity's file, so the error line reaches disk
    // before the exit.
    google::FlushLogFiles(google::GLOG_INFO);
    return 1;
}

namespace StackDebugInfo {

Descr::Descr(const char*, const char*) {}
Descr::~Descr() = default;

} // namespace StackDebugInfo

} // namespace Core
