/*
 * Turns y-up panel rectangles into Dear ImGui items inside one borderless window that covers the
 * display. beginFrame() opens that window and pushes the base area; controls then place themselves
 * against the top of the g_areas stack, which beginScrollView() and endScrollView() push and pop.
 * State is global to the namespace, so one frame runs at a time, and endFrame() must follow
 * beginFrame() within the same ImGui frame. Without the ImGui backends the controls do nothing,
 * but wrappedHeight() still gives an estimate.
 */
#include "engine/debug/dev_gui.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#ifdef DD_HAVE_IMGUI_BACKENDS
#include <imgui.h>
#endif

#include "engine/debug/color_tags.h"
#include "engine/debug/debug_fonts.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine::DevGui {

#ifdef DD_HAVE_IMGUI_BACKENDS

namespace {

// One coordinate space for controls. The bottom entry of g_areas is the host window, with a null
// scroll; the entries above it are open scroll views.
struct Area {
    float height;  // y-up rectangles are flipped against this height
    Vec2* scroll;  // scroll views: written back at the end
};

bool g_inFrame = false;
SDL_Renderer* g_renderer = nullptr;
std::vector<Area> g_areas;
// Restarts at 0 in each frame, so a control keeps its ImGui identity only while the same calls
// come before it.
int g_nextId = 0;

ImU32 toU32(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// Places the next item at a y-up rectangle of the current area.
ImVec2 place(Rect r) {
    const float h = g_areas.empty() ? 0 : g_areas.back().height;
    // ImGui measures down from the top: in an area 600 high, y = 10 and h = 40 give 600 - 50 =
    // 550.
    ImGui::SetCursorPos({r.x, h - (r.y + r.h)});
    // ImGui reads a zero or negative size as automatic sizing, so each side is at least one pixel.
    return {std::max(r.w, 1.0f), std::max(r.h, 1.0f)};
}

void setSize(const DevStyle& s) {
    // The font is built at 18 pixels, so a style of 27 scales by 1.5. The scale stays on the
    // window, which is why each text control sets it anew.
    ImGui::SetWindowFontScale(std::max(s.fontSize, 1.0f) / DebugFonts::kBaseSize);
}

// Pushes three colours and one style variable, and pops the same number when the scope ends.
// Anything a control pushes after it must be popped before the function returns.
struct TransparentButtons {
    bool on;
    explicit TransparentButtons(bool o) : on(o) {
        if (!on) return;
        ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(255, 255, 255, 24));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(255, 255, 255, 48));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    }
    ~TransparentButtons() {
        if (!on) return;
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(3);
    }
};

}  // namespace

bool inFrame() { return g_inFrame; }

