/*
 * Parses a controller from JSON into lists linked by index, and hands out cached controllers by
 * name. Parameters and states are read first, because transitions and conditions name them and are
 * turned into indices at once. Bad data throws a FieldError with the offending name where there is
 * one. Since the animator uses the indices without checking them, the checks made here are what
 * keep its lookups in range.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/anim_assets.h"

namespace engine {

namespace {

// Returns a reference into the JSON value, so the result is valid only while that value lives and
// is unchanged. The last argument names the owner in the error text, as in: a state needs a "name"
// string.
const std::string& requireString(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        throw FieldError(where + " needs a \"" + key + "\" string");
    return j[key].get_ref<const std::string&>();
}

}  // namespace

// A linear search, also used on the half-built controller during parsing to detect duplicates and
// resolve names.
int AnimatorController::findState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const Json& j, const std::string& name) {
    if (!j.is_object()) throw FieldError("a controller must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) throw FieldError("\"parameters\" must be an array");
        for (const Json& p : j["parameters"]) {
            AnimatorParameter ap;
            ap.name = requireString(p, "name", "a parameter");
            // A type that is missing or not a string counts as bool; only an unknown string is an
            // error.
            std::string type =
                p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "bool";
            if (type == "bool")
                ap.kind = AnimatorParameterKind::Bool;
            else if (type == "trigger")
                ap.kind = AnimatorParameterKind::Trigger;
            else
                throw FieldError("parameter '" + ap.name + "': unknown type '" + type +
                                 "' (bool or trigger)");
            if (p.contains("default")) {
                if (!p["default"].is_boolean())
                    throw FieldError("parameter '" + ap.name + "': \"default\" is true or false");
                ap.defaultValue = p["default"].get<bool>();
            }
            // Checked before the parameter is added, so it compares with earlier ones only. Names
            // must be unique because lookups return the first match and a second one could never
            // be reached.
            if (c->findParameter(ap.name) >= 0)
                throw FieldError("parameter '" + ap.name + "' is declared twice");
            c->parameters.push_back(std::move(ap));
        }
    }
    // At least one state is required, which also makes the initial default index of 0 valid when
    // "defaultState" is absent.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        throw FieldError("a controller needs at least one state in \"states\"");
    for (const Json& s : j["states"]) {
        AnimatorStateDef st;
        st.name = requireString(s, "name", "a state");
        if (c->findState(st.name) >= 0) throw FieldError("state '" + st.name + "' is declared twice");
        if (s.contains("clip")) {
            const std::string& clipName = requireString(s, "clip", "state '" + st.name + "'");
            // Clips load as part of parsing, so one missing clip rejects the whole controller. A
            // state that names no clip is accepted.
            st.clip = AnimationClips::get(clipName);
            if (!st.clip) throw FieldError("state '" + st.name + "': clip '" + clipName + "' did not load");
        }
        if (s.contains("speed")) {
            if (!s["speed"].is_number())
                throw FieldError("state '" + st.name + "': \"speed\" must be a number");
            st.speed = s["speed"].get<float>();
        }
        c->states.push_back(std::move(st));
    }
    if (j.contains("defaultState")) {
        const std::string& d = requireString(j, "defaultState", "the controller");
        c->defaultState = c->findState(d);
        if (c->defaultState < 0) throw FieldError("defaultState '" + d + "' is not a state");
    }
    // Turns a state name into its index. The star means any state, stored as -1, only under
    // "from"; under "to" it is looked up like an ordinary name, so a target index is always a real
    // state.
    auto stateIndex = [&](const Json& t, const char* key) {
        const std::string& n = requireString(t, key, "a transition");
        if (std::string(key) == "from" && n == "*") return -1;
        int i = c->findState(n);
        if (i < 0) throw FieldError(std::string("transition ") + key + " '" + n + "' is not a state");
        return i;
    };
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) throw FieldError("\"transitions\" must be an array");
        for (const Json& t : j["transitions"]) {
            AnimatorTransition tr;
            tr.from = stateIndex(t, "from");
            tr.to = stateIndex(t, "to");
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_number())
                    throw FieldError("a transition's \"exitTime\" must be a number");
                // A separate flag records that an exit time was given, since 0 is itself a usable
                // value.
                tr.hasExitTime = true;
                tr.exitTime = t["exitTime"].get<float>();
            }
            if (t.contains("toSelf")) tr.toSelf = t["toSelf"].get<bool>();
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array())
                    throw FieldError("a transition's \"conditions\" must be an array");
                for (const Json& cj : t["conditions"]) {
                    const std::string& pn = requireString(cj, "param", "a condition");
                    AnimatorCondition cond;
                    cond.parameter = c->findParameter(pn);
                    if (cond.parameter < 0) throw FieldError("condition on unknown parameter '" + pn + "'");
                    if (cj.contains("value")) {
                        if (!cj["value"].is_boolean())
                            throw FieldError("condition '" + pn + "': \"value\" is true or false");
                        cond.value = cj["value"].get<bool>();
                    }
                    // A trigger condition can only wait for the trigger to be set. A false one
                    // would hold whenever the trigger is unset, and taking it would have nothing
                    // to consume.
                    if (c->parameters[cond.parameter].kind == AnimatorParameterKind::Trigger && !cond.value)
                        throw FieldError("condition '" + pn + "': a trigger condition cannot be false");
                    tr.conditions.push_back(cond);
                }
            }
            // With neither, the transition would hold on the first update it was tried and leave
            // its source state at once.
            if (tr.conditions.empty() && !tr.hasExitTime)
                throw FieldError("a transition needs conditions or an \"exitTime\"");
            c->transitions.push_back(std::move(tr));
        }
        // The animator takes the first match, so this order gives any-state transitions priority.
        // Stability keeps file order within each group: Idle to Drive, * to Shake, Drive to Idle,
        // * to Stop becomes * to Shake, * to Stop, Idle to Drive, Drive to Idle.
        std::stable_partition(c->transitions.begin(), c->transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }
    return c;
}

namespace AnimatorControllers {
std::shared_ptr<const AnimatorController> get(const std::string& name) {
    // One cache serves the whole program and is built at the first call. Controllers are handed
    // out as const because several animators can share one; what changes during play is kept in
    // each animator.
    static AnimAssetCache<AnimatorController> cache("animator controller", AnimAssets::animationFile,
                                                    AnimatorController::parse);
    return cache.get(name);
}
}  // namespace AnimatorControllers

}  // namespace engine
