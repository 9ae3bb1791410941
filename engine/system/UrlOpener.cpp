/*
 * Checks links against a short list of schemes and hands accepted ones to a child process. The
 * base class does the check and calls launch() only for links that pass. The desktop backend keeps
 * the process id of each started child until update() or waitAll() has collected it.
 */
#include "engine/system/UrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/system/Trace.hpp"
#include "engine/system/Url.hpp"

extern char** environ;

namespace engine::system {

bool isOpenableUrl(std::string_view url, std::string* why) {
    auto refuse = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const std::string scheme = urlScheme(url);
    // The scheme arrives in lower case, so "HTTPS:" passes too.
    if (scheme != "https" && scheme != "market" && scheme != "itms-apps")
        return refuse(scheme.empty() ? "no scheme" : "scheme \"" + scheme + "\" is not opened");
    if (hasControlOrSpace(url)) return refuse("blank or control character");
    // The 1 counts the colon: "https:" has 6 characters, 5 + 1, and is refused.
    if (url.size() <= scheme.size() + 1) return refuse("nothing after the scheme");
    return true;
}

bool UrlOpener::open(const std::string& url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        std::string shown;
        // Control bytes become '?', so a refused URL cannot break the trace line.
        for (unsigned char c : url) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        trace("url not opened: " + why + ": " + shown);
        return false;
    }
    return launch(url);
}

XdgUrlOpener::~XdgUrlOpener() { update(); }

bool XdgUrlOpener::launch(const std::string& url) {
    // argv takes non-const pointers, hence the writable, zero-ended copies.
    std::vector<char> prog(program_.begin(), program_.end());
    prog.push_back('\0');
    std::vector<char> arg(url.begin(), url.end());
    arg.push_back('\0');
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not read.
    if (rc != 0) {
        trace("url not opened: cannot run " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void XdgUrlOpener::update() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed; ECHILD means there is
        // nothing left to collect.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void XdgUrlOpener::waitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; other errors end it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace engine::system
