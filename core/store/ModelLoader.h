#pragma once

#include "core/debug/DebugManager.h"
#include "core/store/ModelFiles.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

// The frame-stepped reads of the model store. Files are read and decoded on the worker pool, one file per
// work item; the task polls the outcome once a frame and hands the new model to its callback on the main
// thread. Every load ends in exactly one callback, with null when nothing usable was found (unless the
// task is stopped first, as when its runner goes).
class ModelLoader {
public:
    template <class T>
    using Callback = std::function<void(std::unique_ptr<T>)>;

    // One binary file: null at once when there is no file, else read on a worker.
    template <engine::nrbf::Model T>
    static engine::Task LoadFileAsync(std::string localPath, Callback<T> callback) {
        std::unique_ptr<T> model;
        if (engine::Files::IsFile(localPath)) {
            co_await ReadOnWorker<T>(localPath, false, &model);
        }
        Call(callback, std::move(model));
    }

    // A model with every fallback: the file in the persistent folder, its ".old" copy, the same two in the
    // previous data folder, then the packaged JSON default (alone when ignoreSaved).
    template <engine::nrbf::Model T>
    static engine::Task LoadAsync(std::string fileName, Callback<T> callback, bool ignoreSaved,
                                  std::string path) {
        std::unique_ptr<T> model;
        if (!ignoreSaved) {
            const std::string current = ModelFiles::GetLocalPath(fileName, path, false, false);
            std::string previous = ModelFiles::GetLocalPath(fileName, path, false, true);
            // A previous folder that is the current one holds nothing new.
            if (previous == current) {
                previous.clear();
            }
            // A named array rather than a braced list: the loop's range lives across the awaits.
            const std::array<std::string, 2> localPaths{current, previous};
            for (const std::string& localPath : localPaths) {
                if (localPath.empty()) {
                    continue;
                }
                // Missing files cost no frame: only a file that is there goes to a worker.
                if (engine::Files::IsFile(localPath)) {
                    co_await ReadOnWorker<T>(localPath, false, &model);
                }
                if (model) {
                    Call(callback, std::move(model));
                    co_return;
                }
                if (localPath == current && engine::Files::IsFile(localPath)) {
                    // Whatever is read next, the damaged file must not be moved over the ".old" copy.
                    ModelFiles::MarkPrimaryUnread(localPath);
                }
                if (engine::Files::IsFile(localPath + ".old")) {
                    co_await ReadOnWorker<T>(localPath + ".old", false, &model);
                }
                if (model) {
                    DebugManager::LogException(std::runtime_error("Lost primary save file: " + fileName));
                    Call(callback, std::move(model));
                    co_return;
                }
            }
        }
        const std::string packaged = ModelFiles::GetLocalPath(fileName, path, true, false);
        // Packaged defaults are optional; most models have none.
        if (!packaged.empty() && engine::Files::IsFile(packaged + ".json")) {
            co_await ReadOnWorker<T>(packaged + ".json", true, &model);
        }
        Call(callback, std::move(model));
    }

private:
    // A sub-task: reads one file on a worker (binary or packaged JSON) and leaves the model in *slot.
    template <engine::nrbf::Model T>
    static engine::Task ReadOnWorker(std::string localPath, bool json, std::unique_ptr<T>* slot) {
        engine::WorkerResult<std::unique_ptr<T>> result = engine::WorkerPool::Shared().Run([localPath, json] {
            return json ? ModelFiles::ReadJsonModel<T>(localPath) : ModelFiles::ReadModel<T>(localPath);
        });
        // A named wait: GCC 12 destroys the captures of a capturing lambda in a temporary co_await operand
        // twice.
        engine::WaitUntil done{[result] {
            return result.IsDone();
        }};
        co_await std::move(done);
        if (result.IsFailed()) {
            ModelFiles::LogReadFailure(localPath, result.Error());
        }
        if (std::optional<std::unique_ptr<T>> taken = result.Take()) {
            *slot = std::move(*taken);
        }
    }

    template <class T>
    static void Call(const Callback<T>& callback, std::unique_ptr<T> model) {
        if (callback) {
            callback(std::move(model));
        }
    }
};
