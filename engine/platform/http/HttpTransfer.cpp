/*
 * Carries one GET through a libcurl easy handle and turns what happens into an HttpOutcome. Create
 * configures the handle and registers the transfer itself as the callbacks' context; while libcurl
 * runs the transfer, OnHeader and OnBody fill the outcome piece by piece. A callback that must
 * stop the transfer sets a flag and returns 0, and Finish later combines that flag with libcurl's
 * code to choose the result. Nothing here locks, so the callbacks and Finish must not overlap for
 * one transfer.
 */
#include "engine/platform/http/HttpTransfer.h"

#include <cmath>
#include <limits>
#include <new>
#include <string_view>

namespace engine::detail {

namespace {

// Strips line ends and blanks from the back, but only blanks from the front. The result is a view
// into the caller's buffer, so it must be copied before that buffer goes away.
std::string_view TrimLine(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// Each step runs only if the earlier ones succeeded, so one refused required option makes the
// whole setup fail. libcurl keeps errorBuffer and self as plain pointers: both must stay at the
// same address until the easy handle is cleaned up.
bool SetAll(const CurlLibrary& curl, CURL* easy, const HttpRequestOptions& options,
            const std::string& wireUrl, char* errorBuffer, void* self, curl_write_callback onBody,
            curl_write_callback onHeader) {
    bool ok = curl.curl_easy_setopt(easy, CURLOPT_URL, wireUrl.c_str()) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Refuses anything but http(s), also behind a redirect (no file:// reached through a server).
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // A negative count becomes 0, because libcurl reads -1 as unlimited. With 0, following is
    // switched off and a 3xx answer is delivered as it is, rather than ending in a
    // too-many-redirects error.
    const long redirects = options.maxRedirects > 0 ? options.maxRedirects : 0;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_MAXREDIRS, redirects) == CURLE_OK;
    // No signals: time-outs must not rely on alarm() in a program with threads.
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer) == CURLE_OK;
    // Lets code that holds only the easy handle, as in a multi handle's completion message, get
    // back to this transfer.
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_PRIVATE, self) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, self) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK;
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_HEADERDATA, self) == CURLE_OK;
    // Connections are kept and reused by the client's one multi handle; HTTP/2 where the server offers it.
    ok = ok && curl.curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L) == CURLE_OK;
    (void)curl.curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));

    const double seconds = options.timeoutSeconds;
    if (std::isfinite(seconds) && seconds > 0.0) {
        // Rounded up because libcurl takes 0 as no time-out: 0.0004 s is 0.4 ms and becomes 1 ms.
        // The clamp below keeps the cast to long in range for huge values.
        const double ms = std::ceil(seconds * 1000.0);
        const long limit = ms >= static_cast<double>(std::numeric_limits<long>::max())
                               ? std::numeric_limits<long>::max()
                               : static_cast<long>(ms);
        ok = ok && curl.curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limit) == CURLE_OK;
    }
    // Lets libcurl refuse an announced Content-Length over the cap before any body byte; the body
    // callback enforces the cap for bodies without a length.
    const std::size_t cap = options.maxBodyBytes;
    // A cap of 0 is not passed on, since libcurl would read it as no limit; OnBody then refuses
    // the first body byte by itself.
    if (cap > 0 && cap < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())) {
        ok = ok &&
             curl.curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap)) == CURLE_OK;
    }
    return ok;
}

} // namespace

// Returns a transfer even when setup fails; its outcome then already holds the failure, and _ready
// is false.
std::unique_ptr<HttpTransfer> HttpTransfer::Create(const CurlLibrary& curl, std::uint64_t id,
                                                   const HttpRequestOptions& options,
                                                   const std::string& wireUrl) {
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(curl, id, options));
    transfer->priority = options.priority;
    transfer->_easy = curl.curl_easy_init();
    transfer->_ready = transfer->_easy != nullptr &&
                       SetAll(curl, transfer->_easy, transfer->_options, wireUrl, transfer->_errorBuffer,
                              transfer.get(), &HttpTransfer::OnBody, &HttpTransfer::OnHeader);
    if (!transfer->_ready) {
        transfer->_outcome.Fail(HttpResult::NetworkError, HttpFailure::TransferFailed,
                                "Could not start the request");
    }
    return transfer;
}

