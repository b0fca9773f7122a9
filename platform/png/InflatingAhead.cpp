#include "InflatingAhead.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

namespace PngDecoder {

InflatingAhead::InflatingAhead(ImageDataStream& stream, std::uint64_t rowBytes,
                               std::function<void()> rowsInflated)
    : stream_(stream), rowBytes_(rowBytes), rowsInflated_(std::move(rowsInflated)) {
    for (auto& piece : pieces_) piece.resize(kPieceBytes);
    thread_ = std::thread(&InflatingAhead::Run, this);
}

std::unique_ptr<InflatingAhead> InflatingAhead::Start(ImageDataStream& stream,
                                                      std::uint64_t rowBytes,
                                                      std::function<void()> rowsInflated) {
    try {
        return std::unique_ptr<InflatingAhead>(
            new InflatingAhead(stream, rowBytes, std::move(rowsInflated)));
    } catch (const std::system_error&) {
        return nullptr;  // the caller inflates on its own thread
    }
}

InflatingAhead::~InflatingAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void InflatingAhead::Run() {
    try {
        Inflate();
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        finished_ = true;
    }
    changed_.notify_all();
}

namespace {

// A piece takes about a millisecond to inflate or to unfilter. On Windows, waiting for one as
// long without sleeping spares the two threads waking each other, which under Wine costs a round
// trip to its server each time: 4096² pictures decode up to 14% sooner on 15 cores, up to 21%
// on two. Linux's wake-ups are cheap: there it gained nothing on 15 cores and cost 6-14% on two.
#ifdef _WIN32
constexpr bool kWaitAwake = true;
#else
constexpr bool kWaitAwake = false;
#endif

}  // namespace

template <class Ready>
void InflatingAhead::WaitUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
    if (kWaitAwake && !ready()) {
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (!ready() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        lock.lock();
    }
    changed_.wait(lock, ready);
}

void InflatingAhead::Inflate() {
    for (std::uint64_t left = rowBytes_; left > 0;) {
        std::unique_lock lock(mutex_);
        WaitUntil(lock, [this] { return stop_ || filled_ - taken_ < kPieces; });
        if (stop_) return;
        const std::size_t index = std::size_t(filled_ % kPieces);
        lock.unlock();
        // The piece is the thread's alone until it is counted as filled.
        const long got = stream_.Inflate(pieces_[index].data(),
                                         std::size_t(std::min<std::uint64_t>(kPieceBytes, left)));
        lock.lock();
        if (got <= 0) {
            damaged_ = got < 0;
            finished_ = true;
            return;
        }
        sizes_[index] = std::size_t(got);
        ++filled_;
        left -= std::uint64_t(got);
        lock.unlock();
        changed_.notify_all();
    }
    if (rowsInflated_) rowsInflated_();
    const bool ends = stream_.EndsHere();
    const std::lock_guard lock(mutex_);
    ends_ = ends;
    finished_ = true;
}

void InflatingAhead::WaitForPiece(std::unique_lock<std::mutex>& lock) {
    WaitUntil(lock, [this] { return taken_ < filled_ || finished_; });
    if (taken_ == filled_ && failure_) std::rethrow_exception(failure_);
}

long InflatingAhead::Take(std::uint8_t* out, std::size_t room) {
    std::size_t written = 0;
    std::unique_lock lock(mutex_);
    while (written < room) {
        WaitForPiece(lock);
        if (taken_ == filled_) {
            // All given that was inflated: the rows' end, their input's, or damage.
            if (written > 0) break;
            return damaged_ ? -1 : 0;
        }
        const std::size_t index = std::size_t(taken_ % kPieces);
        const std::size_t count = std::min(room - written, sizes_[index] - takenOfPiece_);
        lock.unlock();
        std::memcpy(out + written, pieces_[index].data() + takenOfPiece_, count);
        lock.lock();
        written += count;
        takenOfPiece_ += count;
        if (takenOfPiece_ == sizes_[index]) {
            takenOfPiece_ = 0;
            ++taken_;
            changed_.notify_all();
        }
    }
    return long(written);
}

bool InflatingAhead::EndsAfterRows() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_.load(); });
    if (failure_) std::rethrow_exception(failure_);
    return ends_ && !damaged_ && taken_ == filled_;
}

}  // namespace PngDecoder
