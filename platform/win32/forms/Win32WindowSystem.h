// The controls' windows on user32 and gdi32, the screen's measures, and the layouts the
// executable carries as RCDATA resources.
#pragma once

#include "platform/controls/WindowSystem.h"

class Win32WindowSystem final : public WindowSystem {
public:
    std::unique_ptr<ControlPeer> MakePanel(TPanel& panel) override;
    std::unique_ptr<ControlPeer> MakeImage(TImage& image) override;
    std::unique_ptr<EditPeer> MakeEdit(TEdit& edit) override;
    std::unique_ptr<FormPeer> MakeForm(TForm& form) override;

    int PixelsPerInch() override;
    int TextHeight(const TFont& font) override;
    std::optional<std::string> LayoutResource(const std::string& name) override;
};
