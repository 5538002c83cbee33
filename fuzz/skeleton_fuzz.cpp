// Fuzz target for skeleton files: any text must either be refused with a message or give skeleton
// data whose every animation poses at its start, middle and end without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/skeleton_pose.h"
#include "engine/data/bounded_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json doc;
    std::string error;
    if (!engine::parseBoundedJson(text, doc, error)) return 0;
    std::shared_ptr<const engine::SkeletonData> skeleton;
    try {  // what the skeleton cache catches and reports
        skeleton = engine::SkeletonData::parse(doc, "fuzz");
    } catch (const engine::FieldError&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    engine::SkeletonPose pose;
    for (const auto& [name, anim] : skeleton->animations)
        for (float t : {0.0f, anim.duration / 2, anim.duration})
            engine::poseAnimation(*skeleton, anim, t, pose);
    return 0;
}
