// The attribute block: its layout, the rule for a block never configured, and finding,
// reading and rewriting it inside an executable file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kBlockSize = 53;
inline constexpr int kMarkerLength = 8;

// Leaves FileStatus: 0 the file opens for reading, 1 the name is empty or blank, 2 it does not
// open (missing, bad path or drive, no permission, or not a regular file). Changes nothing.
void CheckFile(std::string_view name);

// Offset of the first occurrence of marker in the file, or 0 if there is none (an occurrence
// at offset 0 counts as none). Runs CheckFile first and, when its status is not 0, returns
// without touching position.
void FindInFile(std::string_view name, std::string_view marker, std::int32_t& position);

// Up to count bytes from offset position (fewer where the file ends sooner); empty when the
// file does not check out or position is not above 0.
std::string ReadAtPosition(std::string_view name, std::int32_t position, int count);

// Writes data over the file from offset position; every other byte stays as it was. Nothing
// happens when the file does not check out, position is not above 0 or lies past the end.
// A file in use (a running program) is replaced by a patched copy with its mode and owner.
void WriteAtPosition(std::string_view name, std::int32_t position, std::string_view data);

// Makes block the working block. A block cut short (read near the end of a file, or a damaged
// default) lacks fields; those keep the values in use, so that no colour turns into black on
// black and the shadow stays as it was.
void TakeWorkingBlock(std::string_view block);

// Byte position (from 1) of the working block; a block too short for it stays as it is.
void SetWorkingBlockByte(int position, int value);

// shadowPosition, shadowWidth and shadowColour from bytes 51 to 53 of the working block;
// a byte that a short block lacks leaves its value as it was.
void ApplyShadowBytes();

// Byte 9 still "@": the block has never been configured.
bool BlockUnconfigured(std::string_view block);
