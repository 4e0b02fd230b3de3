/*
 * Adapts three settings loaders to the shared RoundTrip harness: the polymorphic painter, shape
 * handles (one handle or a list), and the core settings aggregate. Each target passes RoundTrip a
 * load function that reads any tree into a shared pointer, a save function that writes that
 * pointer into a fresh tree, and a clone function that makes an independent copy of the loaded
 * object. The seed functions build their corpora from the same save functions, so each seed is a
 * tree these loaders themselves write: registered painter defaults, every shape kind alone and
 * together, and default, framed and per-effect cores.
 */
#include "CoreFuzzTargets.h"

#include "Interfaces/ISettingsPainter.h"
#include "SettingsCore.h"
#include "ShapeInfo/ShapeInfo.h"

#include <memory>

namespace Fuzz {

namespace {

using PhotoCore::ISettingsPainter;
using PhotoCore::SettingsCore;
using PhotoCore::ShapeInfo;
using PhotoCore::ShapeInfoBase;

using PainterPtr = std::shared_ptr<ISettingsPainter>;

// The pointer starts empty and DeserializePtr fills it from the tree; it is returned however
// DeserializePtr left it.
PainterPtr LoadPainter(const PropertyTree& tree)
{
    PainterPtr painter;
    ISettingsPainter::DeserializePtr(tree, painter);
    return painter;
}

PropertyTree SavePainter(const PainterPtr& painter)
{
    PropertyTree tree;
    ISettingsPainter::SerializePtr(tree, painter);
    return tree;
}

// What the shape target loaded: a list of handles, or one handle for any other tree.
struct Shapes
{
    bool isList = false;
    std::vector<ShapeInfo> handles;
};
using ShapesPtr = std::shared_ptr<Shapes>;

ShapesPtr LoadShapes(const PropertyTree& tree)
{
    auto shapes = std::make_shared<Shapes>();
    // The list flag is kept so that SaveShapes writes back the same kind of tree: a list through
    // SerializeList, anything else through the single handle.
    shapes->isList = tree.isList();
    if (shapes->isList) {
        ShapeInfo::DeserializeList(tree, shapes->handles);
    } else {
        // For a tree that is not a list, one default handle is added and then read, so handles
        // holds exactly one entry here, which SaveShapes' front() relies on.
        shapes->handles.emplace_back();
        shapes->handles.back().Deserialize(tree);
    }
    return shapes;
}

PropertyTree SaveShapes(const ShapesPtr& shapes)
{
    PropertyTree tree;
    if (shapes->isList)
        ShapeInfo::SerializeList(tree, shapes->handles);
    else
        shapes->handles.front().Serialize(tree);
    return tree;
}

// Handles over clones of the shapes, not shared with the loaded ones.
ShapesPtr CloneShapes(const ShapesPtr& shapes)
{
    auto clone = std::make_shared<Shapes>();
    clone->isList = shapes->isList;
    for (const ShapeInfo& handle : shapes->handles)
        clone->handles.push_back(handle ? ShapeInfo(handle.GetImpl()) : ShapeInfo());
    return clone;
}

using CorePtr = std::shared_ptr<SettingsCore>;

CorePtr LoadCore(const PropertyTree& tree)
{
    auto core = std::make_shared<SettingsCore>();
    core->Deserialize(tree);
    return core;
}

PropertyTree SaveCore(const CorePtr& core)
{
    PropertyTree tree;
    core->Serialize(tree);
    return tree;
}

} // namespace

Result Painter(const std::uint8_t* data, std::size_t size)
{
    // A null painter is passed through as null rather than cloned.
    return RoundTrip(data, size, LoadPainter, SavePainter,
                     [](const PainterPtr& painter) { return painter ? painter->Clone() : painter; });
}

Result Shape(const std::uint8_t* data, std::size_t size)
{
    return RoundTrip(data, size, LoadShapes, SaveShapes, CloneShapes);
}

Result Core(const std::uint8_t* data, std::size_t size)
{
    // The clone goes through SettingsCore's copy constructor, which the core tests show copies the
    // frame and effects deeply.
    return RoundTrip(data, size, LoadCore, SaveCore,
                     [](const CorePtr& core) { return std::make_shared<SettingsCore>(*core); });
}

std::vector<Seed> PainterSeeds()
{
    std::vector<Seed> seeds;
    // One seed per registered painter class id, named after that id and holding the saved tree of
    // the object CreatePainterSettings makes for it.
    for (const std::string& id : PhotoCore::RegisteredPainterClassIds())
        seeds.push_back(MakeSeed(id, SavePainter(ISettingsPainter::CreatePainterSettings(id))));
    return seeds;
}

std::vector<Seed> ShapeSeeds()
{
    std::vector<Seed> seeds;
    auto all = std::make_shared<Shapes>();
    all->isList = true;
    for (const std::string& id : ShapeInfoBase::GetSerializableClassIdList()) {
        auto one = std::make_shared<Shapes>();
        // Each kind is created with tool NONE and saved alone as a non-list Shapes (isList
        // defaults to false); the same handle also joins the all list, so the final seed feeds the
        // list loader every kind at once.
        one->handles.emplace_back(*ShapeInfoBase::GetCreatorItem(id).create(PhotoCore::IToolsId::NONE));
        seeds.push_back(MakeSeed(id, SaveShapes(one)));
        all->handles.push_back(one->handles.front());
    }
    seeds.push_back(MakeSeed("list-of-every-kind", SaveShapes(all)));
    return seeds;
}

std::vector<Seed> CoreSeeds()
{
    // The seeds are the default core, a core with a default custom frame, and one "with-<id>" core
    // per registered effect class, each built through the non-const pointer constructor.
    std::vector<Seed> seeds{MakeSeed("default", SaveCore(std::make_shared<SettingsCore>()))};
    auto framed = std::make_shared<SettingsCore>();
    framed->SetCustomFrameSettings(std::make_shared<PhotoCore::CustomFrameSettings>());
    seeds.push_back(MakeSeed("custom-frame", SaveCore(framed)));
    for (const std::string& id : PhotoCore::RegisteredEffectClassIds()) {
        const std::shared_ptr<PhotoCore::IEffectSettings> effect = PhotoCore::IEffectSettings::CreateEffectSettings(id);
        seeds.push_back(MakeSeed("with-" + id, SaveCore(std::make_shared<SettingsCore>(effect))));
    }
    return seeds;
}

} // namespace Fuzz
