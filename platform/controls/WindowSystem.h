// The window system the controls are shown on. The application starts one and installs it; from
// then on each control gets its window from it when it first needs one. Until then controls,
// layouts and placement work without any window system.
#pragma once

#include "ControlPeer.h"

#include <memory>
#include <optional>
#include <string>

class TPanel;
class TImage;
class TEdit;
class TForm;
class TFont;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Each peer lies on the peer of its control's parent, which exists by then.
    virtual std::unique_ptr<ControlPeer> MakePanel(TPanel& panel) = 0;
    virtual std::unique_ptr<ControlPeer> MakeImage(TImage& image) = 0;
    virtual std::unique_ptr<EditPeer> MakeEdit(TEdit& edit) = 0;
    virtual std::unique_ptr<FormPeer> MakeForm(TForm& form) = 0;

    // The screen's resolution, and the height of a line of text in `font` on it (0 where it
    // cannot be measured).
    virtual int PixelsPerInch() = 0;
    virtual int TextHeight(const TFont& font) = 0;
    // The layout description the executable carries under `name` (UTF-8 JSON), or nothing.
    virtual std::optional<std::string> LayoutResource(const std::string& name) = 0;

    // The installed window system; nullptr before one is installed.
    static WindowSystem* Current();
    static void Install(WindowSystem* system);
};
