/*
 * Test helpers for lists of format settings. JpegSettings is a hand-written IFormatSettings
 * holding one integer, and Png builds the generic FormatSettings under the class id "pngSettings"
 * with one "compression" key. SameFormats compares two lists entry by entry by serializing each
 * one. A test can therefore mix a custom format and a generic format in one list and check that
 * class ids and stored keys survive a round trip.
 */
#pragma once

#include "PhotoUtil/FormatSettings.h"
#include "PhotoUtil/IFormatSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A format of its own, as an encoder library would define one.
class JpegSettings final : public PhotoUtil::IFormatSettings
{
public:
    explicit JpegSettings(int quality)
        : m_quality(quality)
    {
    }
    const std::string& GetClassId() const override
    {
        static const std::string id = "jpegSettings";
        return id;
    }
    void Serialize(PropertyTree& tree) const override
    {
        // Resets the tree first so keys from whatever it held before do not survive; only
        // "quality" is written.
        tree = PropertyTree();
        tree["quality"] = PropertyTree(PropertyTreeScalar(m_quality));
    }
    // Reads "quality" back through toInt and narrows it to int; a tree without that key is not
    // handled here.
    void Deserialize(const PropertyTree& tree) override { m_quality = static_cast<int>(tree["quality"].getScalar().toInt()); }

private:
    int m_quality;
};

inline std::shared_ptr<PhotoUtil::IFormatSettings> Png(int compression)
{
    PropertyTree properties;
    properties["compression"] = PropertyTree(PropertyTreeScalar(compression));
    // Builds the generic settings object with the id "pngSettings" and a property map holding only
    // "compression".
    return std::make_shared<PhotoUtil::FormatSettings>("pngSettings", properties);
}

// Same length, and entry by entry the same class id and the same stored keys.
inline ::testing::AssertionResult SameFormats(const PhotoUtil::IFormatSettings::List& actual,
                                              const PhotoUtil::IFormatSettings::List& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " entries instead of " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // A null entry matches only a null entry at the same index; a pair of nulls is skipped
        // without serializing.
        if (!actual[i] || !expected[i]) {
            if (actual[i] != expected[i])
                return ::testing::AssertionFailure() << "entry " << i << " differs in emptiness";
            continue;
        }
        PropertyTree a;
        PropertyTree e;
        actual[i]->Serialize(a);
        expected[i]->Serialize(e);
        // Class ids are compared as well as trees, because two formats can serialize to equal
        // trees under different ids.
        if (actual[i]->GetClassId() != expected[i]->GetClassId() || a != e)
            return ::testing::AssertionFailure() << "entry " << i << ": " << actual[i]->GetClassId() << " " << a
                                                 << " instead of " << expected[i]->GetClassId() << " " << e;
    }
    return ::testing::AssertionSuccess();
}
