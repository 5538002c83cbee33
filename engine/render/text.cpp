/*
 * Lays UTF-8 text out as lines of single-font runs and draws them in white on one surface that
 * becomes a texture. `render` looks in the cache first and then calls `layOut`, which opens fonts
 * on demand through `font` and `init`; `measure` takes the same route but stops before drawing.
 * Fonts, cache and tick share one static `State` without a lock, so calls must not overlap between
 * threads. `collect` advances the tick that dates the cached images.
 */
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine::Text {

namespace {

constexpr int kMaxPx = 512;

// One font file with a handle for each pixel size opened so far. `failed` stands for the whole
// file, not one size: after a failed open, `font` returns null at once without logging again,
// until `closeFonts` resets it.
struct Face {
    const char* path;
    std::map<int, TTF_Font*> sizes;
    bool failed = false;
};

struct State {
    bool initTried = false, initOk = false;
    Face primary{kPrimaryFont, {}};
    Face cjk{kCjkFont, {}};
    struct Entry {
        std::shared_ptr<Texture> texture;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> cache;
    uint64_t tick = 0;
    ~State() {
        if (TTF_WasInit()) closeFonts();  // fonts die with the library if someone quit it first
    }
    void closeFonts() {
        cache.clear();
        for (Face* f : {&primary, &cjk}) {
            for (auto& [px, font] : f->sizes) TTF_CloseFont(font);
            f->sizes.clear();
            f->failed = false;
        }
    }
};

State& state() {
    static State s;
    return s;
}

bool init() {
    State& s = state();
    if (!s.initTried) {
        // Set before the attempt, so a failed start is logged once and not tried again until
        // `shutdown` clears the flag.
        s.initTried = true;
        s.initOk = TTF_WasInit() || TTF_Init() == 0;
        if (!s.initOk) Log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
    }
    return s.initOk;
}

TTF_Font* font(Face& f, int px) {
    if (f.failed || !init()) return nullptr;
    if (auto it = f.sizes.find(px); it != f.sizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.path, px, 0);
    if (!font) {
        f.failed = true;
        Log::error(std::string("text: cannot open font ") + f.path + ": " + TTF_GetError());
        return nullptr;
    }
    f.sizes[px] = font;
    return font;
}

// Next code point of `s` from `at` (advanced); malformed sequences give U+FFFD and skip one byte.
char32_t decode(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    // The high bits of the first byte give the length: 0xE4 is 1110 0100, so three bytes. A stray
    // continuation byte, or 0xF8 and up, gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || at + len > s.size()) {
        ++at;
        return 0xfffd;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int i = 1; i < len; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            ++at;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3f);
    }
    // The least value that needs each length, used to refuse overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++at;
        return 0xfffd;
    }
    at += len;
    return cp;
}

// Runs are rebuilt from decoded code points, so SDL_ttf gets well-formed UTF-8 even where the
// input was not. U+4E2D goes out as E4 B8 AD.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

struct Run {
    TTF_Font* font;
    std::string text;
    int width = 0;
};

// An empty line is an empty vector: it adds no width but still takes one lineHeight. `width` is
// that of the widest line.
struct Layout {
    std::vector<std::vector<Run>> lines;
    int width = 0, lineHeight = 0, ascent = 0;
};

