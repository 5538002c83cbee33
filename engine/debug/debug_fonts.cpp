/*
 * Builds the ImGui font atlas for the debug overlay from the default and common Chinese ranges
 * plus any text passed to require. New characters there only mark the atlas as due; the next build
 * call makes it, and font and hasGlyphs then read the result. Without the ImGui backends, the same
 * functions report that there is no font.
 */
#include "engine/debug/debug_fonts.h"

#include <set>
#include <string>

#ifdef DD_HAVE_IMGUI_BACKENDS
#include <imgui.h>
#endif

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace engine::DebugFonts {

namespace {
std::string g_required;
bool g_due = true;
std::set<unsigned> g_known;  // code points already part of the requirement

// UTF-8 decoding for the glyph checks (invalid bytes read as U+FFFD).
std::vector<unsigned> codePoints(std::string_view s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = 0xFFFD;
        // The lead byte's top bits give the sequence length, for example 3 for 0xE4; 0 marks a
        // byte that cannot start a character.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            out.push_back(0xFFFD);
            continue;
        }
        // Strips the length bits, then each following byte adds six bits: E4 B8 AD goes 0x4,
        // 0x138, 0x4E2D.
        cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? n : 1;
    }
    return out;
}

#ifdef DD_HAVE_IMGUI_BACKENDS
ImVector<ImWchar> g_ranges;  // must outlive the fonts built from it
ImFont* g_font = nullptr;
ImGuiContext* g_fontContext = nullptr;  // the context g_font belongs to
#endif
}  // namespace

// ASCII is left out because the default ranges hold it, and code points above 0xFFFF are ignored,
// as hasGlyphs refuses them too.
void require(std::string_view utf8) {
    for (unsigned cp : codePoints(utf8))
        if (cp >= 0x80 && cp <= 0xFFFF && g_known.insert(cp).second) {
            // The first new character adds the whole text, which also covers the rest of it.
            g_required.append(utf8);
            g_due = true;
            return;
        }
}

void reset() {
    g_required.clear();
    g_known.clear();
    g_due = true;
}

#ifdef DD_HAVE_IMGUI_BACKENDS

// True means the atlas was rebuilt by this call; false means there is no context or the current
// atlas still serves. A change of context forces a rebuild.
bool build() {
    if (!ImGui::GetCurrentContext()) return false;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!g_due && g_font && g_fontContext == ImGui::GetCurrentContext() && atlas->IsBuilt()) return false;
    // Clear destroys the fonts, so the old g_font pointer must go with them.
    atlas->Clear();
    g_font = nullptr;
    ImFontGlyphRangesBuilder b;
    b.AddRanges(atlas->GetGlyphRangesDefault());
    b.AddRanges(atlas->GetGlyphRangesChineseSimplifiedCommon());
    b.AddText(g_required.c_str());
    // BuildRanges appends to the vector. Emptying it is possible only now that no font in the
    // cleared atlas refers to it.
    g_ranges.clear();
    b.BuildRanges(&g_ranges);
    ImFontConfig cfg;
    cfg.OversampleH = 1;  // a large CJK atlas: no horizontal oversampling
    g_font = atlas->AddFontFromFileTTF(Text::kPrimaryFont, kBaseSize, &cfg, g_ranges.Data);
    if (!g_font) {
        Log::warning("debug overlay: no primary font, using the built-in one");
        g_font = atlas->AddFontDefault();
    }
    // Merge mode adds glyphs to the font loaded just before, so this has to follow the primary or
    // built-in font.
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.OversampleH = 1;
    if (!atlas->AddFontFromFileTTF(Text::kCjkFont, kBaseSize, &merge, g_ranges.Data))
        Log::warning("debug overlay: no CJK font, Chinese captions will not show");
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels makes ImGui rasterise the atlas now; the returned values themselves
    // are not used.
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    g_due = false;
    g_fontContext = ImGui::GetCurrentContext();
    return true;
}

ImFont* font() {
    // A font belongs to the context it was built in, so under another one the answer is null.
    return ImGui::GetCurrentContext() && ImGui::GetCurrentContext() == g_fontContext ? g_font : nullptr;
}

bool hasGlyphs(std::string_view utf8) {
    ImFont* f = font();
    if (!f) return false;
    for (unsigned cp : codePoints(utf8)) {
        if (cp == '\n' || cp == '\r') continue;
        // The no-fallback lookup returns null for a missing glyph, where the ordinary one would
        // give a substitute. Invalid bytes are looked up as U+FFFD.
        if (cp > 0xFFFF || !f->FindGlyphNoFallback(static_cast<ImWchar>(cp))) return false;
    }
    return true;
}

#else

bool build() { return false; }
ImFont* font() { return nullptr; }
bool hasGlyphs(std::string_view) { return false; }

#endif

}  // namespace engine::DebugFonts
