/*
 * Holds the morphology settings: four integers set together by the constructor, compared together
 * and tested for emptiness. Its CLASS_ID is the text "EFFECT_MORPHOLOGY", not the "Proc::" plus
 * class name form the other records use.
 */
#include "Proc/SettingsEffectMorphology.h"

namespace Proc {

const std::string SettingsEffectMorphology::CLASS_ID = "EFFECT_MORPHOLOGY";

// Stores the four arguments as given, with no range checks.
SettingsEffectMorphology::SettingsEffectMorphology(std::int32_t operation, std::int32_t size, std::int32_t shape,
                                                   std::int32_t iterations)
    : m_operation(operation)
    , m_size(size)
    , m_shape(shape)
    , m_iterations(iterations)
{
}

SettingsEffectMorphology::~SettingsEffectMorphology() = default;

bool SettingsEffectMorphology::operator==(const SettingsEffectMorphology& other) const
{
    return m_operation == other.m_operation && m_size == other.m_size && m_shape == other.m_shape
           && m_iterations == other.m_iterations;
}

// Empty when either the operation or the size is zero, whatever the shape and iterations are. For
// example, operation 1 with size 0, shape 2 and 3 iterations counts as empty.
bool SettingsEffectMorphology::IsEmpty() const
{
    return m_operation == 0 || m_size == 0;
}

} // namespace Proc
