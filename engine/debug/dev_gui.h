// Immediate-mode controls for developer panels, drawn by the overlay's Dear ImGui frame. Call
// them from DevPanel::OnDevGui. Rectangles are pixels with the origin at the bottom left, y up
// (the screen's convention); inside a scroll view they are relative to the content's bottom-left
// corner. Outside a frame every call does nothing and returns false.
#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Texture;

struct DevStyle {
    float fontSize = 18;           // pixels
    Color color = Color::white();  // text colour (colour tags override it)
    bool wordWrap = false;         // labels: wrap at the rectangle's width
    bool transparent = false;      // buttons: no background or frame
};

namespace DevGui {

// True on the frame the button is released over (repeat: every frame while it is held).
bool button(Rect px, std::string_view caption, const DevStyle& style = {}, bool repeat = false);
bool imageButton(Rect px, Texture* image, const DevStyle& style = {}, bool repeat = false);
// Text with colour tags, clipped to the rectangle.
void label(Rect px, std::string_view text, const DevStyle& style = {});
// A framed, filled rectangle with centred text.
void box(Rect px, std::string_view text = {}, const DevStyle& style = {});
// A scrolled area: `scroll` is read and written back (x right, y down from the top), the content
// is `contentSize` pixels. Controls until endScrollView are placed in the content.
void beginScrollView(Rect px, Vec2& scroll, Vec2 contentSize);
void endScrollView();
// Height of a label's text wrapped at `width` (tags stripped); usable outside frames too.
float wrappedHeight(std::string_view text, float width, const DevStyle& style = {});

// For the overlay: the frame's host window and the renderer textures are made for.
void beginFrame(void* sdlRenderer, Vec2 displaySize);
void endFrame();
bool inFrame();

}  // namespace DevGui

}  // namespace engine