// Splits text into lines and runs of one font each: the primary font where it has the glyph,
// else the CJK font when it has it, else the primary font's replacement glyph.
bool layOut(std::string_view utf8, int px, Layout& out) {
    State& s = state();
    TTF_Font* primary = font(s.primary, px);
    if (!primary) return false;
    TTF_Font* cjk = nullptr;
    out.lines.assign(1, {});
    bool usedCjk = false;
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = decode(utf8, at);
        if (cp == '\n') {
            // A trailing newline leaves an empty last line, so "a" followed by one is two lines
            // high.
            out.lines.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        TTF_Font* f = primary;
        if (!TTF_GlyphIsProvided32(primary, cp)) {
            // Opened at the first glyph the primary font lacks, so text it covers does not need
            // the second file.
            if (!cjk) cjk = font(s.cjk, px);
            if (cjk && TTF_GlyphIsProvided32(cjk, cp)) {
                f = cjk;
                usedCjk = true;
            }
        }
        auto& line = out.lines.back();
        if (line.empty() || line.back().font != f) line.push_back({f, {}});
        encode(cp, line.back().text);
    }
    out.ascent = TTF_FontAscent(primary);
    int descent = TTF_FontDescent(primary);
    if (usedCjk) {
        out.ascent = std::max(out.ascent, TTF_FontAscent(cjk));
        // SDL_ttf gives the descent as a negative number, hence min. Ascents 15 and 17 with
        // descents -4 and -3 give ascent 17, descent -4 and a line height of 21.
        descent = std::min(descent, TTF_FontDescent(cjk));
    }
    out.lineHeight = std::max(1, out.ascent - descent);
    out.width = 0;
    for (auto& line : out.lines) {
        int w = 0;
        for (Run& r : line) {
            int rw = 0, rh = 0;
            TTF_SizeUTF8(r.font, r.text.c_str(), &rw, &rh);
            r.width = rw;
            w += rw;
        }
        out.width = std::max(out.width, w);
    }
    return true;
}

}  // namespace

bool available() { return font(state().primary, 16) != nullptr; }

Vec2 measure(std::string_view utf8, int px) {
    if (utf8.empty()) return {};
    Layout l;
    if (!layOut(utf8, std::clamp(px, 1, kMaxPx), l)) return {};
    return {static_cast<float>(l.width), static_cast<float>(l.lineHeight * static_cast<int>(l.lines.size()))};
}

std::shared_ptr<Texture> render(std::string_view utf8, int px) {
    if (utf8.empty()) return nullptr;
    px = std::clamp(px, 1, kMaxPx);
    State& s = state();
    std::string key = std::to_string(px);
    // Without a separator, size 1 with text "2a" and size 12 with text "a" would share a key.
    key += '\x1f';
    key.append(utf8);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        it->second.lastUse = s.tick;
        return it->second.texture;
    }
    Layout l;
    if (!layOut(utf8, px, l)) return nullptr;
    const int h = l.lineHeight * static_cast<int>(l.lines.size());
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, l.width), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, 0);
    for (size_t li = 0; li < l.lines.size(); ++li) {
        int x = 0;
        for (const Run& r : l.lines[li]) {
            if (SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                // Taking the run's own ascent off the line's puts both fonts on one baseline: with
                // 17 for the line and 15 for the run, the run starts 2 pixels lower.
                SDL_Rect at{x, static_cast<int>(li) * l.lineHeight + l.ascent - TTF_FontAscent(r.font), 0, 0};
                SDL_BlitSurface(glyphs, nullptr, canvas, &at);
                SDL_FreeSurface(glyphs);
            }
            x += r.width;
        }
    }
    // Blending onto a clear canvas darkens the edges; the image is white by definition.
    auto* p = static_cast<Uint8*>(canvas->pixels);
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) {
            Uint8* px4 = p + y * canvas->pitch + x * 4;
            px4[0] = px4[1] = px4[2] = 255;
        }
    // At one pixel per unit the world size equals the pixel size. `fromSurface` takes the canvas
    // over, so it is not freed here.
    std::shared_ptr<Texture> t = Texture::fromSurface(canvas, 1);
    if (t) s.cache[key] = {t, s.tick};
    return t;
}

// With 120 frames, an image last used at tick 10 goes when the tick reaches 131. Callers still
// holding its pointer keep the texture alive.
void collect(int frames) {
    State& s = state();
    ++s.tick;
    std::erase_if(s.cache,
                  [&](const auto& kv) { return kv.second.lastUse + static_cast<uint64_t>(frames) < s.tick; });
}

void shutdown() {
    State& s = state();
    // Before TTF_Quit, because fonts cannot be closed once the library is gone.
    s.closeFonts();
    if (s.initOk) TTF_Quit();
    s.initTried = s.initOk = false;
}

}  // namespace engine::Text
