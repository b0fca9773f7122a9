// The window classes of our own controls, whose messages NativeWindow answers.
#pragma once

namespace WindowClasses {

inline constexpr wchar_t Form[] = L"StripviewForm";
inline constexpr wchar_t Panel[] = L"StripviewPanel";

// Registers them for the process, once; throws Exception where the system refuses.
void Register();

}  // namespace WindowClasses
