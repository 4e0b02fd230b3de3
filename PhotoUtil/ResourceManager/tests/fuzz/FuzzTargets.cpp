/*
 * Drives the hash checker and the zip extractor with raw fuzz bytes, then checks what must hold
 * afterwards. Each input is first written to a file in a per-process temporary workspace, because
 * both components read from a path. The workspace is made on the first Workspace call and removed
 * when the process exits. HashList rewrites one list file, while ZipArchive recreates its folder
 * for every input, so FilesBelow counts only what that input left behind.
 */
#include "FuzzTargets.h"

#include "HashChecker.h"
#include "QtImpl/QuazipExtractor.h"

#include "App/EventTracer.h"
#include "App/FileFunctions.h"
#include "App/ResourceDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Fuzz {

namespace {

// One folder per process, emptied for every input and removed at exit.
struct WorkspaceFolder
{
    // The process id keeps parallel fuzzing processes out of each other's folders.
    WorkspaceFolder()
        : path(std::filesystem::temp_directory_path() / ("kaleon-fuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~WorkspaceFolder()
    {
        std::error_code error;
        // The error overload keeps a failed removal from throwing during exit.
        std::filesystem::remove_all(path, error);
    }
    const std::filesystem::path path;
};

const std::filesystem::path& Workspace()
{
    // Built on the first call and destroyed at program exit, which removes the folder.
    static const WorkspaceFolder folder;
    return folder.path;
}

std::filesystem::path Fresh(const std::string& name)
{
    const auto folder = Workspace() / name;
    std::error_code error;
    // Whatever the previous input left is removed before the empty out folder is made.
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder / "out");
    return folder;
}

void WriteAll(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    // Plain calls: a stream's buffer would be allocated anew for every input.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // If the path cannot be opened, no new content is written, and the target reads whatever is
    // already there.
    if (file < 0)
        return;
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = ::write(file, data + done, size - done);
        // A short write resumes where it stopped; an error or a zero count ends the loop and
        // leaves the file short.
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    ::close(file);
}

std::size_t FilesBelow(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    // Folders, out among them, are not counted.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        count += entry.is_directory() ? 0 : 1;
    return count;
}

} // namespace

bool HashList(const std::uint8_t* data, std::size_t size)
{
    // One file, rewritten for every input: no folder work between inputs.
    static const std::filesystem::path list = [] {
        const auto folder = Workspace() / "list";
        std::filesystem::create_directories(folder);
        return folder / "list.json";
    }();
    WriteAll(list, data, size);
    Kaleon::HashChecker checker(std::make_shared<App::EventTracer>(App::EventTracer::Params{}));
    checker.Parse(ioPath(list.string()), "group");
    App::ResourceDescriptor descriptor;
    descriptor.folder = "group";
    descriptor.name = "name";
    descriptor.localPath = ioPath(list.string());
    checker.validate(&descriptor);
    // An input that neither spells the name nor escapes characters cannot register it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A nonempty hash is acceptable only if the input spells the name or escapes characters;
    // otherwise a hash was registered that no item named.
    return text.find("name") != std::string::npos || text.find('\\') != std::string::npos
        || checker.GetExpectedHash("group", "name").empty();
}

bool ZipArchive(const std::uint8_t* data, std::size_t size)
{
    const auto folder = Fresh("zip");
    App::ResourceDescriptor descriptor;
    descriptor.receivedPath = ioPath((folder / "model.dat0.zip").string());
    descriptor.localPath = ioPath((folder / "out" / "model.dat").string());
    WriteAll(folder / "model.dat0.zip", data, size);
    // A small cap keeps hostile sizes from filling the disk while fuzzing.
    const Kaleon::QuazipExtractor extractor(std::uint64_t{16} << 20);
    const bool done = extractor.process(&descriptor) == App::IPostProcessor::Done;
    const bool finalExists = App::fileExists(descriptor.localPath);
    // Three promises are checked: the received archive is gone, the final file exists exactly when
    // Done was reported, and nothing else remains (one file on success, zero on failure).
    return !App::fileExists(descriptor.receivedPath) && done == finalExists && FilesBelow(folder) == (done ? 1u : 0u);
}

} // namespace Fuzz
