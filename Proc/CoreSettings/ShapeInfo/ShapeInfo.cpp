/*
 * Implements the shape handle over a std::shared_ptr to a ShapeInfoBase. Copies share the pointer,
 * each public constructor from a shape clones it, and only the private adopting constructor takes
 * a pointer as is. Every access to the shape passes through Checked, which throws on an empty
 * handle. Crop, Resize and Transpose run through Changed, which clones the shape, changes the
 * clone and adopts it. Saving and loading hand the pointer to ShapeInfoBase::SerializePtr and
 * DeserializePtr.
 */
#include "ShapeInfo/ShapeInfo.h"

#include <stdexcept>
#include <utility>

namespace PhotoCore {

ShapeInfo::ShapeInfo() = default;

// The pointer is copied, so a change made through operator-> or GetImpl on one copy is seen
// through every other copy.
ShapeInfo::ShapeInfo(const ShapeInfo& other) = default;

ShapeInfo& ShapeInfo::operator=(const ShapeInfo& other) = default;

ShapeInfo::ShapeInfo(const ShapeInfoBase& shape)
    : m_impl(shape.Clone())
{
}

ShapeInfo::ShapeInfo(const std::shared_ptr<const ShapeInfoBase>& shape)
    : m_impl(shape ? shape->Clone() : nullptr)
{
}

ShapeInfo::ShapeInfo(AdoptTag, std::shared_ptr<ShapeInfoBase> shape)
    : m_impl(std::move(shape))
{
}

ShapeInfo::~ShapeInfo() = default;

// Returns the member itself; operator-> copies it into the returned shared_ptr, which keeps the
// shape alive through the call.
const std::shared_ptr<ShapeInfoBase>& ShapeInfo::Checked() const
{
    if (!m_impl)
        throw std::logic_error("The shape handle is empty");
    return m_impl;
}

std::shared_ptr<ShapeInfoBase> ShapeInfo::operator->()
{
    return Checked();
}

std::shared_ptr<const ShapeInfoBase> ShapeInfo::operator->() const
{
    return Checked();
}

ShapeInfoBase& ShapeInfo::GetImpl()
{
    return *Checked();
}

const ShapeInfoBase& ShapeInfo::GetImpl() const
{
    return *Checked();
}

template <class Change>
ShapeInfo ShapeInfo::Changed(Change change) const
{
    // If change throws, the clone is dropped and no handle is built.
    const std::shared_ptr<ShapeInfoBase> copy = Checked()->Clone();
    change(*copy);
    return ShapeInfo(AdoptTag{}, copy);
}

bool ShapeInfo::operator==(const ShapeInfo& other) const
{
    // Two empty handles are equal; an empty and a full one are not, and neither shape is reached.
    if (!m_impl || !other.m_impl)
        return !m_impl && !other.m_impl;
    return *m_impl == *other.m_impl;
}

ShapeInfo ShapeInfo::Crop(const Conf::FrameInfo& frame, const ROI& roi) const
{
    return Changed([&](ShapeInfoBase& shape) { shape.Crop(frame, roi); });
}

ShapeInfo ShapeInfo::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame) const
{
    return Changed([&](ShapeInfoBase& shape) { shape.Resize(oldFrame, newFrame); });
}

ShapeInfo ShapeInfo::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) const
{
    return Changed([&](ShapeInfoBase& shape) { shape.Transpose(frame, transpose); });
}

const std::string& ShapeInfo::GetClassId() const
{
    return Checked()->GetClassId();
}

void ShapeInfo::Serialize(PropertyTree& tree) const
{
    ShapeInfoBase::SerializePtr(tree, m_impl);
}

void ShapeInfo::Deserialize(const PropertyTree& tree)
{
    ShapeInfoBase::DeserializePtr(tree, m_impl);
}

void ShapeInfo::SerializeList(PropertyTree& tree, const std::vector<ShapeInfo>& shapes)
{
    PropertyTree::List& list = tree.convertToList();
    // Reserves for the elements already in the list plus the new ones: 2 existing elements and 3
    // handles reserve 5.
    list.reserve(list.size() + shapes.size());
    for (const ShapeInfo& shape : shapes) {
        PropertyTree element;
        ShapeInfoBase::SerializePtr(element, shape.m_impl);
        list.push_back(std::move(element));
    }
}

void ShapeInfo::DeserializeList(const PropertyTree& tree, std::vector<ShapeInfo>& shapes)
{
    const PropertyTree::List& list = tree.getList();
    shapes.reserve(shapes.size() + list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        PrefetchAhead(list, i);
        std::shared_ptr<ShapeInfoBase> loaded;
        ShapeInfoBase::DeserializePtr(list[i], loaded);
        // The loaded shape is held by nothing else, so it is adopted without a clone; an empty
        // pointer gives an empty handle.
        shapes.push_back(ShapeInfo(AdoptTag{}, std::move(loaded)));
    }
}

} // namespace PhotoCore
