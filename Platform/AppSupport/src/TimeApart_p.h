#pragma once

// The time of modification a new state of the settings file gets. QSettings elsewhere tells one
// state of a file from another by its size and its time in milliseconds, and writes its own copy
// over a change it does not see: a new state gets a later millisecond than the state it replaces,
// and so none that an earlier state had.

#include <cstdint>
#include <functional>
#include <optional>

namespace App::Detail {

constexpr std::int64_t kNsPerMs = 1000000;

// The millisecond a time in nanoseconds falls in (times before 1970 too).
constexpr std::int64_t Millisecond(std::int64_t ns) { return ns / kNsPerMs - (ns % kNsPerMs < 0 ? 1 : 0); }

// Gives the file a time of modification; answers the time its file system kept (it may keep only
// whole seconds), or nothing when it cannot.
using SetModified = std::function<std::optional<std::int64_t>(std::int64_t ns)>;

// The time of the new state, modified at ownNs, that replaces a state modified at replacedNs: its
// own when that is a later millisecond; else the first later millisecond, or whole second, or two
// (FAT), that the file system keeps, set with set rather than waited for (a file system that keeps
// whole seconds would make a write wait up to a second). Nothing when no later time can be set.
// Note: a file whose time is ahead of the clock keeps going forward, a step at a time, until the
// clock overtakes it; a time set back could be that of a state a reader still holds.
inline std::optional<std::int64_t> TimeApart(std::int64_t ownNs, std::int64_t replacedNs, const SetModified& set)
{
    if (Millisecond(ownNs) > Millisecond(replacedNs))
        return ownNs;
    constexpr std::int64_t kSteps[] = {kNsPerMs, 1000 * kNsPerMs, 2000 * kNsPerMs};
    const std::int64_t from = Millisecond(replacedNs) * kNsPerMs;
    for (const std::int64_t step : kSteps) {
        const std::optional<std::int64_t> kept = set(from + step);
        if (kept && Millisecond(*kept) > Millisecond(replacedNs))
            return kept;
    }
    return std::nullopt;
}

} // namespace App::Detail
