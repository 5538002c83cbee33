// Fuzz target for animation files (keyframe clips and animator controllers share the folder and
// the format's outer shape): any text must either be refused with a message or give a clip whose
// curves evaluate over its length, or a controller, without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/data/bounded_json.h"

namespace {

// Runs a reader as the animation caches do: bad data throws and is reported, never kept.
template <class Read>
auto readOrNull(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const engine::FieldError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json doc;
    std::string error;
    if (!engine::parseBoundedJson(text, doc, error)) return 0;
    if (auto clip = readOrNull([&] { return engine::AnimationClip::parse(doc, "fuzz/clip"); })) {
        for (double play : {0.0, 0.5 * clip->length, static_cast<double>(clip->length), 2.5 * clip->length}) {
            const auto t = static_cast<float>(clip->clipTime(play));
            for (const engine::ClipCurve& curve : clip->curves)
                for (const engine::AnimationCurve& channel : curve.channels) channel.evaluate(t);
        }
    }
    readOrNull([&] { return engine::AnimatorController::parse(doc, "fuzz/controller"); });
    return 0;
}
