/*
 * Thin entry points over the shared field table reader and writer for the shape mask record. They
 * cover whole-record reads, and writes either into an existing map or into a tree, plus single-key
 * reads by name. Each forwards its options unchanged, and the default mask comes from
 * DefaultRecord.
 */
#include "ShapeMaskFields.h"

namespace PhotoCore {

const Proc::SettingsEffectShapeMask& DefaultShapeMask()
{
    return DefaultRecord<Proc::SettingsEffectShapeMask>();
}

void ReadShapeMaskFields(const ReadOptions& options, const PropertyTree& tree, Proc::SettingsEffectShapeMask& mask)
{
    ReadFields(mask, tree.getMap(), options);
}

void WriteShapeMaskFields(const Proc::SettingsEffectShapeMask& mask, PropertyTree::Map& map,
                          const WriteOptions& options)
{
    WriteFieldsInto(mask, map, options);
}

void WriteShapeMaskFieldsToTree(const WriteOptions& options, const Proc::SettingsEffectShapeMask& mask,
                                PropertyTree& tree)
{
    WriteFields(mask, tree, options);
}

void ReadShapeMaskShape(const ReadOptions& options, const PropertyTree::Map& map, Proc::SettingsEffectShapeMask& mask)
{
    ReadField(mask, map, "shape", options);
}

void ReadShapeMaskThresholdMode(const ReadOptions& options, const PropertyTree::Map& map,
                                Proc::SettingsEffectShapeMask& mask)
{
    ReadField(mask, map, "thresholdMode", options);
}

// This has the same body as ReadShapeMaskInt: the key alone picks the field, and the function's
// name checks nothing.
void ReadShapeMaskDouble(const ReadOptions& options, const PropertyTree::Map& map, std::string_view key,
                         Proc::SettingsEffectShapeMask& mask)
{
    ReadField(mask, map, key, options);
}

void ReadShapeMaskInt(const ReadOptions& options, const PropertyTree::Map& map, std::string_view key,
                      Proc::SettingsEffectShapeMask& mask)
{
    ReadField(mask, map, key, options);
}

} // namespace PhotoCore
