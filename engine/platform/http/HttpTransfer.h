#pragma once

// Internal to the HTTP client: the libcurl easy handle of one request and what its transfer produced.
// Made, used and ended on the transfer thread; only its outcome goes to the main thread.

#include "engine/platform/http/CurlLibrary.h"
#include "engine/platform/http/HttpOutcome.h"
#include "engine/platform/http/HttpRequestOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

class HttpTransfer {
public:
    // Configures an easy handle for a GET of `wireUrl`. When libcurl refuses (out of memory, an option it
    // does not know) the transfer is not ready and its outcome says so.
    static std::unique_ptr<HttpTransfer> Create(const CurlLibrary& curl, std::uint64_t id,
                                                const HttpRequestOptions& options,
                                                const std::string& wireUrl);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool IsReady() const { return _ready; }
    CURL* easy() const { return _easy; }
    std::uint64_t id() const { return _id; }
    const HttpRequestOptions& options() const { return _options; }
    // Order among the waiting requests of a lane: priority, then arrival.
    int priority = 0;
    std::uint64_t sequence = 0;

    // Turns libcurl's outcome into the result, status, error text and body.
    void Finish(CURLcode code);
    HttpOutcome& outcome() { return _outcome; }

private:
    HttpTransfer(const CurlLibrary& curl, std::uint64_t id, const HttpRequestOptions& options)
        : _curl(curl), _id(id), _options(options) {}

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    const CurlLibrary& _curl;
    std::uint64_t _id = 0;
    HttpRequestOptions _options;
    HttpOutcome _outcome;
    CURL* _easy = nullptr;
    bool _ready = false;
    bool _overCap = false;
    bool _outOfMemory = false;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace engine::detail
