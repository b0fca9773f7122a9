// Feeds arbitrary bytes to the layout reader as the main form's description: it must build the
// form or throw EReadError, never crash, hang or leak. Reading a layout needs no window system.
#include "main_window/Unit1.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1 form;
    try {
        form.ReadLayout(std::string_view(reinterpret_cast<const char*>(data), size), "TFORM1",
                        {96, [](const TFont&) { return 13; }});
    } catch (const EReadError&) {
    }
    return 0;
}
