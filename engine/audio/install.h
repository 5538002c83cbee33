// Adds the audio layer to a runtime: the "clip" asset kind and the audio system (no device yet:
// the runner calls openDevice() in window mode).
#pragma once

namespace engine {

class Runtime;
class AudioSystem;

AudioSystem& installAudio(Runtime& rt);

}  // namespace engine
