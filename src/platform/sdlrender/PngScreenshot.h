#pragma once

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/world/Texture.h"

namespace engine::sdlrender {

// Writes a texture (a captured screen) to a PNG file, upright, through
// the game's own PNG writer. False and a log line when the file cannot be written.
bool SavePng(const Texture& picture, const std::filesystem::path& file, Log& log);

}  // namespace engine::sdlrender
