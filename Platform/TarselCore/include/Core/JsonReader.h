#pragma once

#include "Core/TarselCoreExport.h"

#include <QJsonDocument>
#include <QString>

#include <cstddef>
#include <string_view>

class QIODevice;

namespace Core {

// The bounds every JSON text the program reads is held to before a parser sees it. Lists come
// from the network and themes from the disk: a text nested deeper than the parsers' stack can
// take, or larger than memory should hold, is a parse error, never a crash.
class TARSEL_CORE_EXPORT JsonReader
{
public:
    // Arrays and objects inside one another; no file the program reads needs more than a few.
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxSize = std::size_t{64} << 20;

    // Throws std::runtime_error when the text is larger than kMaxSize or nests arrays and
    // objects deeper than kMaxDepth. Brackets inside strings do not count.
    static void CheckLimits(std::string_view text);

    // Reads the device from where it stands to its end and parses the text with Qt's reader once
    // it is within the bounds. A null document, with the reason in *error when given, for text
    // that is too large, too deep or not JSON.
    static QJsonDocument Read(QIODevice& device, QString* error = nullptr);
};

} // namespace Core
