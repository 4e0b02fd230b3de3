#pragma once

#include <utility>

namespace Core {

// The program's languages as each one calls itself (UTF-8), by locale name, so that a user finds
// theirs whatever the current language.
inline constexpr std::pair<const char*, const char*> kNativeLanguageNames[] = {
    {"en_US", "English"},
    {"ru_RU", "Русский"},
    {"de_DE", "Deutsch"},
    {"fr_FR", "Français"},
    {"es_ES", "Español"},
    {"it_IT", "Italiano"},
    {"ja_JP", "日本語"},
    {"nl_NL", "Nederlands"},
    {"pl_PL", "Polski"},
    {"pt_BR", "Português Brasileiro"},
    {"tr_TR", "Türkçe"},
    {"zh_CN", "简体中文"},
    {"ko_KR", "한국어"},
    {"zh_TW", "繁體中文"},
};

} // namespace Core
