#pragma once

#include <string>

namespace App {

// Writes the running media core's encoders and then decoders of video, audio and text
// subtitles to file (UTF-8 path; replaced when it exists): per section a title line, then one
// line per codec and implementation, "<codec>\t\t<implementation>\t\tavailable" or
// "...unavailable". A file that cannot be opened or written, and a core without a codec factory,
// are logged as errors; nothing is thrown.
void DumpCodecImplementations(const std::string& file);

} // namespace App
