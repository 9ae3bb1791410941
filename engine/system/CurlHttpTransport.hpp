#pragma once
#include <map>
#include <memory>

#include "engine/system/HttpTransport.hpp"

namespace engine::system {

// The real transport: one libcurl multi handle driven from the frame loop
// (update() calls curl_multi_perform, which never blocks), so no thread of its
// own and an abandoned transfer is dropped at once. Certificates and host names
// are checked for HTTPS; only http and https are spoken, redirects included
// (at most 5, and never from https down to http).
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    std::uint64_t start(const std::string& url, HttpTransferEvents events) override;
    void cancel(std::uint64_t id) override;
    void update() override;
    void wait(int maxMs) override;
    std::size_t active() const override { return transfers_.size(); }

    // One transfer's state; its body callback (CurlHttpTransport.cpp) sees it.
    struct Transfer;

private:
    void* multi_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::system
