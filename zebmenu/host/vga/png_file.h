/// @file
/// Pictures as PNG files: screen pictures to keep, and pictures to compare them with.
#pragma once

#include <optional>
#include <string>

#include "zebmenu/host/vga/text_picture.h"

namespace zeb::host::vga {

/// Writes an 8-bit RGB PNG without interlacing. The file is written beside path and renamed
/// into place, so that path holds the old file or the whole new one, never a half-written one.
/// On failure: false, nothing left behind, and error is a one-line German message naming the
/// file.
bool WritePng(const std::string& path, const Picture& picture, std::string& error);

/// Reads an 8-bit RGB or RGBA PNG (RGBA as drawn on black) into RGB. Other kinds (grey, a
/// palette, 16 bits a sample) are refused: nullopt, and error says why, naming the file.
std::optional<Picture> ReadPng(const std::string& path, std::string& error);

}  // namespace zeb::host::vga
