/*
 * Builds the support mail in steps that pass plain values on: SendEmail collects the facts, lays
 * them out as text, encodes that text into a link and lets the platform open it. These steps are
 * static and need no Support object; the one thing they read from the class is the session source,
 * so it has to be set before the mail is built. Text and link building depend on their arguments
 * alone.
 */
#include "core/device/Support.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceType.h"
#include "engine/platform/SystemInfo.h"
#include "engine/services/NativeBridge.h"

namespace {

// The platform's newline.
constexpr std::string_view LineBreak = "\n";

// The ranges are compared directly because isalnum depends on the locale and must not be given a
// negative char.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

Support::~Support() {
    // Another object may have been initialized since; its registration must survive the end of
    // this one.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void Support::Initialize() {
    s_instance = this;
}

std::string Support::SupportAddress() {
    return GameConfigLoader::Shared()->SupportEmail;
}

void Support::SendEmail() {
    const std::string link =
        BuildMailLink(SupportAddress(), engine::Application::productName(), BuildMailBody(CollectMailInfo()));
    engine::Application::OpenURL(link);
}

std::string Support::GetBuildNumber() {
    const auto versionCode = engine::NativeBridge::GetStaticInt(engine::NativeBridge::PackageInfoClass,
                                                                engine::NativeBridge::VersionCodeField);
    return versionCode ? std::to_string(*versionCode) : std::string();
}

Support::MailInfo Support::CollectMailInfo() {
    MailInfo info;
    info.utcNow = engine::DateTime::UtcNow();
    info.operatingSystem = engine::SystemInfo::operatingSystem();
    info.deviceType = std::string(engine::DeviceTypeName(engine::SystemInfo::deviceType()));
    info.deviceModel = engine::SystemInfo::deviceModel();
    info.appVersion = engine::Application::version();
    info.buildNumber = GetBuildNumber();
    // Calling an empty std::function throws, so the source is tested first.
    info.sessionId = s_sessionIdSource ? s_sessionIdSource() : std::string();
    return info;
}

std::string Support::BuildMailBody(const MailInfo& info) {
    std::string body;
    for (int i = 0; i < 5; ++i) {
        body += LineBreak;
    }
    body += "------DO NOT DELETE------";
    body += LineBreak;
    body += "UTC Time: " + info.utcNow.ToString();
    body += LineBreak;
    body += "OS: " + info.operatingSystem;
    body += LineBreak;
    body += "Device Type: " + info.deviceType;
    body += LineBreak;
    body += "Device Model: " + info.deviceModel;
    body += LineBreak;
    // Version 1.2 with build 345 reads "1.2(345)"; without a build number it reads "1.2()".
    body += "App Version: " + info.appVersion + "(" + info.buildNumber + ")";
    body += LineBreak;
    body += "Session id: " + info.sessionId;
    body += LineBreak;
    body += "-------------------------";
    return body;
}

std::string Support::BuildMailLink(std::string_view address, std::string_view subject,
                                   std::string_view body) {
    // "@" must stay readable in the address; everything else that is not plainly safe is encoded.
    return "mailto:" + EscapeUriComponent(address, "@") + "?subject=" + EscapeUriComponent(subject) +
           "&body=" + EscapeUriComponent(body);
}

std::string Support::EscapeUriComponent(std::string_view text, std::string_view keep) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // A lower bound: an encoded byte takes three characters, so the text may still grow past it.
    out.reserve(text.size());
    for (char c : text) {
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        // char may be signed, and a negative value would give an index outside Hex. The text is
        // encoded byte by byte: "é" is C3 A9 in UTF-8 and becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += Hex[byte >> 4];
        out += Hex[byte & 0x0F];
    }
    return out;
}
