#pragma once

// Symbols are hidden by default; this marks what the image-metadata library exports.
#define IMAGE_METADATA_EXPORT __attribute__((visibility("default")))
