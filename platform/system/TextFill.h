// Puts arguments into a catalogue text in one step: %1 to %9 name them, and what an argument
// holds is never looked at again, so a name holding "%1" stays as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Messages {

inline std::string Fill(std::string_view text, std::initializer_list<std::string> arguments) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t index = std::size_t(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            filled += arguments.begin()[index];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace Messages
