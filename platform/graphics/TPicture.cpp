/*
 * Swaps in a clone, or nothing for null, then notifies through OnChange if it is set.
 */
#include "TPicture.h"

void TPicture::SetGraphic(const TGraphic* graphic) {
    // The clone is made before the old picture goes, so passing Graphic() itself works.
    graphic_ = graphic ? graphic->Clone() : nullptr;
    if (OnChange) OnChange();
}

const std::string& TGraphic::FileName() const {
    static const std::string none;
    return none;
}
