#pragma once

// Internal to the HTTP client: the libcurl easy handle of one running request.

#include <curl/curl.h>
#include <memory>
#include <string>

namespace engine::detail {

struct HttpRequestState;

class HttpTransfer {
public:
    // Configures an easy handle for a GET of `wireUrl` that writes into `state`; null when libcurl
    // refuses (out of memory, an option it does not know).
    static std::unique_ptr<HttpTransfer> Create(HttpRequestState& state, const std::string& wireUrl);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* easy() const { return _easy; }

    // Turns libcurl's outcome into the state's result, status, error text and body.
    void Finish(CURLcode code);

private:
    explicit HttpTransfer(HttpRequestState& state) : _state(state) {}

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    HttpRequestState& _state;
    CURL* _easy = nullptr;
    bool _overCap = false;
    bool _outOfMemory = false;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace engine::detail
