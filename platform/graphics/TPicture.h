// The holder a control keeps its own copy of a picture in.
#pragma once

#include "TGraphic.h"

#include <functional>
#include <memory>

class TPicture {
public:
    TGraphic* Graphic() const { return graphic_.get(); }
    // Keeps a copy of `graphic`, of its own class; the caller keeps its object.
    void SetGraphic(const TGraphic* graphic);
    // Called after each change of the picture.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};
