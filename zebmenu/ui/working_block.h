/// @file
/// The attribute block a program draws its menus and windows with: its layout, the rule for a
/// block never configured, and the working copy in use.
#pragma once

#include <string_view>

namespace zeb {

inline constexpr int kBlockSize = 53;    ///< Bytes of an attribute block.
inline constexpr int kMarkerLength = 8;  ///< Bytes of its marker, at its start.
/// The marker every block begins with, by which KALIDORO finds a program's block in its
/// executable: the first place these bytes stand must be the block. Compare with it or build a
/// block from it at compile time (as UnconfiguredBlock does); a program that kept a copy of it
/// as data would lay a second one into its executable.
inline constexpr std::string_view kBlockMarker = "KALIDORO";
static_assert(kBlockMarker.size() == kMarkerLength);

/// Makes block the working block. A block cut short (read near the end of a file, or a damaged
/// default) lacks fields; those keep the values in use, so that no colour turns into black on
/// black and the shadow stays as it was.
void TakeWorkingBlock(std::string_view block);

/// Byte position (from 1) of the working block; a block too short for it stays as it is.
void SetWorkingBlockByte(int position, int value);

/// shadowPosition, shadowWidth and shadowColour from bytes 51 to 53 of the working block;
/// a byte that a short block lacks leaves its value as it was.
void ApplyShadowBytes();

/// Byte 9 still "@": the block has never been configured.
bool BlockUnconfigured(std::string_view block);

/// The block stored in the executable becomes the working block; one never configured gives
/// way to defaultBlock. The shadow follows the block.
void UseStoredBlock(std::string_view stored, std::string_view defaultBlock);

}  // namespace zeb
