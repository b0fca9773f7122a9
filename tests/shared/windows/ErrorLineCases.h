// The error lines the Windows tests write, to a file and to a console, with the bytes expected.
#pragma once

#include <iterator>

struct ErrorLineCase {
    const char* what;
    const char* program;
    const char* message;
    const char* line;
};

inline constexpr ErrorLineCase errorLineCases[] = {
    {"Japanese with a newline inside", "stripview", "画像を開けません\nファイルが見つかりません",
     "stripview: 画像を開けません ファイルが見つかりません\n"},
    {"newlines at both ends and in a row", "stripview", "\n画像\n\nなし\n",
     "stripview:  画像  なし \n"},
    {"an empty message", "stripview", "", "stripview: \n"},
    {"a Japanese program name", "画像ビューア", "メモリが足りません",
     "画像ビューア: メモリが足りません\n"},
};
inline constexpr int errorLineCaseCount = int(std::size(errorLineCases));
