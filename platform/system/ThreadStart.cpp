#include "ThreadStart.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace ThreadStart {

int Refusal() {
    // A thread that has just been joined may count against a limit on processes for a moment
    // longer: a refusal is asked again before it stands.
    int refusal = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            std::thread([] {}).join();
            return 0;
        } catch (const std::system_error& refused) {
            refusal = refused.code().value();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return refusal;
}

}  // namespace ThreadStart
