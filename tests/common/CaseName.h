// Readable names for the rows of a parameterised test: a row's description becomes its name
// (`strip at 800x600` runs as `.../StripAt800x600`) and is what a failure prints, not its bytes.
#pragma once

#include <cctype>
#include <string>

inline std::string CaseName(const char* description) {
    std::string name;
    bool startWord = true;
    for (const char* c = description; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
            startWord = true;
            continue;
        }
        name += startWord ? char(std::toupper(ch)) : char(ch);
        startWord = false;
    }
    return name;
}

// Names each row of a table by its `what` field.
struct NameByWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param.what);
    }
};
