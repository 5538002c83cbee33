/*
 * Turns one ground entry of a scene source into a scene object whose edge collider carries the
 * road line and whose children draw the strips along it. makeGround checks the entry, builds the
 * collider and then calls stripPiece for each pair of neighbouring points and each strip.
 * stripPiece works in the frame of its piece, along it and across it, and turns the result into
 * position, rotation and scale. Bad input ends in a SourceError that starts with the place it was
 * found, so no partial object is returned.
 */
#include "tools/scenemaker/ground_strip.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace scenemaker {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw SourceError(where + ": " + what);
}

double number(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_number()) fail(where, std::string("needs a number \"") + key + "\"");
    return j[key].get<double>();
}

struct Point {
    double x, y;
};

Point point(const Json& p, const std::string& where) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        fail(where, "\"ground\" points are [x, y] pairs");
    return {p[0].get<double>(), p[1].get<double>()};
}

// Whole tiles that cover `length` (a hair over a whole number does not start another).
int tilesOver(double length, double tile) {
    // With tiles 2 wide, a length of 10.1 gives 6 tiles and 10.000001 still gives 5. At least one
    // tile is returned, so the scale in stripPiece never divides by zero.
    return std::max(1, static_cast<int>(std::ceil(length / tile - 1e-6)));
}

// One strip over the straight piece a-b: a tiled sprite in the piece's own frame.
Json stripPiece(const Json& strip, Point a, Point b, const std::string& where, const SpriteSize& spriteSize) {
    const double top = number(strip, "top", where), bottom = number(strip, "bottom", where);
    const double overlap = strip.value("overlap", 0.0);
    if (top <= bottom) fail(where, "\"top\" must be above \"bottom\"");
    if (!strip.contains("sprite") || !strip["sprite"].is_string()) fail(where, "needs a \"sprite\"");
    const std::string sprite = strip["sprite"].get<std::string>();
    const auto tile = spriteSize(sprite);
    if (!tile || tile->width <= 0 || tile->height <= 0)
        fail(where, "cannot tell the size of '" + sprite + "'");

    // The length is not zero here, because makeGround rejects a repeated point before it calls
    // this.
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;  // along the piece; the normal is (-uy, ux)
    // Top 0.5 and bottom -1.5 give a strip 2 high with its middle 0.5 below the line.
    const double across = (top + bottom) / 2, height = top - bottom;
    const int columns = tilesOver(length, tile->width), rows = tilesOver(height, tile->height);

    Json renderer = {{"type", "SpriteRenderer"}};
    // The four keys left out are used up here; everything else in the strip goes to the renderer
    // as it is. drawMode and size are set afterwards, so they win over values in the strip.
    for (auto& [k, v] : strip.items())
        if (k != "name" && k != "top" && k != "bottom" && k != "overlap") renderer[k] = v;
    renderer["drawMode"] = "Tiled";
    renderer["size"] = {columns * tile->width, rows * tile->height};

    Json piece = Json::object();
    piece["name"] = strip.value("name", "Strip");
    // The middle of the piece, moved along the normal by `across`. The normal points to the left
    // of the direction from a to b, so "top" is upward only where the points run from left to
    // right.
    piece["position"] = {a.x + ux * length / 2 - uy * across, a.y + uy * length / 2 + ux * across, 0};
    const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees != 0) piece["rotation"] = degrees;
    // Squeezes the whole tiles to the real size: a piece 10 long with tiles 4 wide gets 3 columns,
    // 12 units, scaled by 10/12. An overlap of 0.2 makes that 10.2/12, so neighbouring pieces can
    // cover the gap at a bend.
    piece["scale"] = {(length + overlap) / (columns * tile->width), height / (rows * tile->height), 1};
    piece["components"] = Json::array({renderer});
    return piece;
}

}  // namespace

Json makeGround(const Json& entry, const std::string& where, const SpriteSize& spriteSize,
                const StripKinds& kinds) {
    static const char* known[] = {"ground", "name",     "ref",      "tag",    "layer",
                                  "active", "position", "material", "strips", "components"};
    // An unknown key is an error and not skipped, so a misspelt one can't silently lose its
    // setting.
    for (auto& [k, v] : entry.items()) {
        bool ok = false;
        for (const char* kk : known) ok |= k == kk;
        if (!ok) fail(where, "unknown key \"" + k + "\" of a ground");
    }
    const Json& line = entry["ground"];
    if (!line.is_array() || line.size() < 2) fail(where, "\"ground\" needs at least two points");
    std::vector<Point> points;
    for (const Json& p : line) points.push_back(point(p, where));

    Json o = Json::object();
    for (const char* k : {"ref", "name", "tag", "layer", "active", "position"})
        if (entry.contains(k)) o[k] = entry[k];
    // The collider takes the points as written; the loop above has already checked that each is a
    // pair of numbers.
    Json edge = {{"type", "EdgeCollider2D"}, {"points", line}};
    if (entry.contains("material")) edge["material"] = entry["material"];
    Json components = Json::array({edge});
    if (entry.contains("components")) {
        if (!entry["components"].is_array()) fail(where, "\"components\" must be an array");
        for (const Json& c : entry["components"]) components.push_back(c);
    }
    o["components"] = std::move(components);

    const Json strips = entry.value("strips", Json::array());
    if (!strips.is_array()) fail(where, "\"strips\" must be an array");
    Json children = Json::array();
    // Runs even without strips, so repeated points are always caught. Children come piece by
    // piece, and within a piece in strip order: 3 points and 2 strips make 4 children.
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        if (points[s].x == points[s + 1].x && points[s].y == points[s + 1].y)
            fail(where, "ground point " + std::to_string(s + 1) + " repeats the one before");
        for (size_t j = 0; j < strips.size(); ++j) {
            const std::string at = "strips[" + std::to_string(j) + "]";
            children.push_back(
                stripPiece(kinds(strips[j], at), points[s], points[s + 1], where + " " + at, spriteSize));
        }
    }
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

}  // namespace scenemaker
