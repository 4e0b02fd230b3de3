/*
 * Writes the media core's codec listing to a text file. A fixed table of six sections, encoders
 * and then decoders of video, audio and text subtitles, drives WriteSection. For each section,
 * WriteSection lists the codecs and their implementations, then asks each implementation whether
 * it offers that codec.
 */
#include "DumpCodecImplementations.h"

#include "Core/CoreManager.h"

#include <glog/logging.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace App {

namespace {

enum class Direction { Encoders, Decoders };

struct Section
{
    const char* title;
    int kind;
    Direction direction;
};

// The array order is the order of the sections in the file, and the tests check that order.
constexpr Section kSections[] = {
    {"Video encoders:", Proc::MEDIA_VIDEO, Direction::Encoders},
    {"Audio encoders:", Proc::MEDIA_AUDIO, Direction::Encoders},
    {"Text subtitles encoders:", Proc::MEDIA_TEXT_SUBTITLES, Direction::Encoders},
    {"Video decoders:", Proc::MEDIA_VIDEO, Direction::Decoders},
    {"Audio decoders:", Proc::MEDIA_AUDIO, Direction::Decoders},
    {"Text subtitles decoders:", Proc::MEDIA_TEXT_SUBTITLES, Direction::Decoders},
};

void WriteSection(std::ofstream& stream, const Proc::ICodecFactory& factory, const Section& section)
{
    stream << section.title << std::endl;
    const bool encoders = section.direction == Direction::Encoders;
    const Proc::ICodecFactory::Listing listing =
        encoders ? factory.ListEncoders(section.kind) : factory.ListDecoders(section.kind);
    // A codec listed with no implementations, like "av1" in the tests, writes no line at all.
    for (const auto& [codec, implementations] : listing) {
        for (const std::string& implementation : implementations) {
            const std::vector<std::string> offered = encoders ? factory.QueryEncoders(implementation, true, true)
                                                              : factory.QueryDecoders(implementation, true, true);
            // Availability is an exact, case-sensitive match of the codec name in the offered
            // list. An implementation offering "H264" therefore counts as unavailable for "h264".
            const bool available = std::find(offered.begin(), offered.end(), codec) != offered.end();
            stream << codec << "\t\t" << implementation << "\t\t" << (available ? "available" : "unavailable")
                   << std::endl;
        }
    }
}

} // namespace

void DumpCodecImplementations(const std::string& file)
{
    // std::ios::out without app truncates an existing file, so old content longer than the dump
    // disappears.
    std::ofstream stream(std::filesystem::u8path(file), std::ios::out);
    if (!stream) {
        LOG(ERROR) << "Can't open file: " << file;
        return;
    }
    const boost::intrusive_ptr<Proc::ICodecFactory> factory = Core::CoreManager::Instance().GetCodecFactory();
    if (!factory) {
        LOG(ERROR) << "No codec factory: the media core is not running";
        return;
    }
    for (const Section& section : kSections)
        WriteSection(stream, *factory, section);
    // close flushes what is still buffered and sets failbit if that write fails.
    stream.close();
    // A full disk shows only here; the dump must not pass for complete then.
    if (!stream)
        LOG(ERROR) << "Can't write file: " << file;
}

} // namespace App
