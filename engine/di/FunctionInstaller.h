#pragma once

#include "engine/di/IInstaller.h"

#include <functional>
#include <utility>

namespace engine {

// An installer given as a function, for small contexts and tests.
class FunctionInstaller final : public IInstaller {
public:
    explicit FunctionInstaller(std::function<void(Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Container& container) override {
        if (_install) {
            _install(container);
        }
    }

private:
    std::function<void(Container&)> _install;
};

} // namespace engine
