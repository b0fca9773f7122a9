// Feeds arbitrary bytes to the layout reader as the main form's description: it must build the
// form or throw EReadError, never crash, hang or leak.
#include "main_window/Unit1.h"
#include "platform/forms/TApplication.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        Application->Initialize();
        return true;
    }();
    (void)started;
    TForm1 form;
    try {
        form.ReadLayout(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), "TFORM1",
                        {96, [](const QFont&) { return 13; }});
    } catch (const EReadError&) {
    }
    return 0;
}
