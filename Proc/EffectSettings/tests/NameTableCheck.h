#pragma once

#include "EnumNames.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace TestNames {

// The enumeration's name table holds exactly these rows, each named both ways: a misspelt name
// makes stored values load as the fallback.
template <class E>
void ExpectNameTable(std::initializer_list<std::pair<E, std::string_view>> rows)
{
    EXPECT_EQ(PhotoCore::EnumNames<E>::kTable.size(), rows.size()) << "rows added or lost";
    for (const auto& [value, name] : rows) {
        EXPECT_EQ(PhotoCore::EnumToName(value), name);
        EXPECT_EQ(PhotoCore::EnumFromName<E>(name), value) << name;
    }
}

} // namespace TestNames
