#pragma once

#include "Proc/Color.h"
#include "Proc/FaceParts.h"
#include "Proc/Settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace RecordTests {

using RecordPtr = std::unique_ptr<Proc::Settings>;
using Maker = std::function<RecordPtr()>;

// A record of type R made by its default constructor and then changed by setup.
template <class R>
Maker Make(std::function<void(R&)> setup = {})
{
    return [setup] {
        auto record = std::make_unique<R>();
        if (setup)
            setup(*record);
        return RecordPtr(std::move(record));
    };
}

// The four stored bytes of a colour, first to last.
inline std::array<int, 4> Bytes(Proc::Color color)
{
    return {color.r, color.g, color.b, color.a};
}

inline std::vector<Proc::FacePoint> Points(std::initializer_list<std::pair<std::int32_t, std::int32_t>> xy)
{
    std::vector<Proc::FacePoint> points;
    for (const auto& [x, y] : xy)
        points.push_back({x, y});
    return points;
}

// Names test rows after the fault they catch.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

} // namespace RecordTests
