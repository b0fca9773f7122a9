#include "platform/system/FileLease.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace {

class PosixFileLease;

// The kernel tells of a lease's break with a signal naming the file's descriptor. No lock may be
// taken in its handler, so the handler passes the descriptor through a pipe to a thread that
// answers the breaks.
struct Breaks {
    std::mutex mutex;  // held while a break is answered
    std::unordered_map<int, PosixFileLease*> leases;
    int readEnd = -1;
    bool answered = false;  // the pipe, the thread and the handler are in place
};

// Never freed: the answering thread runs until the process ends.
Breaks& TheBreaks() {
    static Breaks* breaks = new Breaks;
    return *breaks;
}

std::atomic<int> breakPipe{-1};  // the pipe's end the handler writes to

int BreakSignal() { return SIGRTMIN; }

void OnBreak(int, siginfo_t* info, void*) {
    const int saved = errno;
    const int fd = info->si_signo == SIGIO ? -1 : info->si_fd;
    [[maybe_unused]] const ssize_t written = write(breakPipe.load(), &fd, sizeof fd);
    errno = saved;
}

class PosixFileLease final : public FileLease {
public:
    PosixFileLease(int fd, std::function<void(FileLease&)> beforeChange)
        : fd_(fd), beforeChange_(std::move(beforeChange)) {}

    ~PosixFileLease() override {
        {
            std::lock_guard lock(TheBreaks().mutex);
            TheBreaks().leases.erase(fd_);
        }
        close(fd_);  // which lets the lease go, if it is still held
    }

    // With the breaks' lock held. A signal may name a descriptor since closed and opened again
    // for another lease, or none: only a lease that is being broken answers.
    void Break() {
        if (broken_ || fcntl(fd_, F_GETLEASE) == F_RDLCK) return;
        broken_ = true;
        beforeChange_(*this);
        fcntl(fd_, F_SETLEASE, F_UNLCK);
    }

    bool ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        auto* to = static_cast<char*>(into);
        while (count > 0) {
            const ssize_t got = pread(fd_, to, count, off_t(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            to += got;
            offset += std::uint64_t(got);
            count -= std::size_t(got);
        }
        return true;
    }

private:
    int fd_;
    std::function<void(FileLease&)> beforeChange_;
    bool broken_ = false;
};

void AnswerBreaks() {
    Breaks& breaks = TheBreaks();
    for (;;) {
        int fd;
        const ssize_t got = read(breaks.readEnd, &fd, sizeof fd);
        if (got < 0 && errno == EINTR) continue;
        if (got != sizeof fd) return;
        std::lock_guard lock(breaks.mutex);
        const auto found = breaks.leases.find(fd);
        if (found != breaks.leases.end()) {
            found->second->Break();
        } else {
            for (const auto& [_, lease] : breaks.leases) lease->Break();
        }
    }
}

// The regular file open as `fd`, opened again for reading: an open file description of its own,
// so that the lease goes when it closes, and the caller's lock (FileStream.cpp) with the caller's.
int OpenAgain(int fd) {
    struct stat was {};
    struct stat is {};
    if (fstat(fd, &was) != 0 || !S_ISREG(was.st_mode)) return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int again = open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (again < 0) return -1;
    if (fstat(again, &is) == 0 && is.st_dev == was.st_dev && is.st_ino == was.st_ino) return again;
    close(again);
    return -1;
}

void StartAnswering() {
    Breaks& breaks = TheBreaks();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    // A full pipe must not hold up the handler; the breaks it would tell of are answered by then.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    breaks.readEnd = ends[0];
    breakPipe.store(ends[1]);
    try {
        std::thread(AnswerBreaks).detach();
    } catch (const std::system_error&) {
        return;  // no thread to answer: no lease is taken
    }
    struct sigaction action = {};
    action.sa_sigaction = OnBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    breaks.answered = sigaction(BreakSignal(), &action, nullptr) == 0;
    // Where the break's signal cannot be queued, the kernel sends SIGIO instead, naming no
    // descriptor, which by default would end the process; unless the process uses it already,
    // it asks every lease whether it is being broken.
    struct sigaction sigio = {};
    if (breaks.answered && sigaction(SIGIO, nullptr, &sigio) == 0 && sigio.sa_handler == SIG_DFL)
        sigaction(SIGIO, &action, nullptr);
}

}  // namespace

std::unique_ptr<FileLease> FileLease::Take(std::FILE* file,
                                           std::function<void(FileLease&)> beforeChange) {
    const int from = file ? fileno(file) : -1;
    if (from < 0) return nullptr;
    static std::once_flag started;
    std::call_once(started, StartAnswering);
    Breaks& breaks = TheBreaks();
    if (!breaks.answered) return nullptr;
    // A descriptor of its own, which stays open after the caller closes the file.
    const int fd = OpenAgain(from);
    if (fd < 0) return nullptr;
    auto lease = std::make_unique<PosixFileLease>(fd, std::move(beforeChange));
    {
        std::lock_guard lock(breaks.mutex);
        if (fcntl(fd, F_SETSIG, BreakSignal()) == 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
            breaks.leases[fd] = lease.get();
            return lease;
        }
    }
    return nullptr;  // the lease's descriptor is closed
}
