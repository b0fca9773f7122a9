/*
 * Makes the peers that stand for controls on the screen, measures the screen and its fonts, and
 * reads layouts from the executable's resources. Each peer is handed to the caller, who owns it;
 * the measuring calls borrow the screen's device context only for their own duration.
 */
#include "Win32WindowSystem.h"

#include "FormWindow.h"
#include "platform/system/windows/Utf16.h"
#include "platform/win32/controls/EditWindow.h"
#include "platform/win32/controls/ImagePeer.h"
#include "platform/win32/controls/PanelWindow.h"
#include "platform/win32/graphics/Win32Graphics.h"

namespace {

// The screen's device context while it lives.
class ScreenContext {
public:
    ScreenContext() : dc_(GetDC(nullptr)) {}
    ~ScreenContext() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    // A copy would release the same context twice.
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32WindowSystem::MakePanel(TPanel& panel) {
    // The constructor makes the window at once, so the parent's window must already exist.
    return std::make_unique<PanelWindow>(panel);
}

std::unique_ptr<ControlPeer> Win32WindowSystem::MakeImage(TImage& image) {
    return std::make_unique<ImagePeer>(image);
}

std::unique_ptr<EditPeer> Win32WindowSystem::MakeEdit(TEdit& edit) {
    return std::make_unique<EditWindow>(edit);
}

std::unique_ptr<FormPeer> Win32WindowSystem::MakeForm(TForm& form) {
    return std::make_unique<FormWindow>(form);
}

int Win32WindowSystem::PixelsPerInch() {
    const ScreenContext screen;
    const int pixelsPerInch = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    // 96, the system's unscaled density, stands in where the screen gives no answer.
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

int Win32WindowSystem::TextHeight(const TFont& font) {
    const ScreenContext screen;
    const GdiObject<HFONT> handle = Win32Graphics::FontOf(font);
    if (!screen.Get() || !handle) return 0;
    const HGDIOBJ previous = SelectObject(screen.Get(), handle.get());
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(screen.Get(), &metrics);
    // A font still selected into a context cannot be deleted, so the previous one goes back before
    // `handle` is destroyed.
    SelectObject(screen.Get(), previous);
    // tmHeight is ascent plus descent, without the spacing between lines; 0 means it could not be
    // measured.
    return measured ? int(metrics.tmHeight) : 0;
}

std::optional<std::string> Win32WindowSystem::LayoutResource(const std::string& name) {
    const HMODULE executable = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(executable, Utf16(name).c_str(), RT_RCDATA);
    if (!found) return std::nullopt;
    const HGLOBAL loaded = LoadResource(executable, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // Copied by the resource's size, as the data need not end in a zero.
    return std::string(static_cast<const char*>(bytes), SizeofResource(executable, found));
}
