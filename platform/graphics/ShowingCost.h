// What showing a picture takes on this machine, as the decoder is to judge it: the decoded
// pixels and a window buffer as large as the window showing them (MemoryBudget::ShownBytes),
// with the PNG's bytes kept for decoding again, against the memory budget as it stands now.
#pragma once

#include "platform/png/PngDecoder.h"

PngDecoder::Limits ShowingLimits();
