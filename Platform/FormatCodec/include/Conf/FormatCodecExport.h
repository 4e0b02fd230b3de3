#pragma once

// Symbols are hidden by default; this marks what the codec-description library exports.
#define FORMAT_CODEC_EXPORT __attribute__((visibility("default")))
