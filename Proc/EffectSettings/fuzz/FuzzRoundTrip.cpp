/*
 * Encodes a saved tree as a seed and turns each name character other than a letter, digit or '-'
 * into '_'.
 */
#include "FuzzRoundTrip.h"

#include <cctype>

namespace Fuzz {

Seed MakeSeed(const std::string& name, const PropertyTree& saved)
{
    Seed seed{name, FuzzTree::Encode(saved)};
    for (char& c : seed.name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    }
    return seed;
}

} // namespace Fuzz
