/*
 * Holds the screen size as two process-wide integers, kept at 1 or more so that aspect() never
 * divides by zero.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine::Screen {

namespace {
int g_width = 1334;
int g_height = 750;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
float aspect() { return static_cast<float>(g_width) / static_cast<float>(g_height); }
void setSize(int w, int h) {
    g_width = std::max(1, w);
    g_height = std::max(1, h);
}

}  // namespace engine::Screen
