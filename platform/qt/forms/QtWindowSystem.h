// The controls' windows as Qt widgets, the screen's measures, and the layouts compiled into the
// executable as Qt resources (":/forms/<NAME>").
#pragma once

#include "platform/controls/WindowSystem.h"

class QtWindowSystem final : public WindowSystem {
public:
    std::unique_ptr<ControlPeer> MakePanel(TPanel& panel) override;
    std::unique_ptr<ControlPeer> MakeImage(TImage& image) override;
    std::unique_ptr<EditPeer> MakeEdit(TEdit& edit) override;
    std::unique_ptr<FormPeer> MakeForm(TForm& form) override;

    int PixelsPerInch() override;
    int TextHeight(const TFont& font) override;
    std::optional<std::string> LayoutResource(const std::string& name) override;
};
