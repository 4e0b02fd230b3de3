/*
 * Guards JSON parsing against oversized and deeply nested text. CheckLimits scans the text once
 * and throws std::runtime_error past kMaxSize bytes or kMaxDepth open brackets. Read applies it to
 * a device's bytes before handing them to Qt's parser, and reports either a refusal or a parse
 * error through the optional error string, which it empties on success.
 */
#include "Core/JsonReader.h"

#include <QIODevice>
#include <QJsonParseError>

#include <stdexcept>
#include <string>

namespace Core {

void JsonReader::CheckLimits(std::string_view text)
{
    if (text.size() > kMaxSize)
        throw std::runtime_error("JSON: the text is larger than " + std::to_string(kMaxSize >> 20) + " MiB");
    // The parsers recurse once per level and stop at the first error, so counting open brackets
    // outside strings bounds their depth whatever the rest of the text holds.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw std::runtime_error("JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

QJsonDocument JsonReader::Read(QIODevice& device, QString* error)
{
    // One byte past the limit is enough for CheckLimits to see that the text is too large, without
    // reading all of it.
    const QByteArray bytes = device.read(static_cast<qint64>(kMaxSize) + 1);
    try {
        CheckLimits(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::runtime_error& refused) {
        if (error)
            *error = QString::fromUtf8(refused.what());
        return {};
    }
    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (error)
        *error = parseError.error == QJsonParseError::NoError ? QString() : parseError.errorString();
    return document;
}

} // namespace Core
