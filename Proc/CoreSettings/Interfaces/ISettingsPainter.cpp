// The painter interface, and the library's load-time work for the painters. The constants
// and tables below are built in the order they are defined: the brush palette, the painter
// class ids, then the painter registry, which copies the ids and so must come after them.

#include "Interfaces/ISettingsPainter.h"

#include "Interfaces/IPhotoCoreBrush.h"
#include "Painters/SettingsPainter.h"
#include "Painters/SettingsPainterClone.h"
#include "Painters/SettingsPainterColorBrush.h"
#include "Painters/SettingsPainterEdgeRemove.h"
#include "Painters/SettingsPainterEffectBlenderWithBrush.h"
#include "Painters/SettingsPainterEffectBlenderWithErase.h"
#include "Painters/SettingsPainterEffectBrush.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"
#include "Painters/SettingsPainterEffectsPackageOneInput.h"
#include "Painters/SettingsPainterEffectsPackageTwoInput.h"
#include "Painters/SettingsPainterFace.h"
#include "Painters/SettingsPainterOneInputEffectBrush.h"
#include "Painters/SettingsPainterOneInputEffectEraser.h"
#include "Painters/SettingsPainterOneInputEffectLasso.h"
#include "Painters/SettingsPainterOneInputEffectPolygon.h"
#include "Painters/SettingsPainterOneInputEffectRectangle.h"
#include "Painters/SettingsPainterOneInputEffectStub.h"
#include "Painters/SettingsPainterOneInputEffectWand.h"
#include "Painters/SettingsPainterSelBrush.h"
#include "Painters/SettingsPainterSelBrushBackgroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushForegroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushRefineRemoveBackground.h"
#include "Painters/SettingsPainterSelEraser.h"
#include "Painters/SettingsPainterSelEraserRemoveBackground.h"
#include "Painters/SettingsPainterSelLasso.h"
#include "Painters/SettingsPainterSelPointSelection.h"
#include "Painters/SettingsPainterSelPolygon.h"
#include "Painters/SettingsPainterSelPolygonRemoveBackground.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterSelSmoothRemoveBackground.h"
#include "Painters/SettingsPainterSelWand.h"
#include "Tarsel/Exception.h"

#include <functional>
#include <map>

