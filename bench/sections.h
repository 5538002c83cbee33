// The benchmark's sections that live in files of their own.
#pragma once

namespace bench {

// The drives while their vehicle moves, beside the bare Box2D step of the same world, and the
// scrap yard at 1x, 4x and 16x its broken cars.
void benchDrives();

}  // namespace bench
