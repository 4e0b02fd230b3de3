#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ShapeInfoBase.h"

#include <memory>
#include <string>

namespace PhotoCore {

// A shape kind: the shape base joined to the kind's rendering type R, held by value. R
// derives from RenderingTypeBase and offers a static ShapeType Type, value semantics and
// operator==. The library instantiates it once per kind (see the kind headers); an object of a
// bare instantiation answers none of the kind casts, not even its own.
template <class R>
struct CORE_SETTINGS_EXPORT ShapeInfoT : ShapeInfoBase
{
    using RenderingType = R;

    R m_rendering;

    explicit ShapeInfoT(IToolsId::Value tool);
    ShapeInfoT(const ShapeInfoT& other);
    ~ShapeInfoT() override;

    // The base part (tool part kept), then the rendering type; no kind check needed.
    ShapeInfoT& operator=(const ShapeInfoT& other);
    // Checks the kind first: a shape of another kind throws std::bad_cast and leaves this
    // shape unchanged.
    ShapeInfoT& operator=(const ShapeInfoBase& other) override;

    // The base comparison (kind first), then the rendering types.
    bool operator==(const ShapeInfoBase& other) const override;

    ShapeType GetShapeType() const override;
    std::shared_ptr<ShapeInfoBase> Clone() const override;
    IRenderingType& RenderingSettings() override;
    const IRenderingType& RenderingSettings() const override;
    bool IsSaved() const override;
    void Remove(bool removeTool) override;

    // A reference into the creator table.
    const std::string& GetClassId() const override;
    // The base's keys, then the rendering type's, into the one map.
    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
    // The rendering type, then the base.
    void Reset() override;
};

} // namespace PhotoCore

// The common shell of a kind class over its instantiation: tool constructor, copy, Create
// and Clone (one shared allocation each), the assignments and the kind's own pair of casts.
#define KALEON_SHAPE_KIND(Kind)                                       \
    explicit Kind(IToolsId::Value tool);                              \
    Kind(const Kind& other);                                          \
    ~Kind() override;                                                 \
    Kind& operator=(const Kind& other);                               \
    Kind& operator=(const ShapeInfoBase& other) override;             \
    static std::shared_ptr<ShapeInfoBase> Create(IToolsId::Value tool); \
    std::shared_ptr<ShapeInfoBase> Clone() const override;            \
    Kind& To##Kind() override;                                        \
    const Kind& To##Kind() const override;
