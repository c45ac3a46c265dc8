#pragma once

#include "engine/platform/nrbf/JsonModelReader.h"
#include "engine/platform/nrbf/JsonModelWriter.h"
#include "engine/platform/nrbf/ModelReader.h"
#include "engine/platform/nrbf/ModelWriter.h"
#include "engine/platform/nrbf/Reader.h"
#include "engine/platform/nrbf/Writer.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Entry points for model classes: one field list (see ModelTraits.h) drives the binary reader and
// writer and the JSON reader and writer. None of these throws.
namespace engine::nrbf {

template <Model T>
Result<Document> ToDocument(const T& model, const WriteSettings& settings = {}) {
    try {
        Document document;
        ModelWriter writer(document, settings);
        document.SetRoot(writer.WriteModel(model));
        return document;
    } catch (const std::exception& exception) {
        return Result<Document>::Failure(std::string("failed to build the graph: ") + exception.what());
    }
}

template <Model T>
Result<std::vector<uint8_t>> WriteBinary(const T& model, const WriteSettings& settings = {}) {
    Result<Document> document = ToDocument(model, settings);
    if (!document) {
        return Error{document.error()};
    }
    return Writer::Write(document.value());
}

// A new T (constructor defaults) filled from the graph; its root must be of class T::TypeName.
template <Model T>
Result<T> FromDocument(const Document& document, int maxDepth = 64) {
    try {
        T model{};
        ModelReader reader(maxDepth);
        if (!reader.ReadRoot(document, model)) {
            return Error{reader.error()};
        }
        return model;
    } catch (const std::exception& exception) {
        return Error{std::string("failed to read the model: ") + exception.what()};
    }
}

template <Model T>
Result<T> ReadBinary(std::span<const uint8_t> bytes, const ReaderOptions& options = {}) {
    Result<Document> document = Reader::Read(bytes, options);
    if (!document) {
        return Error{document.error()};
    }
    return FromDocument<T>(document.value(), options.maxDepth);
}

// Members that failed to parse are skipped and listed in `skipped` when given. Only an ordered_json
// itself binds here (text of any kind goes to the overload below, instead of becoming a JSON string).
template <Model T, class Json>
requires std::same_as<Json, nlohmann::ordered_json> Result<T>
ReadJson(const Json& json, std::vector<std::string>* skipped = nullptr) {
    try {
        T model{};
        JsonModelReader reader;
        const bool ok = reader.ReadRoot(json, model);
        if (skipped != nullptr) {
            *skipped = reader.skipped();
        }
        if (!ok) {
            return Error{reader.error()};
        }
        return model;
    } catch (const std::exception& exception) {
        return Error{std::string("failed to read the JSON document: ") + exception.what()};
    }
}

template <Model T>
Result<T> ReadJson(std::string_view text, std::vector<std::string>* skipped = nullptr) {
    try {
        const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            return Error{"not a JSON document"};
        }
        return ReadJson<T>(json, skipped);
    } catch (const std::exception& exception) {
        return Error{std::string("failed to parse the JSON document: ") + exception.what()};
    }
}

template <Model T>
nlohmann::ordered_json ToJson(const T& model) {
    return JsonModelWriter::ToJson(model);
}

// Compact text unless `indent` is 0 or more; ill-formed UTF-8 in strings becomes U+FFFD.
template <Model T>
Result<std::string> WriteJson(const T& model, int indent = -1) {
    try {
        return JsonModelWriter::ToJson(model).dump(indent, ' ', false,
                                                   nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& exception) {
        return Result<std::string>::Failure(std::string("failed to write the JSON document: ") +
                                            exception.what());
    }
}

} // namespace engine::nrbf
