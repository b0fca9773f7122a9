#include "ThreadStart.h"

#include <system_error>
#include <thread>

namespace ThreadStart {

int Refusal() {
    try {
        std::thread([] {}).join();
        return 0;
    } catch (const std::system_error& refused) {
        return refused.code().value();
    }
}

}  // namespace ThreadStart
