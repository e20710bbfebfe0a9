// The sound output the media player drives, and the one it plays on: the desktop's sound
// server (PulseAudio, or PipeWire's PulseAudio service) through its own client library.
#pragma once

#include <functional>
#include <memory>

#include "wave_clip.h"

// Start plays a clip from its start; OnEnd comes once when its last sample has played, or as
// soon as the clip cannot be played (no server, no output device, a server that went away).
// After Stop, or after the next Start, the clip before gives no notice. Tests put a double
// in its place.
class IClipOutput {
public:
    virtual ~IClipOutput() = default;
    virtual void Start(std::shared_ptr<const TWaveClip> clip) = 0;
    virtual void Stop() = 0;

    std::function<void()> OnEnd;
};

// Every clip opens a connection of its own to the server and closes it at its end: a server
// that restarted, started late, or lost its output device and found it again serves the first
// clip after it is back, and nothing is kept from one clip to the next that could stop a clip
// being tried. The connection is driven by a thread of the output's own that waits on no
// answer of the server, so a server that hangs holds up neither the window nor the output's
// end: the window's thread only hands clips over.
std::unique_ptr<IClipOutput> MakeSoundServerOutput();
