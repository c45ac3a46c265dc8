/*
 * Decides whether an outside address may be opened and hands it to the platform when the device is
 * online. The address check comes first, so a refused link is logged even when offline.
 */
#include "gallery/settings/ExternalLinks.h"

#include "core/device/InternetManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/UrlOpener.h"

#include <array>
#include <optional>
#include <string>

namespace external_links {

bool IsOpenable(std::string_view url) {
    static constexpr std::array<std::string_view, 3> allowed = {"https", "http", "market"};
    for (const char c : url) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    const std::optional<std::string> scheme = engine::UrlOpener::SchemeOf(url);
    if (!scheme) {
        return false;
    }
    for (std::string_view name : allowed) {
        if (*scheme == name) {
            // Something must follow the scheme.
            return url.size() > scheme->size() + 1;
        }
    }
    return false;
}

bool OpenWhenOnline(std::string_view url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("[ExternalLinks] refused to open \"" + std::string(url) + "\"");
        return false;
    }
    if (!InternetManager::CheckInternetConnection()) {
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}

} // namespace external_links
