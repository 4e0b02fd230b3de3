/*
 * Holds the fixed identifiers and names that the application and its libraries share. URLKeys
 * numbers every link the program opens or posts to, and URL_KEY_NAMES maps each one to its
 * enumerator's spelling, so a new key and its name must be added to both. The string constants
 * name the process mutexes and the keys in product settings. BUILD_INFO_LINES joins a fixed FFmpeg
 * line with Core::BUILD_REVISION during static initialisation. Every constant is inline, so all
 * translation units that include the header share one object.
 */
#pragma once

// The link identifiers of the program and the framework's global constants.

#include "Core/BuildRevision.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace App {

// Every address the program opens or sends to. The numbers cross library boundaries and are
// fixed; the gaps are deliberate.
enum class URLKeys : std::int32_t {
    // The lowest value is 10, so a value-initialised URLKeys (0) matches no key and has no entry
    // in URL_KEY_NAMES.
    HOMEPAGE_URL_menu = 10,
    HOMEPAGE_URL_menuabout = 11,
    HOMEPAGE_URL_socialtab = 12,
    // The plain HOMEPAGE_URL comes after its three suffixed variants, so the values do not follow
    // the names' order.
    HOMEPAGE_URL = 13,
    DOWNLOAD_URL_checkupdatest = 14,
    UPGRADE_URL_checkupdatest = 15,
    HELP_URL_menu = 16,
    LIVECHAT_URL_menu = 17,
    // Values 19 to 24 are unused; the next key is 25.
    LIVECHAT_URL_other = 18,
    CONTACT_SUPPORT_menu = 25,
    GET_MORE_SOFTWARE_URL_menu = 26,
    // 27 is unused.
    CUSTOM_ABOUT_URL = 28,
    THANK_FOR_INSTALL_URL = 29,
    THANK_FOR_REINSTALL_URL = 30,
    ALL_PATENTS_URL = 31,
    // The POST and GET forms are separate keys with consecutive values, 32 and 33.
    FEEDBACK_URL_POST = 32,
    FEEDBACK_URL_GET = 33,
    NPS_URL_POST = 34,
    PRIVACY_POLICY_URL = 35,
    WHAT_IS_PLATFORM_URL = 36,
    DOWNLOAD_PLATFORM_URL_widgetlk = 37,
    WEB_CONFIG_URL = 38,
    // From here to 52, each base name has a _socialtab key with an odd value, followed by a _menu
    // key with the next even value; for example, 41 and 42.
    FORUM_URL_socialtab = 39,
    FORUM_URL_menu = 40,
    INSTAGRAM_URL_socialtab = 41,
    INSTAGRAM_URL_menu = 42,
    FACEBOOK_URL_socialtab = 43,
    FACEBOOK_URL_menu = 44,
    ODNOKLASSNIKI_URL_socialtab = 45,
    ODNOKLASSNIKI_URL_menu = 46,
    GOOGLE_PLUS_URL_socialtab = 47,
    GOOGLE_PLUS_URL_menu = 48,
    VKONTAKTE_URL_socialtab = 49,
    VKONTAKTE_URL_menu = 50,
    YOU_TUBE_URL_socialtab = 51,
    YOU_TUBE_URL_menu = 52,
    // 53 is unused.
    DOWNLOAD_AI_MODELS_URL = 54,
    DOWNLOAD_MEDIA_CONTENT_URL = 55,
    DOWNLOAD_RESOURCES_URL = 56,
    // 57 to 65 are unused.
    LIVECHAT_URL_app_share = 66,
    LIVECHAT_URL_app_close = 67,
    VIDEO_LESSONS_URL_menu = 68,
    COLLECT_EMAIL_URL = 69,
    // 70 is unused.
    SPARKLE_APPCAST_URL = 71,
    CHECK_FOR_UPDATES_URL = 72,
    CHANGELOG_URL = 73,
    FAQ_URL_menu = 74,
    FAQ_URL_menuabout = 75,
    // 76 and 77 are unused.
    FAQ_URL = 78,
    ERASING_OBJECTS_MORE_URL_tooltip = 79,
    BACKGROUND_REMOVAL_MORE_URL_tooltip = 80,
    // 81 is unused.
    REMOVE_OBJECTS_URL_menu = 82,
    REMOVE_BG_URL_menu = 83,
    REPLACE_BG_URL_menu = 84,
    // 85 is the highest value. The std::int32_t underlying type keeps the enum the same size in
    // every library that shares it.
    RESTORE_OLD_PHOTO_URL_menu = 85,
};

