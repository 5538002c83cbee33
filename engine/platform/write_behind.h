// Writes files on a worker thread, so a frame that changes a setting does not wait for the disk.
// Each write is crash-safe (a new file beside the target, flushed to disk, then renamed over it):
// the target holds the old text or the new one, never a part. Of texts handed for one file and not
// begun yet only the latest is written. The destructor waits for everything handed.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes `data` to a new file beside `target` (making its folder when missing), flushes it to disk
// and renames it over `target`; false with `error` set when it cannot.
bool writeFileAtomically(const std::string& target, const std::string& data, std::string& error);

class WriteBehind {
  public:
    WriteBehind() = default;
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Hands `data` for `target`; returns at once.
    void write(const std::string& target, std::string data);
    // The errors of writes that failed since the last call ("" when none did), after waiting for
    // everything handed when `wait`.
    std::string takeErrors(bool wait);

  private:
    struct Job {
        std::string target, data;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string errors_;
    std::thread worker_;  // started with the first write
};

}  // namespace engine
