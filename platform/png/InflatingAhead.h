// A picture's rows inflated on a thread of their own, up to 2 MiB ahead of the thread that
// unfilters them, so that reading the file and inflating take no time from unfiltering: a large
// picture decodes in about the time of the slower of the two.
#pragma once

#include "ImageDataStream.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace PngDecoder {

class InflatingAhead {
public:
    // Inflates `rowBytes` from `stream`, then sees whether the stream ends there, calling
    // `rowsInflated` first; both on the thread. Null where no thread can be had.
    static std::unique_ptr<InflatingAhead> Start(ImageDataStream& stream, std::uint64_t rowBytes,
                                                 std::function<void()> rowsInflated);
    ~InflatingAhead();
    InflatingAhead(const InflatingAhead&) = delete;
    InflatingAhead& operator=(const InflatingAhead&) = delete;

    // The next inflated bytes of the rows, up to `room`, as ImageDataStream::Inflate gives them;
    // waits for them. Rethrows what the thread met.
    long Take(std::uint8_t* out, std::size_t room);
    // Once every row's bytes have been taken: whether the stream ends right after them.
    bool EndsAfterRows();

private:
    InflatingAhead(ImageDataStream& stream, std::uint64_t rowBytes,
                   std::function<void()> rowsInflated);
    void Run();
    void Inflate();
    // Waits, with `lock` held, until a piece is ready or the thread has finished.
    void WaitForPiece(std::unique_lock<std::mutex>& lock);
    // Waits, with `lock` held, until `ready()`: on Windows awake for a while, then asleep.
    template <class Ready>
    void WaitUntil(std::unique_lock<std::mutex>& lock, Ready ready);

    // Each piece handed over may wake the other thread, which under Wine goes through its server:
    // pieces of 512 KiB decode 4-10% sooner there than of 128 KiB, and as soon on Linux.
    static constexpr std::size_t kPieceBytes = 512 << 10;
    static constexpr std::size_t kPieces = 4;

    ImageDataStream& stream_;
    const std::uint64_t rowBytes_;
    std::function<void()> rowsInflated_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<std::vector<std::uint8_t>, kPieces> pieces_;
    std::array<std::size_t, kPieces> sizes_{};
    // Changed with the mutex held, and also read without it by a thread waiting awake.
    std::atomic<std::uint64_t> filled_ = 0, taken_ = 0;  // pieces, counted from the first
    std::atomic<bool> finished_ = false, stop_ = false;
    std::size_t takenOfPiece_ = 0;  // bytes of piece `taken_`
    bool damaged_ = false, ends_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace PngDecoder