// The key name of every link identifier. A value not listed has no key name.
inline const std::map<URLKeys, std::string> URL_KEY_NAMES = {
    {URLKeys::HOMEPAGE_URL_menu, "HOMEPAGE_URL_menu"},
    {URLKeys::HOMEPAGE_URL_menuabout, "HOMEPAGE_URL_menuabout"},
    {URLKeys::HOMEPAGE_URL_socialtab, "HOMEPAGE_URL_socialtab"},
    {URLKeys::HOMEPAGE_URL, "HOMEPAGE_URL"},
    {URLKeys::DOWNLOAD_URL_checkupdatest, "DOWNLOAD_URL_checkupdatest"},
    {URLKeys::UPGRADE_URL_checkupdatest, "UPGRADE_URL_checkupdatest"},
    {URLKeys::HELP_URL_menu, "HELP_URL_menu"},
    {URLKeys::LIVECHAT_URL_menu, "LIVECHAT_URL_menu"},
    {URLKeys::LIVECHAT_URL_other, "LIVECHAT_URL_other"},
    {URLKeys::CONTACT_SUPPORT_menu, "CONTACT_SUPPORT_menu"},
    {URLKeys::GET_MORE_SOFTWARE_URL_menu, "GET_MORE_SOFTWARE_URL_menu"},
    {URLKeys::CUSTOM_ABOUT_URL, "CUSTOM_ABOUT_URL"},
    {URLKeys::THANK_FOR_INSTALL_URL, "THANK_FOR_INSTALL_URL"},
    {URLKeys::THANK_FOR_REINSTALL_URL, "THANK_FOR_REINSTALL_URL"},
    {URLKeys::ALL_PATENTS_URL, "ALL_PATENTS_URL"},
    {URLKeys::FEEDBACK_URL_POST, "FEEDBACK_URL_POST"},
    {URLKeys::FEEDBACK_URL_GET, "FEEDBACK_URL_GET"},
    {URLKeys::NPS_URL_POST, "NPS_URL_POST"},
    {URLKeys::PRIVACY_POLICY_URL, "PRIVACY_POLICY_URL"},
    {URLKeys::WHAT_IS_PLATFORM_URL, "WHAT_IS_PLATFORM_URL"},
    {URLKeys::DOWNLOAD_PLATFORM_URL_widgetlk, "DOWNLOAD_PLATFORM_URL_widgetlk"},
    {URLKeys::WEB_CONFIG_URL, "WEB_CONFIG_URL"},
    {URLKeys::FORUM_URL_socialtab, "FORUM_URL_socialtab"},
    {URLKeys::FORUM_URL_menu, "FORUM_URL_menu"},
    {URLKeys::INSTAGRAM_URL_socialtab, "INSTAGRAM_URL_socialtab"},
    {URLKeys::INSTAGRAM_URL_menu, "INSTAGRAM_URL_menu"},
    {URLKeys::FACEBOOK_URL_socialtab, "FACEBOOK_URL_socialtab"},
    {URLKeys::FACEBOOK_URL_menu, "FACEBOOK_URL_menu"},
    {URLKeys::ODNOKLASSNIKI_URL_socialtab, "ODNOKLASSNIKI_URL_socialtab"},
    {URLKeys::ODNOKLASSNIKI_URL_menu, "ODNOKLASSNIKI_URL_menu"},
    {URLKeys::GOOGLE_PLUS_URL_socialtab, "GOOGLE_PLUS_URL_socialtab"},
    {URLKeys::GOOGLE_PLUS_URL_menu, "GOOGLE_PLUS_URL_menu"},
    {URLKeys::VKONTAKTE_URL_socialtab, "VKONTAKTE_URL_socialtab"},
    {URLKeys::VKONTAKTE_URL_menu, "VKONTAKTE_URL_menu"},
    {URLKeys::YOU_TUBE_URL_socialtab, "YOU_TUBE_URL_socialtab"},
    {URLKeys::YOU_TUBE_URL_menu, "YOU_TUBE_URL_menu"},
    {URLKeys::DOWNLOAD_AI_MODELS_URL, "DOWNLOAD_AI_MODELS_URL"},
    {URLKeys::DOWNLOAD_MEDIA_CONTENT_URL, "DOWNLOAD_MEDIA_CONTENT_URL"},
    {URLKeys::DOWNLOAD_RESOURCES_URL, "DOWNLOAD_RESOURCES_URL"},
    {URLKeys::LIVECHAT_URL_app_share, "LIVECHAT_URL_app_share"},
    {URLKeys::LIVECHAT_URL_app_close, "LIVECHAT_URL_app_close"},
    {URLKeys::VIDEO_LESSONS_URL_menu, "VIDEO_LESSONS_URL_menu"},
    {URLKeys::COLLECT_EMAIL_URL, "COLLECT_EMAIL_URL"},
    {URLKeys::SPARKLE_APPCAST_URL, "SPARKLE_APPCAST_URL"},
    {URLKeys::CHECK_FOR_UPDATES_URL, "CHECK_FOR_UPDATES_URL"},
    {URLKeys::CHANGELOG_URL, "CHANGELOG_URL"},
    {URLKeys::FAQ_URL_menu, "FAQ_URL_menu"},
    {URLKeys::FAQ_URL_menuabout, "FAQ_URL_menuabout"},
    {URLKeys::FAQ_URL, "FAQ_URL"},
    {URLKeys::ERASING_OBJECTS_MORE_URL_tooltip, "ERASING_OBJECTS_MORE_URL_tooltip"},
    {URLKeys::BACKGROUND_REMOVAL_MORE_URL_tooltip, "BACKGROUND_REMOVAL_MORE_URL_tooltip"},
    {URLKeys::REMOVE_OBJECTS_URL_menu, "REMOVE_OBJECTS_URL_menu"},
    {URLKeys::REMOVE_BG_URL_menu, "REMOVE_BG_URL_menu"},
    {URLKeys::REPLACE_BG_URL_menu, "REPLACE_BG_URL_menu"},
    {URLKeys::RESTORE_OLD_PHOTO_URL_menu, "RESTORE_OLD_PHOTO_URL_menu"},
};

// The running application's named mutex.
inline const std::string APP_MUTEX_NAME = "{7D3598FD-C06F-4B00-8130-67BEA8671931}";
// The installer's named mutex.
inline const std::string INSTALLER_MUTEX_NAME = "{D77D6BBA-867A-4AF4-B888-3B0BA21A6B81}";
// Product settings: the partner name of this installation, and the suffix of its one-shot
// override ("PartnerName.OVERRIDE").
inline const std::string PARTNER_NAME_KEY = "PartnerName";
// Kept apart from PARTNER_NAME_KEY. The override's key is the two strings joined with no separator
// added.
inline const std::string OVERRIDE_SUFFIX = ".OVERRIDE";
// Product settings: the time of the first start, seconds since 1970-01-01 UTC.
inline const std::string DATE_OF_FIRST_START_KEY = "DateOfFirstStart";

// The build information the start banner logs, one line each; the commit is the revision the
// build was configured from.
inline const std::list<std::string> BUILD_INFO_LINES = {
    "FFmpeg version: ffmpeg/4.0.1-27@core/stable",
    std::string("Build commit: ") + Core::BUILD_REVISION,
};

} // namespace App
