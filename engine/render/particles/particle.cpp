/*
 * Reads and writes the JSON forms of particle ranges and bursts, throwing FieldError on a wrong
 * shape. Values are assigned to the target last, so a failed read leaves it as it was.
 */
#include "engine/render/particles/particle.h"

namespace engine {

void FieldCodec<ParticleRange>::read(ParticleRange& v, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
        float f = 0;
        FieldCodec<float>::read(f, j, ctx);
        v = ParticleRange(f);
        return;
    }
    float lo = 0, hi = 0;
    if (j.is_array() && j.size() == 2) {
        FieldCodec<float>::read(lo, j[0], ctx);
        FieldCodec<float>::read(hi, j[1], ctx);
    } else if (j.is_object() && j.contains("min") && j.contains("max") && j.size() == 2) {
        FieldCodec<float>::read(lo, j["min"], ctx);
        FieldCodec<float>::read(hi, j["max"], ctx);
    } else {
        throw FieldError("expected a number, [min, max] or {\"min\": .., \"max\": ..}");
    }
    // Bounds in the wrong order are swapped: [5, 2] is read as 2 to 5.
    v = ParticleRange(std::min(lo, hi), std::max(lo, hi));
}

Json FieldCodec<ParticleRange>::write(const ParticleRange& v, SaveContext&) {
    // Equal bounds are saved as one number, so [2, 2] comes back as 2.
    if (v.isConstant()) return v.max;
    return Json::array({v.min, v.max});
}

void FieldCodec<ParticleBurst>::read(ParticleBurst& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"time\": seconds, \"count\": n}");
    ParticleBurst b;
    for (auto& [k, val] : j.items()) {
        if (k == "time")
            FieldCodec<float>::read(b.time, val, ctx);
        else if (k == "count")
            FieldCodec<int>::read(b.count, val, ctx);
        else
            throw FieldError("unknown burst entry '" + k + "'");
    }
    // Tested after the loop, as entries come in any order. A missing entry keeps its default of 0.
    if (b.count < 0 || b.time < 0) throw FieldError("a burst needs a time >= 0 and a count >= 0");
    v = b;
}

Json FieldCodec<ParticleBurst>::write(const ParticleBurst& v, SaveContext&) {
    return {{"time", v.time}, {"count", v.count}};
}

}  // namespace engine