// Must run after ImGui::NewFrame. The position and size calls apply to the next Begin, and zero
// padding puts the window's content at the display corner.
void beginFrame(void* sdlRenderer, Vec2 displaySize) {
    g_renderer = static_cast<SDL_Renderer*>(sdlRenderer);
    g_areas.clear();
    g_nextId = 0;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({displaySize.x, displaySize.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##devgui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse);
    g_areas.push_back({displaySize.y, nullptr});
    g_inFrame = true;
}

void endFrame() {
    if (!g_inFrame) return;
    while (g_areas.size() > 1) endScrollView();  // a panel that forgot to close its scroll view
    ImGui::End();
    ImGui::PopStyleVar(2);
    // The flag falls only after the open scroll views are closed, because endScrollView() ignores
    // calls outside a frame.
    g_areas.clear();
    g_inFrame = false;
    g_renderer = nullptr;
}

bool button(Rect r, std::string_view caption, const DevStyle& style, bool repeat) {
    if (!g_inFrame) return false;
    // The pushed number keeps two buttons with the same caption apart.
    ImGui::PushID(g_nextId++);
    setSize(style);
    const ImVec2 size = place(r);
    TransparentButtons t(style.transparent);
    ImGui::PushStyleColor(ImGuiCol_Text, toU32(style.color));
    const std::string text = stripColorTags(caption);
    const bool clicked = ImGui::Button(text.c_str(), size);
    // Refers to the last item submitted, so it must be read before any other item is added.
    const bool held = ImGui::IsItemActive();
    ImGui::PopStyleColor();
    ImGui::PopID();
    return repeat ? held : clicked;
}

bool imageButton(Rect r, Texture* image, const DevStyle& style, bool repeat) {
    if (!g_inFrame) return false;
    ImGui::PushID(g_nextId++);
    const ImVec2 size = place(r);
    TransparentButtons t(style.transparent);
    bool clicked = false;
    if (image) {
        // The ID has to match what runFrame() draws with: a device texture when there is a
        // renderer, else the engine texture's pointer.
        ImTextureID id = g_renderer ? static_cast<ImTextureID>(image->deviceTexture(g_renderer))
                                    : static_cast<ImTextureID>(image);
        // ImageButton adds the frame padding around the image; zero keeps it to the given
        // rectangle.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
        clicked = ImGui::ImageButton(id, size);
        ImGui::PopStyleVar();
    } else {
        // Without an image the rectangle can still be clicked; ImGui does not show text after
        // "##".
        clicked = ImGui::Button("##image", size);
    }
    const bool held = ImGui::IsItemActive();
    ImGui::PopID();
    return repeat ? held : clicked;
}

void label(Rect r, std::string_view text, const DevStyle& style) {
    if (!g_inFrame) return;
    setSize(style);
    const ImVec2 size = place(r);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // Clip rectangles are in screen coordinates, while the wrap position below is local to the
    // window. The last argument intersects with the current clip, so a label stays inside its
    // scroll view.
    ImGui::PushClipRect(origin, {origin.x + size.x, origin.y + size.y}, true);
    if (style.wordWrap) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + size.x);
    bool first = true;
    for (const ColorRun& run : parseColorTags(text)) {
        // Zero spacing makes the coloured runs read as one line.
        if (!first) ImGui::SameLine(0, 0);
        first = false;
        ImGui::PushStyleColor(ImGuiCol_Text, toU32(run.color.value_or(style.color)));
        ImGui::TextUnformatted(run.text.data(), run.text.data() + run.text.size());
        ImGui::PopStyleColor();
    }
    if (style.wordWrap) ImGui::PopTextWrapPos();
    ImGui::PopClipRect();
}

void box(Rect r, std::string_view text, const DevStyle& style) {
    if (!g_inFrame) return;
    setSize(style);
    const ImVec2 size = place(r);
    const ImVec2 a = ImGui::GetCursorScreenPos(), b{a.x + size.x, a.y + size.y};
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(a, b, IM_COL32(20, 20, 20, 200), 3);
    dl->AddRect(a, b, IM_COL32(200, 200, 200, 160), 3);
    if (!text.empty()) {
        const std::string s = stripColorTags(text);
        const ImVec2 ts = ImGui::CalcTextSize(s.c_str());
        // Centres the text: 80 pixels of text in a box 200 wide start 60 in. Longer text gets a
        // negative offset and sticks out equally on both sides.
        dl->AddText({a.x + (size.x - ts.x) * 0.5f, a.y + (size.y - ts.y) * 0.5f}, toU32(style.color),
                    s.c_str());
    }
    // Draw list calls take no layout space, so a dummy item stands for the box.
    ImGui::Dummy(size);
}

void beginScrollView(Rect r, Vec2& scroll, Vec2 contentSize) {
    if (!g_inFrame) return;
    const ImVec2 size = place(r);
    ImGui::SetNextWindowContentSize({contentSize.x, contentSize.y});
    const std::string id = "##scroll" + std::to_string(g_nextId++);
    ImGui::BeginChild(id.c_str(), size, false,
                      ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBackground);
    // The caller's position wins only when the caller changed it: wheel and drag scrolling stay.
    ImGuiStorage* st = ImGui::GetStateStorage();
    // If the last stored value is 40 and the caller passes 40, ImGui's own scrolling stands; if
    // the caller passes 0, the view jumps to 0. The default of -1 makes a first, non-negative
    // position apply.
    if (scroll.x != st->GetFloat(ImGui::GetID("##sx"), -1)) ImGui::SetScrollX(scroll.x);
    if (scroll.y != st->GetFloat(ImGui::GetID("##sy"), -1)) ImGui::SetScrollY(scroll.y);
    // Keeps a pointer to the caller's variable, which must live until endScrollView(). Rectangles
    // now flip against the content height, not the visible height.
    g_areas.push_back({contentSize.y, &scroll});
}

void endScrollView() {
    // The base area is never popped here, so an extra call is harmless.
    if (!g_inFrame || g_areas.size() < 2) return;
    Area a = g_areas.back();
    g_areas.pop_back();
    if (a.scroll) {
        *a.scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
        // Scroll and storage belong to the child window, so both are handled before EndChild.
        ImGuiStorage* st = ImGui::GetStateStorage();
        st->SetFloat(ImGui::GetID("##sx"), a.scroll->x);
        st->SetFloat(ImGui::GetID("##sy"), a.scroll->y);
    }
    ImGui::EndChild();
}

// Takes the font directly, not the current window, so it needs no open frame. The width is at
// least 1 because ImGui reads a wrap width of 0 as no wrapping.
float wrappedHeight(std::string_view text, float width, const DevStyle& style) {
    const std::string s = stripColorTags(text);
    if (ImFont* f = DebugFonts::font())
        return f->CalcTextSizeA(style.fontSize, FLT_MAX, std::max(width, 1.0f), s.c_str()).y;
    // No font yet: one line per '\n', no wrapping.
    return style.fontSize * static_cast<float>(1 + std::count(s.begin(), s.end(), '\n'));
}

#else

bool inFrame() { return false; }
void beginFrame(void*, Vec2) {}
void endFrame() {}
bool button(Rect, std::string_view, const DevStyle&, bool) { return false; }
bool imageButton(Rect, Texture*, const DevStyle&, bool) { return false; }
void label(Rect, std::string_view, const DevStyle&) {}
void box(Rect, std::string_view, const DevStyle&) {}
void beginScrollView(Rect, Vec2&, Vec2) {}
void endScrollView() {}
// Ignores the width and counts lines: "a\nb" at size 18 gives 36.
float wrappedHeight(std::string_view text, float, const DevStyle& style) {
    return style.fontSize * static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
}

#endif

}  // namespace engine::DevGui
