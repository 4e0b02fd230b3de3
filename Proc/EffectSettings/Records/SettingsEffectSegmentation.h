/*
 * Declares the segmentation record, which has BaseSettingsModelFile as a base and adds nine
 * private parameters with plain getters and setters: the algorithm, four int32 levels, three flags
 * and a demo colour. The algorithm enum is paired with a name table for its stored text. A
 * FieldTable specialization lists all nine members, demo mode and colour included, though equality
 * leaves those two out.
 */
#pragma once

#include "BaseSettingsModelFile.h"
#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/Color.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the segmentation of a photo into foreground and background.
class EFFECT_SETTINGS_EXPORT SettingsEffectSegmentation
    : public SettingsRecord<SettingsEffectSegmentation, BaseSettingsModelFile>
{
public:
    // Fixed int32 underlying type and explicit values; a new enumerator also needs a row in the
    // EnumNames table below, whose array size is spelled out as 4.
    enum SegmentationAlgorithm : std::int32_t { Auto = 0, GrabCut = 1, GridGraph = 2, Watershed = 3 };

    // An inline variable, so every unit that includes this header shares one string.
    inline static const std::string CLASS_ID = "EFFECT_SEGMENTATION";

    SettingsEffectSegmentation() = default;
    SettingsEffectSegmentation(const SettingsEffectSegmentation&) = default;
    SettingsEffectSegmentation& operator=(const SettingsEffectSegmentation&) = default;
    ~SettingsEffectSegmentation() override;

    // The model file and every member but the demonstration mode and its colour, which
    // only change how the result is shown.
    bool operator==(const SettingsEffectSegmentation& other) const;
    bool operator!=(const SettingsEffectSegmentation& other) const { return !(*this == other); }

    SegmentationAlgorithm GetAlgorithm() const { return m_algorithm; }
    // Setters store what they are given; nothing here clamps the values or checks the enum.
    void SetAlgorithm(SegmentationAlgorithm algorithm) { m_algorithm = algorithm; }
    std::int32_t GetForeground() const { return m_foreground; }
    void SetForeground(std::int32_t foreground) { m_foreground = foreground; }
    std::int32_t GetBackground() const { return m_background; }
    void SetBackground(std::int32_t background) { m_background = background; }
    std::int32_t GetAlpha() const { return m_alpha; }
    void SetAlpha(std::int32_t alpha) { m_alpha = alpha; }
    std::int32_t GetSmooth() const { return m_smooth; }
    void SetSmooth(std::int32_t smooth) { m_smooth = smooth; }
    bool GetKeepSelection() const { return m_keepSelection; }
    void SetKeepSelection(bool keepSelection) { m_keepSelection = keepSelection; }
    bool GetShowProgress() const { return m_showProgress; }
    void SetShowProgress(bool showProgress) { m_showProgress = showProgress; }
    bool GetDemoMode() const { return m_demoMode; }
    void SetDemoMode(bool demoMode) { m_demoMode = demoMode; }
    Color GetDemoColor() const { return m_demoColor; }
    void SetDemoColor(Color demoColor) { m_demoColor = demoColor; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectSegmentation>;

    // A new record starts at GridGraph, while an unknown stored name reads as Auto, so the two
    // defaults differ.
    SegmentationAlgorithm m_algorithm = GridGraph;
    // Defaults are 255, 0, 255 and 0 for foreground, background, alpha and smooth.
    std::int32_t m_foreground = 255;
    std::int32_t m_background = 0;
    std::int32_t m_alpha = 255;
    std::int32_t m_smooth = 0;
    bool m_keepSelection = false;
    bool m_showProgress = true;
    bool m_demoMode = false;
    Color m_demoColor = Color::FromUnit(0xFF00FF00);
};

} // namespace Proc

// Any other name reads as Auto.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectSegmentation::SegmentationAlgorithm>
{
    using E = Proc::SettingsEffectSegmentation::SegmentationAlgorithm;
    // Each row pairs an enumerator with its stored name; the array count must equal the rows
    // listed.
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {Proc::SettingsEffectSegmentation::Auto, "Auto"},
        {Proc::SettingsEffectSegmentation::GrabCut, "GrabCut"},
        {Proc::SettingsEffectSegmentation::GridGraph, "GridGraph"},
        {Proc::SettingsEffectSegmentation::Watershed, "Watershed"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectSegmentation::Auto;
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectSegmentation>
{
    using R = Proc::SettingsEffectSegmentation;
    // Entries follow declaration order; each names a private member, which the friend declaration
    // allows.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_algorithm), KALEON_FIELD(R, m_foreground), KALEON_FIELD(R, m_background),
        KALEON_FIELD(R, m_alpha), KALEON_FIELD(R, m_smooth), KALEON_FIELD(R, m_keepSelection),
        KALEON_FIELD(R, m_showProgress), KALEON_FIELD(R, m_demoMode), KALEON_FIELD(R, m_demoColor));
};
