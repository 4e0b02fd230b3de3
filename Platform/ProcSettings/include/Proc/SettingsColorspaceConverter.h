/*
 * Defines the colour-space conversion record. SettingsPixelFormatConverter holds the data and
 * accessors, and SettingsColorspaceConverter puts the SettingsRecord mix-in on top of it, which
 * supplies the class id, Clone and IsEqualTo. The derived class declares no operator== of its own.
 * IsEqualTo therefore casts the other record to SettingsColorspaceConverter and compares through
 * the base's operator==, covering pad colour, alpha flags and required formats.
 */
#pragma once

#include "Proc/PixFmt.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Proc {

// Conversion into one of a list of pixel formats: the formats required, the colour that pads
// new pixels and what happens to the alpha channel.
class PROC_SETTINGS_EXPORT SettingsPixelFormatConverter : public Settings
{
public:
    ~SettingsPixelFormatConverter() override;

    bool operator==(const SettingsPixelFormatConverter& other) const;
    bool operator!=(const SettingsPixelFormatConverter& other) const { return !(*this == other); }

    std::uint8_t GetPadColorR() const { return m_padColorR; }
    std::uint8_t GetPadColorG() const { return m_padColorG; }
    std::uint8_t GetPadColorB() const { return m_padColorB; }
    void SetPadColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    bool GetHasAlpha() const { return m_hasAlpha; }
    void SetHasAlpha(bool hasAlpha) { m_hasAlpha = hasAlpha; }
    bool GetMultiplyAlpha() const { return m_multiplyAlpha; }
    void SetMultiplyAlpha(bool multiply) { m_multiplyAlpha = multiply; }
    bool GetForceDropAlpha() const { return m_forceDropAlpha; }
    void SetForceDropAlpha(bool drop) { m_forceDropAlpha = drop; }

    const std::vector<PixFmt>& GetRequiredFormats() const { return m_requiredFormats; }
    // Appends a format the list does not hold yet; a format already there is kept once.
    void AddPixFmt(PixFmt format);

protected:
    // Protected, so the base is built only as part of a derived record.
    SettingsPixelFormatConverter() = default;
    SettingsPixelFormatConverter(const SettingsPixelFormatConverter&) = default;
    SettingsPixelFormatConverter& operator=(const SettingsPixelFormatConverter&) = default;

private:
    // The pad colour is kept per channel; SetPadColor sets all three together.
    std::uint8_t m_padColorR = 16;
    std::uint8_t m_padColorG = 128;
    std::uint8_t m_padColorB = 128;
    bool m_hasAlpha = true;
    bool m_multiplyAlpha = false;
    bool m_forceDropAlpha = false;
    // AddPixFmt keeps it free of duplicates, in the order of first adding.
    std::vector<PixFmt> m_requiredFormats;
};

// With R being this class, Clone copies a whole converter, and IsEqualTo throws std::bad_cast for
// a record of another type.
class PROC_SETTINGS_EXPORT SettingsColorspaceConverter
    : public SettingsRecord<SettingsColorspaceConverter, SettingsPixelFormatConverter>
{
public:
    static const std::string CLASS_ID;

    SettingsColorspaceConverter() = default;
    SettingsColorspaceConverter(const SettingsColorspaceConverter&) = default;
    SettingsColorspaceConverter& operator=(const SettingsColorspaceConverter&) = default;
    ~SettingsColorspaceConverter() override;
};

} // namespace Proc
