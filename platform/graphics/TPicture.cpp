#include "TPicture.h"

void TPicture::SetGraphic(const TGraphic* graphic) {
    graphic_ = graphic ? graphic->Clone() : nullptr;
    if (OnChange) OnChange();
}
