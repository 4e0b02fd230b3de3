#include "Core/PropertySerializer.h"

#include "Core/JsonReader.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Core {

namespace {

using boost::property_tree::ptree;

std::string ReadAll(IDataInput& input)
{
    std::string text;
    char block[64 * 1024];
    for (std::size_t count; (count = input.Read(block, sizeof block)) > 0;) {
        if (text.size() + count > PropertySerializer::kMaxInputSize)
            throw std::runtime_error("PropertySerializer: the text is too large");
        text.append(block, count);
    }
    return text;
}

// The JSON reader gives array elements empty names; they are numbered instead, so that child
// names stay unique and list elements keep their order.
void Merge(Property& property, const ptree& node)
{
    if (node.empty()) {
        property.SetString(node.data());
        return;
    }
    // Positions by name: finding each child by a linear search made a long list quadratic.
    std::unordered_map<std::string, std::size_t> positions;
    std::size_t position = 0;
    for (const Property& existing : property)
        positions.emplace(existing.Name(), position++);
    std::size_t index = 0;
    for (const auto& [name, child] : node) {
        const std::string childName = name.empty() ? std::to_string(index) : name;
        ++index;
        const auto [found, added] = positions.emplace(childName, property.ChildCount());
        Property& target = added ? property.AppendChild(childName)
                                 : *(property.begin() + static_cast<std::ptrdiff_t>(found->second));
        // A repeated member replaces the earlier one whole.
        target = Property(childName);
        Merge(target, child);
    }
}

} // namespace

void PropertySerializer::Deserialize(Property& property, const boost::intrusive_ptr<IDataInput>& input, bool clear)
{
    if (!input)
        throw std::invalid_argument("PropertySerializer: no input");
    const std::string text = ReadAll(*input);
    // Both callers read a document, never a lone value.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '{' && text[first] != '['))
        throw std::runtime_error("PropertySerializer: the text is no JSON object or array");
    // The reader recurses once per level: a deep text from the network would overflow the stack.
    JsonReader::CheckLimits(text);
    std::istringstream stream(text);
    ptree document;
    // Malformed text throws json_parser_error, a std::runtime_error.
    boost::property_tree::read_json(stream, document);
    if (clear)
        property = Property(property.Name());
    Merge(property, document);
}

} // namespace Core
