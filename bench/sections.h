// The benchmark's sections that live in files of their own.
#pragma once

namespace bench {

// The drives while their vehicle moves, beside the bare Box2D step of the same world, and the
// scrap yard at 1x, 4x and 16x its broken cars.
void benchDrives();

// The advert rules on a feed at its size limit, and what handing large pictures to the decoder
// costs the frame.
void benchAdverts();

}  // namespace bench
