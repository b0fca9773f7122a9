// What a Wayland compositor scales its output by: each of its surfaces' pixels is drawn as
// scale × scale of the screen's, unless the client draws at that scale itself.
#pragma once

namespace OutputScale {

// The scale of the compositor's first output, as its clients are told it (wl_output's integer
// scale); 1 where the compositor cannot be reached or names no scale.
int OfFirstOutput();

}  // namespace OutputScale
