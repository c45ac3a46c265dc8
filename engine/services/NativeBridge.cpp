#include "engine/services/NativeBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/services/ServiceJournal.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <type_traits>

namespace engine {
namespace {

using MemberKey = std::pair<std::string, std::string>;

constexpr std::string_view TypeNames[] = {"void", "bool", "int", "float", "string"};

struct BridgeState {
    std::map<MemberKey, NativeBridge::Method> methods;
    std::map<MemberKey, NativeValue> fields;
    std::vector<NativeCall> calls;
};

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// The desktop's answer to the permission dialog; read by the default methods outside the lock.
std::atomic<bool>& WritePermission() {
    static std::atomic<bool> granted{true};
    return granted;
}

ServiceJournal& Journal() {
    static ServiceJournal journal("native_bridge.jsonl");
    return journal;
}

MemberKey KeyOf(std::string_view className, std::string_view member) {
    return {std::string(className), std::string(member)};
}

BridgeState DesktopState() {
    BridgeState state;
    state.methods[KeyOf(NativeBridge::ScreenToolsClass, NativeBridge::GetScreenDensityMethod)] = [] {
        return NativeValue(Screen::dpi() / 160.0f);
    };
    state.methods[KeyOf(NativeBridge::PermissionsClass, NativeBridge::CheckWritePermissionMethod)] = [] {
        return NativeValue(WritePermission().load());
    };
    state.methods[KeyOf(NativeBridge::PermissionsClass, NativeBridge::RequestWritePermissionMethod)] = [] {
        WritePermission().store(true);
        return NativeValue();
    };
    state.fields[KeyOf(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField)] =
        NativeBridge::DesktopSdkLevel;
    state.fields[KeyOf(NativeBridge::PackageInfoClass, NativeBridge::VersionCodeField)] =
        NativeBridge::DesktopVersionCode;
    return state;
}

BridgeState& State() {
    static BridgeState state = DesktopState();
    return state;
}

nlohmann::json ToJson(const NativeValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return nullptr;
            } else {
                return v;
            }
        },
        value);
}

void Record(NativeCall call) {
    Journal().Append({{"class", call.className},
                      {"member", call.member},
                      {"field", call.isField},
                      {"ok", call.succeeded},
                      {"result", ToJson(call.result)}});
    std::lock_guard lock(StateMutex());
    State().calls.push_back(std::move(call));
}

// Runs one member; expected is the variant index the caller wants, or nullopt for any answer.
std::optional<NativeValue> Invoke(std::string_view className, std::string_view member, bool isField,
                                  std::optional<std::size_t> expected) {
    NativeBridge::Method method;
    std::optional<NativeValue> value;
    {
        std::lock_guard lock(StateMutex());
        const MemberKey key = KeyOf(className, member);
        if (isField) {
            if (auto it = State().fields.find(key); it != State().fields.end()) {
                value = it->second;
            }
        } else if (auto it = State().methods.find(key); it != State().methods.end()) {
            method = it->second;
        }
    }
    const std::string name = std::string(className) + "." + std::string(member);
    NativeCall call{std::string(className), std::string(member), isField, false, {}};
    if (!isField && method) {
        try {
            value = method();
        } catch (const std::exception& e) {
            Log::Error("[NativeBridge] " + name + " threw: " + e.what());
            Record(std::move(call));
            return std::nullopt;
        } catch (...) {
            Log::Error("[NativeBridge] " + name + " threw");
            Record(std::move(call));
            return std::nullopt;
        }
    }
    if (!value) {
        Log::Error(std::string("[NativeBridge] no static ") + (isField ? "field " : "method ") + name);
        Record(std::move(call));
        return std::nullopt;
    }
    if (expected && value->index() != *expected) {
        Log::Error("[NativeBridge] " + name + " answers " + std::string(TypeNames[value->index()]) +
                   ", not " + std::string(TypeNames[*expected]));
        call.result = *value;
        Record(std::move(call));
        return std::nullopt;
    }
    call.succeeded = true;
    call.result = *value;
    Record(std::move(call));
    return value;
}

template <class T>
constexpr std::size_t IndexOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else if constexpr (std::is_same_v<T, int>) {
        return 2;
    } else if constexpr (std::is_same_v<T, float>) {
        return 3;
    } else {
        static_assert(std::is_same_v<T, std::string>);
        return 4;
    }
}

template <class T>
std::optional<T> InvokeAs(std::string_view className, std::string_view member, bool isField) {
    static_assert(std::is_same_v<std::variant_alternative_t<IndexOf<T>(), NativeValue>, T>);
    auto value = Invoke(className, member, isField, IndexOf<T>());
    if (!value) {
        return std::nullopt;
    }
    return std::get<T>(*value);
}

} // namespace

std::optional<bool> NativeBridge::CallStaticBool(std::string_view className, std::string_view method) {
    return InvokeAs<bool>(className, method, false);
}

std::optional<int> NativeBridge::CallStaticInt(std::string_view className, std::string_view method) {
    return InvokeAs<int>(className, method, false);
}

std::optional<float> NativeBridge::CallStaticFloat(std::string_view className, std::string_view method) {
    return InvokeAs<float>(className, method, false);
}

std::optional<std::string> NativeBridge::CallStaticString(std::string_view className,
                                                          std::string_view method) {
    return InvokeAs<std::string>(className, method, false);
}

bool NativeBridge::CallStatic(std::string_view className, std::string_view method) {
    return Invoke(className, method, false, std::nullopt).has_value();
}

std::optional<int> NativeBridge::GetStaticInt(std::string_view className, std::string_view field) {
    return InvokeAs<int>(className, field, true);
}

std::optional<std::string> NativeBridge::GetStaticString(std::string_view className, std::string_view field) {
    return InvokeAs<std::string>(className, field, true);
}

void NativeBridge::SetStaticMethod(std::string_view className, std::string_view method,
                                   Method implementation) {
    std::lock_guard lock(StateMutex());
    if (implementation) {
        State().methods[KeyOf(className, method)] = std::move(implementation);
    } else {
        State().methods.erase(KeyOf(className, method));
    }
}

void NativeBridge::SetStaticField(std::string_view className, std::string_view field, NativeValue value) {
    std::lock_guard lock(StateMutex());
    State().fields[KeyOf(className, field)] = std::move(value);
}

void NativeBridge::RemoveStaticMethod(std::string_view className, std::string_view method) {
    std::lock_guard lock(StateMutex());
    State().methods.erase(KeyOf(className, method));
}

void NativeBridge::RemoveStaticField(std::string_view className, std::string_view field) {
    std::lock_guard lock(StateMutex());
    State().fields.erase(KeyOf(className, field));
}

std::vector<NativeCall> NativeBridge::Calls() {
    std::lock_guard lock(StateMutex());
    return State().calls;
}

void NativeBridge::ClearCalls() {
    {
        std::lock_guard lock(StateMutex());
        State().calls.clear();
    }
    Journal().Clear();
}

void NativeBridge::ResetToDefaults() {
    BridgeState fresh = DesktopState();
    {
        std::lock_guard lock(StateMutex());
        State() = std::move(fresh);
    }
    WritePermission().store(true);
    Journal().Clear();
}

} // namespace engine
