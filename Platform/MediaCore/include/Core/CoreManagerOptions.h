#pragma once

#include "Core/CoreManager.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Core {

// Names and values of the core's module options.
struct CoreManagerOptions
{
    // The codec factory's module.
    inline static const std::string MODULE_CODEC_FACTORY = "CodecFactory";
    // Which side of a codec an implementation may serve.
    enum class CoderType : int { Decoder = 0, Encoder = 1, Both = 2 };
};

// Implementations allowed for codecs: implementation name, coder type, codec ids.
using WhiteListCodecs = std::vector<std::tuple<std::string, CoreManagerOptions::CoderType, std::vector<std::string>>>;

namespace Utils {

// The white list as one option per entry: the option "<implementation>:<coder type>" with the
// entry's codec ids as its values (entries of one name and type join).
inline std::map<std::string, std::vector<std::string>> WhiteListCodecsToModuleOptions(const WhiteListCodecs& list)
{
    std::map<std::string, std::vector<std::string>> options;
    for (const auto& [implementation, type, codecs] : list) {
        std::vector<std::string>& values = options[implementation + ":" + std::to_string(static_cast<int>(type))];
        values.insert(values.end(), codecs.begin(), codecs.end());
    }
    return options;
}

// Stores moduleOptions as module's options, in place of any it had.
inline void SetModuleOption(ModuleOptions& options, const std::string& module,
                            const std::map<std::string, std::vector<std::string>>& moduleOptions)
{
    options[module] = moduleOptions;
}

} // namespace Utils

} // namespace Core
