/*
 * Writes a scene document as text with a fixed layout, so that equal scenes give equal bytes.
 * sceneText frames the list, writeObject gives each object and its children lines of their own,
 * and writeValue puts everything inside an object on that one line. Floating-point numbers go
 * through shortNumber.
 */
#include "tools/scenemaker/scene_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scenemaker {

std::string shortNumber(double v) {
    if (!std::isfinite(v)) return "null";  // the loader rejects it with the field's name
    // Catches negative zero as well, which would otherwise be written "-0".
    if (v == 0) return "0";
    char rounded[32];
    // Printing cuts the number to six digits, reading it back gives the nearest double, and
    // to_chars finds the shortest text for that: 5.9800001 becomes "5.98".
    std::snprintf(rounded, sizeof rounded, "%.6g", v);
    const double r = std::strtod(rounded, nullptr);
    char out[32];
    auto [end, ec] = std::to_chars(out, out + sizeof out, r);
    return ec == std::errc() ? std::string(out, end) : std::string(rounded);
}

namespace {

void writeValue(const Json& v, std::string& out) {
    switch (v.type()) {
        case Json::value_t::number_float:
            out += shortNumber(v.get<double>());
            return;
        case Json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                writeValue(v[i], out);
            }
            out += ']';
            return;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto& [k, x] : v.items()) {
                if (!first) out += ", ";
                first = false;
                // dump() adds the quotes and escapes the key.
                out += Json(k).dump();
                out += ": ";
                writeValue(x, out);
            }
            out += '}';
            return;
        }
        // Integers come here too and keep all their digits, so ids are not rounded.
        default:
            out += v.dump();
    }
}

// An object on its own line; its children on lines of their own, one step further in.
void writeObject(const Json& o, int depth, std::string& out) {
    // Two spaces at depth 0, three at depth 1, and so on.
    const std::string indent(static_cast<size_t>(depth) + 2, ' ');
    out += indent + '{';
    bool first = true;
    for (auto& [k, v] : o.items()) {
        // Held back to be written last, wherever the key stands. Children inside an "add" are part
        // of a value and stay on the parent's line.
        if (k == "children") continue;
        if (!first) out += ", ";
        first = false;
        out += Json(k).dump() + ": ";
        writeValue(v, out);
    }
    if (o.contains("children") && !o["children"].empty()) {
        // An object with nothing but children has no field before them, so it needs no comma.
        out += std::string(first ? "" : ", ") + "\"children\": [\n";
        const Json& children = o["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            writeObject(children[i], depth + 1, out);
            out += i + 1 < children.size() ? ",\n" : "\n";
        }
        out += indent + "]";
    }
    out += '}';
}

}  // namespace

std::string sceneText(const Json& scene) {
    std::string out = "{\n \"objects\": [\n";
    // Only this list is written, and a document without it throws.
    const Json& objects = scene.at("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        writeObject(objects[i], 0, out);
        out += i + 1 < objects.size() ? ",\n" : "\n";
    }
    out += " ]\n}\n";
    return out;
}

}  // namespace scenemaker
