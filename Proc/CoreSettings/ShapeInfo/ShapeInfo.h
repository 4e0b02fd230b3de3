#pragma once

#include "Conf/FrameInfo.h"
#include "Const.h"
#include "CoreSettingsGlobal.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/SettingsEffectTranspose.h"
#include "PropertyTree.h"
#include "ShapeInfo/ShapeInfoBase.h"

#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// A value handle over a shared shape. Copying a handle shares the shape; constructing one
// from a shape (or a pointer to one) clones it. Handles compare by value.
//
// A handle may be empty (default, from an empty pointer, or loaded from a null tree): it
// compares equal only to another empty handle and saves as a null tree; the operations that
// reach the shape (GetImpl, operator->, GetClassId, Crop, Resize, Transpose) throw
// std::logic_error on it.
class CORE_SETTINGS_EXPORT ShapeInfo : public PhotoUtil::ISerializableBase
{
public:
    ShapeInfo();
    ShapeInfo(const ShapeInfo& other);
    ShapeInfo& operator=(const ShapeInfo& other);
    // Holds shape.Clone().
    ShapeInfo(const ShapeInfoBase& shape);
    // Holds a clone of *shape, never shape itself; an empty pointer gives an empty handle.
    ShapeInfo(const std::shared_ptr<const ShapeInfoBase>& shape);
    ~ShapeInfo() override;

    explicit operator bool() const { return static_cast<bool>(m_impl); }

    // The shared pointer, so that the shape lives through the call.
    std::shared_ptr<ShapeInfoBase> operator->();
    std::shared_ptr<const ShapeInfoBase> operator->() const;
    ShapeInfoBase& GetImpl();
    const ShapeInfoBase& GetImpl() const;

    // The shapes' virtual comparison.
    bool operator==(const ShapeInfo& other) const;
    bool operator!=(const ShapeInfo& other) const { return !(*this == other); }

    // A new handle holding a changed copy; this handle's shape is not touched.
    ShapeInfo Crop(const Conf::FrameInfo& frame, const ROI& roi) const;
    ShapeInfo Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame) const;
    ShapeInfo Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) const;

    const std::string& GetClassId() const override;
    // ShapeInfoBase::SerializePtr with the held shape.
    void Serialize(PropertyTree& tree) const override;
    // ShapeInfoBase::DeserializePtr into this handle: it then holds the loaded shape (or none)
    // and other handles keep the old one.
    void Deserialize(const PropertyTree& tree) override;

    // Makes the tree a list (not emptied) and appends one element per handle: a shape's map
    // with "name", or a null tree for an empty handle.
    static void SerializeList(PropertyTree& tree, const std::vector<ShapeInfo>& shapes);
    // Appends a handle per element of the tree's list (an empty one for a null element). An
    // error leaves the handles appended before it.
    static void DeserializeList(const PropertyTree& tree, std::vector<ShapeInfo>& shapes);

private:
    struct AdoptTag {};
    // Holds shape itself: for shapes nobody else holds (freshly loaded or cloned), so that
    // loading a nested group costs no copy of its subtree per level.
    ShapeInfo(AdoptTag, std::shared_ptr<ShapeInfoBase> shape);

    const std::shared_ptr<ShapeInfoBase>& Checked() const;
    // A handle over a changed clone of the held shape.
    template <class Change>
    ShapeInfo Changed(Change change) const;

    std::shared_ptr<ShapeInfoBase> m_impl;
};

} // namespace PhotoCore
