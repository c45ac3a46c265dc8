#pragma once

#include "engine/base/DateTime.h"
#include "engine/di/IInitializable.h"

#include <functional>
#include <string>
#include <string_view>

// The support mail: a mailto link to the support address with a diagnostic block in its body.
class Support : public engine::IInitializable {
public:
    // Where support mail goes. Kept in this one place until the configuration provides it.
    // The support address, from the configuration asset.
    static std::string SupportAddress();

    // What the diagnostic block shows.
    struct MailInfo {
        engine::DateTime utcNow;
        std::string operatingSystem;
        std::string deviceType;
        std::string deviceModel;
        std::string appVersion;
        std::string buildNumber;
        std::string sessionId;
    };

    Support() = default;
    ~Support() override;
    Support(const Support&) = delete;
    Support& operator=(const Support&) = delete;

    // Stores this object as the instance.
    void Initialize() override;
    static Support* Instance() { return s_instance; }

    // Opens the support mail link with the facts of this device and run.
    static void SendEmail();

    // The application's version code as decimal text; empty when the platform cannot tell.
    static std::string GetBuildNumber();

    // Where the run's session identifier comes from: the analytics hub, a higher layer, set by the
    // composition root. Without one the mail carries an empty identifier.
    using SessionIdSource = std::function<std::string()>;
    static void SetSessionIdSource(SessionIdSource source) { s_sessionIdSource = std::move(source); }

    // The facts of this device and run, read from the platform.
    static MailInfo CollectMailInfo();
    // Five line breaks (room to write above), then the diagnostic block, one fact a line.
    static std::string BuildMailBody(const MailInfo& info);
    // "mailto:" address "?subject=" subject "&body=" body, each part percent-encoded on its own, so a
    // "&", "#" or "?" inside a fact cannot end its part or the link.
    static std::string BuildMailLink(std::string_view address, std::string_view subject,
                                     std::string_view body);

    // Percent-encodes UTF-8 text: everything but letters, digits and "-._~" (and the characters in
    // `keep`) becomes %XX, line breaks included (%0A).
    static std::string EscapeUriComponent(std::string_view text, std::string_view keep = {});

private:
    static inline Support* s_instance = nullptr;
    static inline SessionIdSource s_sessionIdSource;
};
