#pragma once
// A trial movie: whether a codec really writes a movie at given settings,
// for the list of compressors offered to the user.

#include "platform/video/VideoCodecs.h"
#include "platform/win/WinDef.h"

#include <string>

namespace kyr::video {

// The codec whose description (VideoCodec::description) is `description`;
// false when none of this build has it.
bool FindVideoCodecByDescription(const std::string& description, VideoCodec* codec);

// Writes a movie of a few frames of `width` x `height` pixels and
// `bitCount` bits with `codec` at `framesPerSecond` and `quality` to `path`,
// reads it back and removes it. True when the movie held every frame at the
// expected size; otherwise false with the reason in `error`. Nothing is left
// at `path` either way.
bool TryVideoCodec(DWORD codec, int framesPerSecond, double quality, int width, int height,
                   int bitCount, const std::string& path, std::string* error);

}  // namespace kyr::video
