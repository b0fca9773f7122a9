/*
 * Writes one error line to standard error in the character set of the user's locale. WriteLine
 * joins the program's name and the message, flattens line breaks, looks up the locale's character
 * set and hands the line to Encode. Encode gives back the UTF-8 input whenever it cannot convert,
 * so a line still goes out. The bytes then leave through plain write calls.
 */
#include "platform/system/ErrorOutput.h"
#include "platform/system/posix/ErrorOutputEncoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ErrorOutput {

std::string Encode(const std::string& line, const char* charset) {
    std::string utf8 = line;
    if (!charset || std::strcmp(charset, "UTF-8") == 0) return utf8;
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == iconv_t(-1)) return utf8;
    // Room for four output bytes per input byte, plus 16 for shift sequences: a 10-byte line gets
    // 56. Should it run out, iconv fails and the UTF-8 line is returned.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = utf8.data();
    std::size_t inLeft = std::size_t(utf8.size());
    char* next = out.data();
    std::size_t outLeft = std::size_t(out.size());
    // The second call, without input, writes what brings a stateful encoding such as ISO-2022-JP
    // back to its initial state.
    const bool converted = iconv(converter, &in, &inLeft, &next, &outLeft) != std::size_t(-1) &&
                           iconv(converter, nullptr, nullptr, &next, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    // A character set without the message's characters (ASCII in the C locale, say) would
    // lose them: UTF-8 keeps every one.
    if (!converted) return utf8;
    out.resize(std::size_t(next - out.data()));
    return out;
}

void WriteLine(const std::string& program, const std::string& message) {
    std::string line = program + ": " + message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    // The environment's locale, without changing the process's own.
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    const std::string bytes =
        Encode(line, environment ? nl_langinfo_l(CODESET, environment) : nullptr);
    // Not before Encode has returned: the character set's name belongs to the locale object.
    if (environment) freelocale(environment);
    // write may take part of the bytes, so the loop goes on from where it stopped. An interrupted
    // call is repeated; another error ends the output silently.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += std::size_t(n);
    }
}

}  // namespace ErrorOutput
