/*
 * Writes one line to standard error in the character set of the user's locale. WriteLine joins the
 * text, looks the set up and passes both to Encode, then sends the resulting bytes straight to the
 * descriptor, past stdio's buffer.
 */
#include "ErrorOutput.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace ErrorOutput {

QByteArray Encode(const QString& line, const char* charset) {
    QByteArray utf8 = line.toUtf8();
    if (!charset || std::strcmp(charset, "UTF-8") == 0) return utf8;
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == iconv_t(-1)) return utf8;
    // iconv is called on the text once, so the buffer must hold the whole result: four bytes for
    // each byte of UTF-8, and 16 to spare.
    QByteArray out(utf8.size() * 4 + 16, '\0');
    char* in = utf8.data();
    std::size_t inLeft = std::size_t(utf8.size());
    char* next = out.data();
    std::size_t outLeft = std::size_t(out.size());
    // The second call, without input, ends a set with shift states (ISO-2022-JP, say) in its
    // initial state.
    const bool converted = iconv(converter, &in, &inLeft, &next, &outLeft) != std::size_t(-1) &&
                           iconv(converter, nullptr, nullptr, &next, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    // A character set without the message's characters (ASCII in the C locale, say) would
    // lose them: UTF-8 keeps every one.
    if (!converted) return utf8;
    out.truncate(int(next - out.data()));
    return out;
}

void WriteLine(const QString& program, const QString& message) {
    QString line = program + QLatin1String(": ") + message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Added after the replacement, which would turn it into a space.
    line += QLatin1Char('\n');
    // The environment's locale, without changing the process's own.
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    // The set's name belongs to the locale object, so Encode must finish before freelocale.
    const QByteArray bytes =
        Encode(line, environment ? nl_langinfo_l(CODESET, environment) : nullptr);
    if (environment) freelocale(environment);
    // A write may take only part of the bytes, and the next one goes on from there.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + written,
                                  std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
}

}  // namespace ErrorOutput
