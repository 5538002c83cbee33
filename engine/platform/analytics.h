// Analytics sink: each event goes to the trace ("analytics"), the log ("analytics: <name>") and,
// when a file is open, one JSON line {"event":"analytics","name":...} appended to it. A failing
// file logs one error line ("analytics sink failed: <reason>") and is closed; the game goes on.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Analytics {
  public:
    ~Analytics();

    void LogEvent(const std::string& name);

    bool openFile(const std::string& path);  // appends; false with an error log when it cannot open
    void closeFile();
    bool fileOpen() const { return file_ != nullptr; }

    // Test seam: while recording, every event name is kept in order.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<std::string>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }

  private:
    void failed(const std::string& reason);

    std::FILE* file_ = nullptr;
    bool recording_ = false;
    std::vector<std::string> recorded_;
};

}  // namespace engine
