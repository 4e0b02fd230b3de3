#pragma once

// Symbols are hidden by default; this marks what the download engine exports.
#define DOWNLOAD_ENGINE_EXPORT __attribute__((visibility("default")))
