/*
 * Defines the members of ShapeInfoT and the macro for the kind shells. Each ShapeInfoT virtual
 * hands on to the base part and to m_rendering in a fixed order: the base first for saving,
 * loading and comparison, and the rendering type first for Reset. Both assignments and the
 * comparison reach the other shape's rendering type only after its kind is known to match, through
 * a dynamic_cast to this instantiation. The shell macro builds the Kind class itself in Create and
 * Clone, so the shapes it makes keep their own cast.
 */
#pragma once

// The members of ShapeInfoT and of the kind shells; included by the one source of each kind,
// which instantiates them explicitly.

#include "ShapeInfo/ShapeInfoT.h"

#include <typeinfo>

namespace PhotoCore {

template <class R>
ShapeInfoT<R>::ShapeInfoT(IToolsId::Value tool)
    : ShapeInfoBase(tool)
{
}

template <class R>
ShapeInfoT<R>::ShapeInfoT(const ShapeInfoT& other) = default;

template <class R>
ShapeInfoT<R>::~ShapeInfoT() = default;

template <class R>
ShapeInfoT<R>& ShapeInfoT<R>::operator=(const ShapeInfoT& other)
{
    if (this != &other) {
        // The base assignment keeps this shape's tool part; the rendering type is then copied by
        // its own assignment.
        ShapeInfoBase::operator=(other);
        m_rendering = other.m_rendering;
    }
    return *this;
}

template <class R>
ShapeInfoT<R>& ShapeInfoT<R>::operator=(const ShapeInfoBase& other)
{
    if (this == &other)
        return *this;
    // Before anything is copied, so that a shape of another kind leaves this one whole.
    const auto& same = dynamic_cast<const ShapeInfoT&>(other);
    // The cast throws std::bad_cast for another kind; on success this calls the ShapeInfoT
    // overload, not this virtual one again.
    return *this = same;
}

template <class R>
bool ShapeInfoT<R>::operator==(const ShapeInfoBase& other) const
{
    if (!ShapeInfoBase::operator==(other))
        return false;
    // Reached only after the base has found both kinds equal.
    return m_rendering == dynamic_cast<const ShapeInfoT&>(other).m_rendering;
}

template <class R>
ShapeType ShapeInfoT<R>::GetShapeType() const
{
    return R::Type;
}

template <class R>
std::shared_ptr<ShapeInfoBase> ShapeInfoT<R>::Clone() const
{
    // Builds a bare ShapeInfoT; kind classes override Clone through their shell, so a clone keeps
    // its class and its cast.
    return std::make_shared<ShapeInfoT>(*this);
}

template <class R>
IRenderingType& ShapeInfoT<R>::RenderingSettings()
{
    return m_rendering;
}

template <class R>
const IRenderingType& ShapeInfoT<R>::RenderingSettings() const
{
    return m_rendering;
}

template <class R>
bool ShapeInfoT<R>::IsSaved() const
{
    // The rendering type decides from the shape's saved flag.
    return m_rendering.IsSaved(m_isSaved);
}

template <class R>
void ShapeInfoT<R>::Remove(bool removeTool)
{
    // The rendering type gets the whole shape, so it can change the base fields as well as its
    // own.
    m_rendering.Remove(*this, removeTool);
}

template <class R>
const std::string& ShapeInfoT<R>::GetClassId() const
{
    return GetCreatorItem(R::Type).name;
}

template <class R>
void ShapeInfoT<R>::Serialize(PropertyTree& tree) const
{
    ShapeInfoBase::Serialize(tree);
    m_rendering.Serialize(tree);
}

template <class R>
void ShapeInfoT<R>::Deserialize(const PropertyTree& tree)
{
    // Same order as Serialize; an exception from the base read leaves m_rendering unread.
    ShapeInfoBase::Deserialize(tree);
    m_rendering.Deserialize(tree);
}

template <class R>
void ShapeInfoT<R>::Reset()
{
    // The reverse of the other orders: the rendering type is reset before the base.
    m_rendering.Reset();
    ShapeInfoBase::Reset();
}

} // namespace PhotoCore

// Defines the shell that KALEON_SHAPE_KIND declares.
#define KALEON_DEFINE_SHAPE_KIND(Kind)                                           \
    Kind::Kind(IToolsId::Value tool)                                            \
        : ShapeInfoT(tool)                                                      \
    {                                                                           \
    }                                                                           \
    Kind::Kind(const Kind& other) = default;                                    \
    Kind::~Kind() = default;                                                    \
    Kind& Kind::operator=(const Kind& other)                                    \
    {                                                                           \
        ShapeInfoT::operator=(other);                                           \
        return *this;                                                           \
    }                                                                           \
    Kind& Kind::operator=(const ShapeInfoBase& other)                           \
    {                                                                           \
        ShapeInfoT::operator=(other);                                           \
        return *this;                                                           \
    }                                                                           \
    std::shared_ptr<ShapeInfoBase> Kind::Create(IToolsId::Value tool)           \
    {                                                                           \
        return std::make_shared<Kind>(tool);                                    \
    }                                                                           \
    std::shared_ptr<ShapeInfoBase> Kind::Clone() const                          \
    {                                                                           \
        return std::make_shared<Kind>(*this);                                   \
    }                                                                           \
    Kind& Kind::To##Kind()                                                      \
    {                                                                           \
        return *this;                                                           \
    }                                                                           \
    const Kind& Kind::To##Kind() const                                          \
    {                                                                           \
        return *this;                                                           \
    }
