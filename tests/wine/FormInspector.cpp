// Reports a running program's top-level window and its child windows as JSON on standard output,
// as the window system holds them, for the window tests under Wine:
//   form_inspector CAPTION [WAIT_MS]
// waits up to WAIT_MS (default 10000) for a visible top-level window titled CAPTION. Exits 1 when
// none appeared. Texts are read with WM_GETTEXT, which crosses processes where GetWindowTextW
// gives another process's controls as "".
//   form_inspector --font FACE HEIGHT TEXT
// measures a font as this system makes it: the face it gives, its text height, and where an edit
// box of its own in that font puts each character of TEXT. A font handle means nothing in another
// process, so a program's font is seen by where its edit box puts the characters.
#include "platform/system/windows/Utf16.h"

#include <nlohmann/json.hpp>

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

// A hung program must not hang the tests: each message waits 2 s at most.
bool Ask(HWND window, UINT message, WPARAM w, LPARAM l, DWORD_PTR& result) {
    return SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

// Where an edit box puts each of its characters, left to right.
nlohmann::json CharactersX(HWND edit, std::size_t count) {
    nlohmann::json xs = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        DWORD_PTR position = 0;
        if (!Ask(edit, EM_POSFROMCHAR, i, 0, position)) break;
        xs.push_back(short(LOWORD(position)));
    }
    return xs;
}

std::string TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!Ask(window, WM_GETTEXTLENGTH, 0, 0, length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!Ask(window, WM_GETTEXT, text.size(), LPARAM(text.data()), copied)) return {};
    text.resize(copied);
    return Utf8(text);
}

nlohmann::json RectIn(HWND form, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

struct Found {
    HWND form;
    std::vector<HWND> children;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM found) {
    reinterpret_cast<Found*>(found)->children.push_back(child);
    return TRUE;
}

nlohmann::json Describe(const Found& found, HWND focus) {
    nlohmann::json children = nlohmann::json::array();
    for (HWND child : found.children) {
        const HWND parent = GetParent(child);
        const auto at = std::find(found.children.begin(), found.children.end(), parent);
        const LONG exStyle = GetWindowLongW(child, GWL_EXSTYLE);
        nlohmann::json entry = {
            {"class", ClassOf(child)},
            // The parent's index among the children, or -1 for the form itself.
            {"parent", at == found.children.end() ? -1 : int(at - found.children.begin())},
            {"rect", RectIn(found.form, child)},
            {"visible", IsWindowVisible(child) != 0},
            {"layered", (exStyle & WS_EX_LAYERED) != 0},
            {"text", TextOf(child)},
            {"focused", child == focus},
        };
        BYTE alpha = 0;
        DWORD flags = 0;
        if (GetLayeredWindowAttributes(child, nullptr, &alpha, &flags)) {
            entry["alpha"] = alpha;
            entry["layeredFlags"] = flags;
        }
        DWORD_PTR selection = 0;
        if (ClassOf(child) == "Edit" && Ask(child, EM_GETSEL, 0, 0, selection)) {
            entry["selection"] = {LOWORD(selection), HIWORD(selection)};
            entry["charactersX"] = CharactersX(child, Utf16(TextOf(child)).size());
        }
        children.push_back(entry);
    }
    return children;
}

struct VisibleCount {
    DWORD process;
    int count;
};

BOOL CALLBACK CountVisible(HWND window, LPARAM counting) {
    auto* c = reinterpret_cast<VisibleCount*>(counting);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == c->process && IsWindowVisible(window)) ++c->count;
    return TRUE;
}

HWND WaitForVisible(const std::wstring& caption, int waitMs) {
    for (int waited = 0;; waited += 50) {
        const HWND window = FindWindowW(nullptr, caption.c_str());
        if (window && IsWindowVisible(window)) return window;
        if (waited >= waitMs) return nullptr;
        Sleep(50);
    }
}

int MeasureFont(const std::wstring& face, int height, const std::wstring& text) {
    const HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    wchar_t given[LF_FACESIZE] = {};
    const bool measured =
        GetTextMetricsW(screen, &metrics) && GetTextFaceW(screen, LF_FACESIZE, given);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    // Wide enough that nothing scrolls; never shown.
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 30000, 200,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, WM_SETFONT, WPARAM(font), FALSE);
    SetWindowTextW(edit, text.c_str());
    const nlohmann::json report = {
        {"face", Utf8(given)},
        {"textHeight", metrics.tmHeight},
        {"charactersX", CharactersX(edit, text.size())},
    };
    DestroyWindow(edit);
    DeleteObject(font);
    if (!measured) return 1;
    const std::string out = report.dump() + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // In device pixels, as the program reads and places its windows: a process unaware of the
    // resolution would be told figures for 96 pixels per inch.
    SetProcessDPIAware();
    if (std::string(argv[1]) == "--font") {
        if (argc < 5) return 2;
        return MeasureFont(Utf16(argv[2]), std::atoi(argv[3]), Utf16(argv[4]));
    }
    const HWND form = WaitForVisible(Utf16(argv[1]), argc > 2 ? std::atoi(argv[2]) : 10000);
    if (!form) return 1;
    Found found{form, {}};
    EnumChildWindows(form, CollectChild, LPARAM(&found));
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(form, &process);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    VisibleCount visible{process, 0};
    EnumWindows(CountVisible, LPARAM(&visible));
    RECT client{}, outer{};
    GetClientRect(form, &client);
    GetWindowRect(form, &outer);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    const nlohmann::json report = {
        {"class", ClassOf(form)},
        {"client", {client.right, client.bottom}},
        {"window", {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}},
        {"screen", {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}},
        {"pixelsPerInch", pixelsPerInch},
        // The big and the small icon's side, as windows show them at this resolution.
        {"iconSizes", {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)}},
        {"active", gui.hwndActive == form},
        {"visibleTopLevel", visible.count},
        // 0xRRGGBB, as the tests read screen pixels.
        {"buttonFace", (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)},
        {"children", Describe(found, gui.hwndFocus)},
    };
    const std::string text = report.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
