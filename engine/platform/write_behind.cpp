/*
 * Replaces files atomically and runs those replacements in order on one worker thread. write()
 * queues a job or updates a queued one, run() takes jobs from the front and writes them with the
 * mutex released, and failures gather in errors_ until takeErrors() collects them. One condition
 * variable serves both directions: it wakes the worker for new work and wakes waiters when a write
 * ends.
 */
#include "engine/platform/write_behind.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

bool writeFileAtomically(const std::string& target, const std::string& data, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A failure here is not reported by itself; the open below then fails and supplies the error
    // text.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The same folder keeps the rename within one file system, and the process id keeps two
    // processes from sharing a temporary file.
    std::string tmp = target + ".tmp" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is read before close and unlink, either of which may change it.
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write may take part of the data; the next round continues after it.
        done += static_cast<size_t>(n);
    }
    // Closed whether or not the flush worked (a failed flush used to leave the file open).
    const bool flushed = ::fsync(fd) == 0;
    // Saved at once, because the close below can overwrite the flush's errno.
    const int flushError = errno;
    if (::close(fd) != 0 || !flushed) {
        error = std::strerror(flushed ? errno : flushError);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

WriteBehind::~WriteBehind() {
    {
        std::unique_lock lock(mutex_);
        // A job being written has already left jobs_, so an empty queue alone does not mean the
        // work is done.
        changed_.wait(lock, [&] { return jobs_.empty() && !writing_; });
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WriteBehind::write(const std::string& target, std::string data) {
    {
        std::lock_guard lock(mutex_);
        // A replaced job keeps its place in the queue. A job already being written is no longer
        // found here, so newer text for its target is queued behind it.
        auto same =
            std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.target == target; });
        if (same != jobs_.end())
            same->data = std::move(data);
        else
            jobs_.push_back({target, std::move(data)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

std::string WriteBehind::takeErrors(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [&] { return jobs_.empty() && !writing_; });
    return std::exchange(errors_, std::string());
}

void WriteBehind::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Tested after stopping_ wakes the loop, so queued jobs are finished before the thread
        // ends.
        if (jobs_.empty()) return;  // stopping with nothing left
        Job job = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        // Set before the mutex is released; otherwise a waiter could see an empty queue and return
        // in the middle of a write.
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool ok = writeFileAtomically(job.target, job.data, error);
        lock.lock();
        writing_ = false;
        if (!ok) errors_ += (errors_.empty() ? "" : "; ") + job.target + ": " + error;
        changed_.notify_all();
    }
}

}  // namespace engine