// libcurl requires an easy handle to be removed from its multi handle before this cleanup. The
// handle is null when curl_easy_init failed.
HttpTransfer::~HttpTransfer() {
    if (_easy != nullptr) {
        _curl.curl_easy_cleanup(_easy);
    }
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::vector<std::uint8_t>& body = transfer._outcome.body;
    const std::size_t bytes = size * count;
    // The stored size never passes the cap, so the subtraction can't wrap, whereas adding the
    // sizes could. With a cap of 10 and 8 bytes held, a chunk of 2 is accepted and one of 3
    // aborts.
    if (bytes > transfer._options.maxBodyBytes - body.size()) {
        transfer._overCap = true;
        return 0; // any count other than `bytes` makes libcurl abort the transfer
    }
    try {
        const auto* first = reinterpret_cast<const std::uint8_t*>(data);
        body.insert(body.end(), first, first + bytes);
    } catch (...) {
        // Nothing may unwind through libcurl's C frames.
        transfer._outOfMemory = true;
        return 0;
    }
    return bytes;
}

// libcurl calls this once per header line, and the data has no terminating zero, hence the sized
// view.
std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    HttpOutcome& state = transfer._outcome;
    const std::size_t bytes = size * count;
    const std::string_view raw(data, bytes);
    try {
        if (raw.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx): its fields replace the last.
            state.headers.Clear();
            state.statusLine = std::string(TrimLine(raw));
        } else if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
            state.headers.AppendToLast(TrimLine(raw));
        } else {
            // Splits at the first colon only, so "Date: 10:30" keeps "10:30" as its value. The
            // blank line that ends the headers has no colon and is skipped, as is a line with an
            // empty name.
            const std::size_t colon = raw.find(':');
            if (colon != std::string_view::npos && colon > 0) {
                state.headers.Add(std::string(TrimLine(raw.substr(0, colon))),
                                  std::string(TrimLine(raw.substr(colon + 1))));
            }
        }
    } catch (...) {
        // As in OnBody, no exception may leave the callback; returning 0 aborts the transfer and
        // the flag gives Finish the reason.
        transfer._outOfMemory = true;
        return 0;
    }
    return bytes;
}

// Needs a live easy handle, as it queries it for the status.
void HttpTransfer::Finish(CURLcode code) {
    long status = 0;
    // Read before the code is examined, so a transfer that failed after an answer began still
    // reports its status; Fail leaves responseCode alone.
    if (_curl.curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        _outcome.responseCode = status;
    }
    // The error buffer holds the more specific message but may be empty, in which case the general
    // text for the code is used.
    const std::string curlText =
        _errorBuffer[0] != '\0' ? std::string(_errorBuffer) : _curl.curl_easy_strerror(code);

    switch (code) {
    case CURLE_OK:
        // CURLE_OK only means the exchange completed: a 404 lands here and keeps its body, while a
        // redirect that was not followed counts as Success.
        if (status >= 400) {
            _outcome.result = HttpResult::HttpError;
            _outcome.failure = HttpFailure::HttpStatus;
            _outcome.error =
                !_outcome.statusLine.empty() ? _outcome.statusLine : "HTTP status " + std::to_string(status);
        } else {
            _outcome.result = HttpResult::Success;
            _outcome.failure = HttpFailure::None;
            _outcome.error.clear();
        }
        break;
    case CURLE_OPERATION_TIMEDOUT:
        _outcome.Fail(HttpResult::NetworkError, HttpFailure::Timeout, "Request timeout");
        break;
    // Raised by libcurl's own size limit; the same overrun caught by OnBody arrives as a write
    // error below.
    case CURLE_FILESIZE_EXCEEDED:
        _outcome.Fail(HttpResult::NetworkError, HttpFailure::BodyTooLarge,
                      "Response body larger than " + std::to_string(_options.maxBodyBytes) + " bytes");
        break;
    // A callback that returned 0 ends up here, and the flags tell an exceeded cap from failed
    // memory.
    case CURLE_WRITE_ERROR:
        if (_overCap) {
            _outcome.Fail(HttpResult::NetworkError, HttpFailure::BodyTooLarge,
                          "Response body larger than " + std::to_string(_options.maxBodyBytes) + " bytes");
        } else {
            _outcome.Fail(HttpResult::NetworkError, HttpFailure::TransferFailed,
                          _outOfMemory ? std::string("Out of memory") : curlText);
        }
        break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        _outcome.Fail(HttpResult::NetworkError, HttpFailure::ConnectionFailed, curlText);
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        _outcome.Fail(HttpResult::NetworkError, HttpFailure::InvalidUrl, curlText);
        break;
    // Codes without a case of their own share one failure, with memory exhaustion in a callback
    // named ahead of libcurl's text.
    default:
        _outcome.Fail(HttpResult::NetworkError, HttpFailure::TransferFailed,
                      _outOfMemory ? std::string("Out of memory") : curlText);
        break;
    }
}

} // namespace engine::detail
