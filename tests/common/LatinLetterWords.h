// Finds English left in a UTF-8 text of the build's language, without Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The runs of Latin letters in `text`; "PNG" is the format's name, not an English word. The
// bytes of other characters in UTF-8 are never ASCII letters, so bytes are looked at one by one.
inline std::vector<std::string> LatinLetterWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
            continue;
        }
        if (!word.empty() && word != "PNG") words.push_back(word);
        word.clear();
    }
    return words;
}
