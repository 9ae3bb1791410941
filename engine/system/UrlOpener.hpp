#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine::system {

// True for the links the game opens: schemes https, market and itms-apps, with
// no blank or control character. `why` says what is wrong otherwise.
bool isOpenableUrl(std::string_view url, std::string* why = nullptr);

// Opens links in the system (browser, store). open() refuses every URL that
// isOpenableUrl() refuses, with a trace line, before any backend sees it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the link was handed to the system (not whether it opened).
    bool open(const std::string& url);

protected:
    virtual bool launch(const std::string& url) = 0;
};

// Desktop backend: runs `xdg-open <url>` through posix_spawnp with the URL as
// one argument (no shell), without waiting. Finished children are reaped by
// update(), which the frame loop calls each frame.
class XdgUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH unless it holds a '/'.
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~XdgUrlOpener() override;
    void update();
    // Waits for every child still running (shutdown, tests).
    void waitAll();

protected:
    bool launch(const std::string& url) override;

private:
    std::string program_;
    std::vector<pid_t> children_;
};

// Harness double: remembers the links instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

protected:
    bool launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine::system
