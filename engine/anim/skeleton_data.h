// Skeleton data: a 2D skeleton of bones in a hierarchy with a setup pose, slots that draw pieces
// of sprite art on the bones in a fixed order, and animations of keyframe timelines over bones
// and slots, with events at times. The file format is in docs/SKELETONS.md; loading checks every
// name and number and fails the whole file with a message naming what is wrong.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/anim_assets.h"
#include "engine/tween/ease.h"

namespace engine {

struct SkeletonEventDef {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// How a key moves on to the next one.
struct KeyCurve {
    enum class Kind : uint8_t { Linear, Stepped, Eased };
    Kind kind = Kind::Linear;
    Ease ease = Ease::Linear;
    // Progress in [0, 1] of the way to the next key at fraction u of the gap.
    float at(float u) const;
};

// Keys of N numbers, sorted by time. Before the first key its value holds, after the last the last.
template <size_t N>
struct KeyTimeline {
    struct Key {
        float time;
        std::array<float, N> value;
        KeyCurve curve;
    };
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    std::array<float, N> sample(float t) const;
};

// Keys of the piece a slot shows (-1: none); a shown piece holds until the next key.
struct PieceTimeline {
    struct Key {
        float time;
        int piece;
    };
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    int sample(float t) const;
};

struct SkeletonBone {
    std::string name;
    int parent = -1;  // always an earlier bone
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

// A picture drawn on a slot: a whole sprite, or a rectangle cut from one, placed on the bone.
struct SkeletonPiece {
    std::string name;
    std::string sprite;          // asset path ("sprites/dinos/raptor_blue_head.svg")
    std::optional<Rect> region;  // SVG px of the sprite: x and y from its top left, w, h
    Vec2 position;               // of the piece's centre on its bone
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    int piece = -1;  // shown in the setup pose (-1: none)
    Color color = Color::white();
};

// Which timelines an animation has per bone and per slot (bit masks), for mixing.
enum : uint8_t { kRotateKeys = 1, kTranslateKeys = 2, kScaleKeys = 4 };
enum : uint8_t { kColorKeys = 1, kAlphaKeys = 2, kPieceKeys = 4 };

struct BoneTimelines {
    int bone = 0;
    KeyTimeline<1> rotate;     // degrees added to the setup rotation
    KeyTimeline<2> translate;  // added to the setup position
    KeyTimeline<2> scale;      // times the setup scale
};

struct SlotTimelines {
    int slot = 0;
    KeyTimeline<4> color;  // replaces the setup colour
    KeyTimeline<1> alpha;  // replaces the alpha (after the colour)
    PieceTimeline piece;
};

struct SkeletonAnimationDef {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventDef> events;  // sorted by time
    std::vector<float> eventTimes;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<uint8_t> boneKeys, slotKeys;  // per bone / slot of the skeleton: what is keyed
};

struct SkeletonData {
    std::string name;
    std::vector<SkeletonBone> bones;  // bone 0 is the root
    std::vector<SkeletonSlot> slots;  // in drawing order, back to front
    std::vector<SkeletonPiece> pieces;
    std::map<std::string, SkeletonAnimationDef, std::less<>> animations;
    float defaultMix = 0;  // seconds of cross-fade when a track switches animations
    std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) -> seconds

    const SkeletonAnimationDef* findAnimation(std::string_view n) const;
    float mixDuration(const std::string& from, const std::string& to) const;
    int findBone(std::string_view n) const;
    int findSlot(std::string_view n) const;
    int findPiece(std::string_view n) const;
    // Throws FieldError naming the bad bone, slot, piece, animation or key.
    static std::shared_ptr<const SkeletonData> parse(const Json& j, const std::string& name);
};

namespace Skeletons {
// The data of assets/skeletons/<name>.json (cached), or null with a logged error.
std::shared_ptr<const SkeletonData> get(const std::string& name);
}  // namespace Skeletons

}  // namespace engine
