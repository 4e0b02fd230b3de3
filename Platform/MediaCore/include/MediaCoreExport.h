#pragma once

// Symbols of the media-core stand-in are hidden by default; this marks its exports.
#define MEDIA_CORE_EXPORT __attribute__((visibility("default")))
