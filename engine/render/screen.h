// The screen the game sees: the window's (or the headless surface's) size in pixels.
// Screen coordinates have their origin at the bottom left, y up.
#pragma once

namespace engine::Screen {

int width();                 // pixels (default 1334)
int height();                // pixels (default 750)
float aspect();              // width / height, read fresh on every call
void setSize(int w, int h);  // sizes below 1 are clamped to 1

}  // namespace engine::Screen