namespace PhotoCore {

namespace {

// The brush palette, given in this order; the map iterates by index.
const std::map<unsigned char, Proc::Color> g_brushPalette{
    {89, Proc::Color(0xFF, 0xFF, 0x00, 0x00)}, {90, Proc::Color(0x12, 0xFF, 0x2E, 0x5A)},
    {91, Proc::Color(0xFF, 0x00, 0x00, 0x5A)}, {92, Proc::Color(0x00, 0x9F, 0xFF, 0x5A)},
    {88, Proc::Color(0x00, 0x00, 0x00, 0x00)}, {255, Proc::Color(0x00, 0x00, 0x00, 0xFF)},
};

} // namespace

// SettingsPainter's id is the only id defined here without a registry entry. CreatePainterSettings
// and DeserializePtr therefore throw the unknown-type error for "typePaintEmpty".
const std::string SettingsPainter::CLASS_ID{"typePaintEmpty"};
// SerializePtr writes these strings under "name" and DeserializePtr looks them up. Changing the
// text of one makes trees saved with the old text fail to load with the unknown-type throw.
const std::string SettingsPainterSelBrush::CLASS_ID{"typePaintSelBrush"};
const std::string SettingsPainterSelEraser::CLASS_ID{"typePaintSelEraser"};
const std::string SettingsPainterSelLasso::CLASS_ID{"typePaintSelLasso"};
const std::string SettingsPainterSelPolygon::CLASS_ID{"typePaintSelPolygon"};
const std::string SettingsPainterSelWand::CLASS_ID{"typePaintSelWand"};
const std::string SettingsPainterClone::CLASS_ID{"typePaintPaintClone"};
const std::string SettingsPainterEffectBrush::CLASS_ID{"typePaintEffectBrush"};
const std::string SettingsPainterEffectsPackageOneInput::CLASS_ID{"typePaintEffectsPackage"};
const std::string SettingsPainterEffectsPackageTwoInput::CLASS_ID{"typePaintEffectsPackageTwoInput"};
const std::string SettingsPainterEffectsPackageBlendSource::CLASS_ID{"typePaintEffectsPackageBlendSource"};
const std::string SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID{"typePaintSelBrushForeground"};
const std::string SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID{"typePaintSelBrushBackground"};
const std::string SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID{"typePaintSelBrushRefine"};
const std::string SettingsPainterSelEraserRemoveBackground::CLASS_ID{"typePaintSelEraserBackground"};
const std::string SettingsPainterOneInputEffectBrush::CLASS_ID{"typePaintEffectsPackageBrush"};
const std::string SettingsPainterOneInputEffectEraser::CLASS_ID{"typePaintEffectsPackageEraser"};
const std::string SettingsPainterOneInputEffectLasso::CLASS_ID{"typePaintEffectsPackageLasso"};
const std::string SettingsPainterOneInputEffectPolygon::CLASS_ID{"typePaintEffectsPackagePolygon"};
const std::string SettingsPainterOneInputEffectRectangle::CLASS_ID{"typePaintEffectsPackageRectangle"};
const std::string SettingsPainterOneInputEffectStub::CLASS_ID{"typePaintEffectsPackageStub"};
const std::string SettingsPainterOneInputEffectWand::CLASS_ID{"typePaintEffectsPackageWand"};
const std::string SettingsPainterEffectBlenderWithBrush::CLASS_ID{"typePaintEffectBlenderWithBrush"};
const std::string SettingsPainterEffectBlenderWithErase::CLASS_ID{"typePaintEffectBlenderWithErase"};
const std::string SettingsPainterEdgeRemove::CLASS_ID{"typePaintEdgeRemove"};
const std::string SettingsPainterColorBrush::CLASS_ID{"typePaintColorBrush"};
const std::string SettingsPainterFace::CLASS_ID{"typePaintFace"};
const std::string SettingsPainterSelSmoothRemoveBackground::CLASS_ID{"typePaintSelSmoothRemoveBackground"};
const std::string SettingsPainterSelPolygonRemoveBackground::CLASS_ID{"typePaintSelPolygonRemoveBackground"};
const std::string SettingsPainterSelPointSelection::CLASS_ID{"typePaintSelPointSelection"};
// RADIUS sits among the ids but is not one; no code in this file reads it.
const std::string SettingsPainterOneInputEffectRectangle::RADIUS{"radius"};

namespace {

using PainterCreator = std::function<std::shared_ptr<ISettingsPainter>()>;

// After the class ids above, whose copies are its keys.
const std::map<std::string, PainterCreator> g_painterRegistry{
    {SettingsPainterSelBrush::CLASS_ID, &SettingsPainterSelBrush::CreateBase},
    {SettingsPainterSelEraser::CLASS_ID, &SettingsPainterSelEraser::CreateBase},
    {SettingsPainterSelLasso::CLASS_ID, &SettingsPainterSelLasso::CreateBase},
    {SettingsPainterSelPolygon::CLASS_ID, &SettingsPainterSelPolygon::CreateBase},
    {SettingsPainterSelWand::CLASS_ID, &SettingsPainterSelWand::CreateBase},
    {SettingsPainterClone::CLASS_ID, &SettingsPainterClone::CreateBase},
    {SettingsPainterEffectBrush::CLASS_ID, &SettingsPainterEffectBrush::CreateBase},
    {SettingsPainterEffectsPackageOneInput::CLASS_ID, &SettingsPainterEffectsPackageOneInput::CreateBase},
    {SettingsPainterEffectsPackageTwoInput::CLASS_ID, &SettingsPainterEffectsPackageTwoInput::CreateBase},
    {SettingsPainterEffectsPackageBlendSource::CLASS_ID, &SettingsPainterEffectsPackageBlendSource::CreateBase},
    {SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID,
     &SettingsPainterSelBrushForegroundRemoveBackground::CreateBase},
    {SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID,
     &SettingsPainterSelBrushBackgroundRemoveBackground::CreateBase},
    {SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID,
     &SettingsPainterSelBrushRefineRemoveBackground::CreateBase},
    {SettingsPainterSelEraserRemoveBackground::CLASS_ID, &SettingsPainterSelEraserRemoveBackground::CreateBase},
    {SettingsPainterOneInputEffectBrush::CLASS_ID, &SettingsPainterOneInputEffectBrush::CreateBase},
    {SettingsPainterOneInputEffectEraser::CLASS_ID, &SettingsPainterOneInputEffectEraser::CreateBase},
    {SettingsPainterOneInputEffectLasso::CLASS_ID, &SettingsPainterOneInputEffectLasso::CreateBase},
    {SettingsPainterOneInputEffectPolygon::CLASS_ID, &SettingsPainterOneInputEffectPolygon::CreateBase},
    {SettingsPainterOneInputEffectRectangle::CLASS_ID, &SettingsPainterOneInputEffectRectangle::CreateBase},
    {SettingsPainterOneInputEffectStub::CLASS_ID, &SettingsPainterOneInputEffectStub::CreateBase},
    {SettingsPainterOneInputEffectWand::CLASS_ID, &SettingsPainterOneInputEffectWand::CreateBase},
    {SettingsPainterEffectBlenderWithBrush::CLASS_ID, &SettingsPainterEffectBlenderWithBrush::CreateBase},
    {SettingsPainterEffectBlenderWithErase::CLASS_ID, &SettingsPainterEffectBlenderWithErase::CreateBase},
    {SettingsPainterEdgeRemove::CLASS_ID, &SettingsPainterEdgeRemove::CreateBase},
    {SettingsPainterColorBrush::CLASS_ID, &SettingsPainterColorBrush::CreateBase},
    {SettingsPainterFace::CLASS_ID, &SettingsPainterFace::CreateBase},
    {SettingsPainterSelSmoothRemoveBackground::CLASS_ID, &SettingsPainterSelSmoothRemoveBackground::CreateBase},
    {SettingsPainterSelPolygonRemoveBackground::CLASS_ID, &SettingsPainterSelPolygonRemoveBackground::CreateBase},
    {SettingsPainterSelPointSelection::CLASS_ID, &SettingsPainterSelPointSelection::CreateBase},
};

// The one key shared by SerializePtr and DeserializePtr. A painter's own Serialize cannot keep a
// different value here, because SerializePtr overwrites it afterwards.
constexpr const char* kClassIdKey = "name";

} // namespace

// g_brushPalette is defined earlier in this file than anything below it, so a call made while the
// later tables load already sees the map filled. Iteration runs 88, 89, 90, 91, 92, 255, not the
// order the entries are written in.
const std::map<unsigned char, Proc::Color>& IPhotoCoreBrush::GetPalette()
{
    return g_brushPalette;
}

// Lists every id that CreatePainterSettings accepts, which excludes "typePaintEmpty".
std::vector<std::string> RegisteredPainterClassIds()
{
    // Reserving the registry size up front means push_back never reallocates while the ids are
    // copied.
    std::vector<std::string> ids;
    ids.reserve(g_painterRegistry.size());
    // std::map keeps its keys sorted by string, so the ids come back in lexicographic order rather
    // than the order the registry was written in. For example, "typePaintColorBrush" comes before
    // "typePaintEdgeRemove".
    for (const auto& entry : g_painterRegistry)
        ids.push_back(entry.first);
    return ids;
}

ISettingsPainter::~ISettingsPainter() = default;

// The base exposes no selection painter. SetCurrentTool reads a null result as nothing to forward
// to; types that hold or are such a painter override these four accessors.
SettingsPainterSelSmooth* ISettingsPainter::GetSelSmooth()
{
    return nullptr;
}

const SettingsPainterSelSmooth* ISettingsPainter::GetSelSmooth() const
{
    return nullptr;
}

SettingsPainterSelWand* ISettingsPainter::GetSelWand()
{
    return nullptr;
}

const SettingsPainterSelWand* ISettingsPainter::GetSelWand() const
{
    return nullptr;
}

void ISettingsPainter::SetCurrentTool(const IToolsId& tool)
{
    // The painter's own tool is stored before any forwarding, so it already holds the new tool
    // even if a nested call throws.
    ToolsId::SetCurrentTool(tool);
    // A selection painter answers itself from these slots: skipping it ends the recursion.
    ISettingsPainter* const smooth = GetSelSmooth();
    // SetCurrentTool is virtual, so a nested smooth or wand painter may forward the tool further
    // down to its own slots.
    if (smooth && smooth != this)
        smooth->SetCurrentTool(tool);
    ISettingsPainter* const wand = GetSelWand();
    if (wand && wand != this)
        wand->SetCurrentTool(tool);
}

// The lookup is exact and case-sensitive, by std::map's string comparison. For example,
// "typePaintSelBrush" calls SettingsPainterSelBrush::CreateBase, while "typepaintselbrush" or
// "typePaintEmpty" throws with the id in the message.
std::shared_ptr<ISettingsPainter> ISettingsPainter::CreatePainterSettings(const std::string& classId)
{
    const auto it = g_painterRegistry.find(classId);
    if (it == g_painterRegistry.end())
        TARSEL_THROW("Unknown Painter Setting type (" + classId + ")!");
    // The result is whatever that class's CreateBase returns; this function adds no fields of its
    // own.
    return it->second();
}

void ISettingsPainter::SerializePtr(PropertyTree& tree, const std::shared_ptr<const ISettingsPainter>& painter)
{
    // A null painter replaces the tree with a default PropertyTree, so no class id is written for
    // it.
    if (!painter) {
        tree = PropertyTree();
        return;
    }
    // The painter fills the tree first, and the id is added after that.
    painter->Serialize(tree);
    // Written last, so this id replaces any "name" value the painter put in the tree. That keeps
    // the key matched to GetClassId, which DeserializePtr relies on.
    tree[kClassIdKey] = PropertyTree(PropertyTreeScalar(painter->GetClassId()));
}

void ISettingsPainter::DeserializePtr(const PropertyTree& tree, std::shared_ptr<ISettingsPainter>& painter)
{
    // A null tree resets the caller's pointer instead of creating a painter.
    if (tree.isNull()) {
        painter.reset();
        return;
    }
    std::string classId;
    // The id is read and a creator is found before the pointer is assigned. If reading "name" or
    // the lookup throws, the caller's pointer still holds its old painter.
    tree.getMap().at(kClassIdKey).getScalar().convertTo(classId);
    // The old painter's reference is released here, even when Deserialize below fails.
    painter = CreatePainterSettings(classId);
    // Deserialize receives the whole tree, "name" included. If it throws, the pointer already
    // refers to the new, partly read painter.
    painter->Deserialize(tree);
}

} // namespace PhotoCore
