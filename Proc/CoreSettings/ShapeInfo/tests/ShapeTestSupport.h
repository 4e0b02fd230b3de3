/*
 * Builds the small values the shape tests need (frames, regions, transposes) and wraps the shape
 * registry. Make creates a shape from its class id through the registered creator, Saved writes
 * one through SerializePtr into a fresh tree, and Loaded reads a pointer back from such a tree, so
 * a round trip is Loaded(Saved(shape)). KeysOf gives the top keys of a map tree in sorted order.
 * ExpectThrowWith checks both the type of an exception and its exact message.
 */
#pragma once

#include "Conf/FrameInfo.h"
#include "Const.h"
#include "Proc/SettingsEffectTranspose.h"
#include "PropertyTree.h"
#include "ShapeInfo/ShapeInfoBase.h"
#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

// Small builders and checks shared by the shape tests.
namespace ShapeTest {

inline Conf::FrameInfo Frame(std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo frame;
    frame.width = width;
    frame.height = height;
    return frame;
}

inline PhotoCore::ROI Region(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    PhotoCore::ROI roi;
    roi.left = left;
    roi.top = top;
    roi.width = width;
    roi.height = height;
    return roi;
}

inline Proc::SettingsEffectTranspose Turn(int type)
{
    Proc::SettingsEffectTranspose transpose;
    // The int is cast straight to the Angle enumeration, so a test passes the enumerator's number
    // rather than its name.
    transpose.SetAngle(static_cast<Proc::SettingsEffectTranspose::Angle>(type));
    return transpose;
}

inline std::set<std::string> KeysOf(const PropertyTree& tree)
{
    // A std::set keeps the keys sorted and each only once, so a test can compare the result with a
    // set literal.
    std::set<std::string> keys;
    for (const auto& entry : tree.getMap())
        keys.insert(entry.first);
    return keys;
}

inline PropertyTree Saved(const PhotoCore::ShapeInfoBase& shape)
{
    PropertyTree tree;
    PhotoCore::ShapeInfoBase::SerializePtr(tree, &shape);
    return tree;
}

inline std::shared_ptr<PhotoCore::ShapeInfoBase> Loaded(const PropertyTree& tree)
{
    std::shared_ptr<PhotoCore::ShapeInfoBase> shape;
    PhotoCore::ShapeInfoBase::DeserializePtr(tree, shape);
    return shape;
}

inline std::shared_ptr<PhotoCore::ShapeInfoBase> Make(const std::string& classId,
                                                       PhotoCore::IToolsId::Value tool = PhotoCore::IToolsId::NONE)
{
    // The tool defaults to NONE, so a shape made without one has no owning tool.
    return PhotoCore::ShapeInfoBase::GetCreatorItem(classId).create(tool);
}

// Runs call and checks that it throws E whose what() is message.
template <class E>
void ExpectThrowWith(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        // ADD_FAILURE is non-fatal, so the test goes on after it. An exception of another type
        // than E is not caught here and leaves the function.
        ADD_FAILURE() << "nothing thrown, expected: " << message;
    } catch (const E& error) {
        // The message is compared as std::string, so the whole text must match and not just its
        // start.
        EXPECT_EQ(std::string(error.what()), message);
    }
}

} // namespace ShapeTest
