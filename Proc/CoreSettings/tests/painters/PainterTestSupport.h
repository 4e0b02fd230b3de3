#pragma once

#include "CoreTestHelpers.h"
#include "Interfaces/ISettingsPainter.h"
#include "PropertyTree.h"
#include "TreeBuilders.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// Helpers shared by the painter tests.
namespace PainterTests {

using CoreTest::Acid;
using CoreTest::Saved;

// The two keys every default painter writes, plus the given ones.
inline PropertyTree BaseTree(std::initializer_list<std::pair<std::string, PropertyTree>> more = {})
{
    PropertyTree tree = TestTrees::Map({{"drawingTool", TestTrees::Value("")}, {"ToolName", TestTrees::Value("NONE")}});
    for (const auto& [key, value] : more)
        tree[key] = value;
    return tree;
}

// The painter that the polymorphic loader makes of what the polymorphic writer wrote.
inline std::shared_ptr<PhotoCore::ISettingsPainter>
RoundTrip(const std::shared_ptr<const PhotoCore::ISettingsPainter>& painter)
{
    PropertyTree tree;
    PhotoCore::ISettingsPainter::SerializePtr(tree, painter);
    std::shared_ptr<PhotoCore::ISettingsPainter> loaded;
    PhotoCore::ISettingsPainter::DeserializePtr(tree, loaded);
    return loaded;
}

} // namespace PainterTests
