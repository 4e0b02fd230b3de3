/*
 * Tests CutSettings, an effect that holds mask contours by shared pointer but never serializes
 * them. It covers the class's registration under "effectSettingsCutStub" when the library loads
 * and the refusal of a second registration. It checks how clones, moves and loaded copies treat
 * the contours. It also covers equality and the record checks, which throw std::bad_cast when
 * handed another effect class.
 */
#include "AcidSettings.h"
#include "CoreTestHelpers.h"
#include "CutSettings.h"
#include "EffectSettingsSimple.h"
#include "Tarsel/Exception.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>

using namespace PhotoCore;
using namespace CoreTest;
using TestTrees::Map;
using TestTrees::Value;

namespace {

TEST(CutSettings, RegisteredWithTheEffectFactoryAtLoad)
{
    const auto created = IEffectSettings::CreateEffectSettings("effectSettingsCutStub");
    const auto cut = std::dynamic_pointer_cast<CutSettings>(created);
    ASSERT_NE(cut, nullptr) << "the library's load-time registration must reach the effect factory";
    EXPECT_EQ(cut->GetClassId(), "effectSettingsCutStub");
    // A cut made by the factory has no contours, and asking for them throws std::logic_error.
    EXPECT_THROW(cut->GetMaskContours(), std::logic_error);

    try {
        IEffectSettings::RegisterFactory(CutSettingsStub::CLASS_ID, [] { return CutSettings::CreateBase(); });
        FAIL() << "a second registration must be refused";
    } catch (const Tarsel::Exception& e) {
        EXPECT_STREQ(e.what(), "Duplicate class id (effectSettingsCutStub)!");
    }
    // After the refused registration the factory still yields a CutSettings, so a failed
    // re-registration leaves the first entry working.
    EXPECT_NE(std::dynamic_pointer_cast<CutSettings>(IEffectSettings::CreateEffectSettings("effectSettingsCutStub")),
              nullptr);
}

TEST(CutSettings, ContoursAreSharedButNeverStored)
{
    const auto contours = std::make_shared<Contours>();
    const auto cut = CutSettings::Create(contours);
    EXPECT_EQ(&cut->GetMaskContours(), contours.get());

    const auto clone = std::dynamic_pointer_cast<CutSettings>(cut->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, cut);
    EXPECT_EQ(&clone->GetMaskContours(), contours.get()) << "a clone shares the contours";

    PropertyTree tree;
    EffectSettings::SerializePtr(tree, cut);
    // The saved tree holds only the class id under "name"; the contours leave no trace, which is
    // why the loaded cut has none.
    EXPECT_EQ(tree, Map({{"name", Value("effectSettingsCutStub")}}));
    std::shared_ptr<IEffectSettings> loaded;
    EffectSettings::DeserializePtr(tree, loaded);
    ASSERT_NE(std::dynamic_pointer_cast<CutSettings>(loaded), nullptr);
    EXPECT_THROW(std::dynamic_pointer_cast<CutSettings>(loaded)->GetMaskContours(), std::logic_error);

    // A move hands the contour pointer to the new object, and the moved-from source then throws
    // when asked for contours; move assignment does the same.
    CutSettings moved(std::move(*clone));
    EXPECT_EQ(&moved.GetMaskContours(), contours.get());
    EXPECT_THROW(clone->GetMaskContours(), std::logic_error) << "a move leaves the source without contours";
    CutSettings assigned;
    assigned = std::move(moved);
    EXPECT_EQ(&assigned.GetMaskContours(), contours.get());
    EXPECT_THROW(moved.GetMaskContours(), std::logic_error);
}

TEST(CutSettings, ComparisonAndRecordChecks)
{
    const auto a = CutSettings::Create(std::make_shared<Contours>());
    const CutSettings b(std::make_shared<Contours>());
    // Two cuts with different contours compare equal, both directly and through the
    // IEffectSettings overload.
    EXPECT_TRUE(*a == b) << "contours are not compared";
    EXPECT_TRUE(*a == static_cast<const IEffectSettings&>(b));
    EXPECT_FALSE(*a == *AcidSettings::CreateBase()) << "another class differs at the class id";

    // A record with the cut's class id inside another effect class is a caller's error.
    const auto wrapper = EffectSettingsSimple::Create(std::make_shared<CutSettingsStub>());
    // The wrapper is an EffectSettingsSimple that carries a CutSettingsStub record; comparing a
    // cut with it throws std::bad_cast instead of returning false.
    EXPECT_THROW((void)(*a == *wrapper), std::bad_cast);
    // SetEffectSettings and Add accept only the cut's own record and class; any other class throws
    // std::bad_cast.
    EXPECT_THROW(a->SetEffectSettings(Proc::SettingsEffectAcid()), std::bad_cast);
    EXPECT_NO_THROW(a->SetEffectSettings(CutSettingsStub()));
    EXPECT_THROW(a->Add(*AcidSettings::CreateBase()), std::bad_cast);
    EXPECT_NO_THROW(a->Add(b));

    const CutSettingsStub stub;
    EXPECT_TRUE(stub.IsEqualTo(CutSettingsStub()));
    // The stub's IsEqualTo also casts its argument, so a foreign record throws instead of
    // comparing unequal.
    EXPECT_THROW(stub.IsEqualTo(Proc::SettingsEffectAcid()), std::bad_cast);
    const std::unique_ptr<Proc::Settings> copy(stub.Clone());
    EXPECT_EQ(copy->GetClassId(), "effectSettingsCutStub");
    EXPECT_EQ(CutSettings::Create(stub)->GetClassId(), CutSettingsStub::CLASS_ID);
}

} // namespace
