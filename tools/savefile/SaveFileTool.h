#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The save-file tool: shows any model file or picture progress record as JSON and writes one from JSON,
// through the same field lists the game reads and writes them with. For support and debugging; never
// linked into the game.
class SaveFileTool {
public:
    // The command line without the program name; the exit code (0 done, 1 failed, 2 usage).
    static int Run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

    // The file's model as indented JSON. `typeName` names the class the file must hold; empty takes the
    // class the file names (its root record). nullopt with `error` set on failure.
    static std::optional<std::string> ToJson(const std::vector<std::uint8_t>& bytes,
                                             const std::string& typeName, std::string* error,
                                             std::string* foundType = nullptr);
    // The JSON read leniently into `typeName` and written in the record format. Members that were skipped
    // are listed in `skipped`.
    static std::optional<std::vector<std::uint8_t>> FromJson(std::string_view json,
                                                             const std::string& typeName, std::string* error,
                                                             std::vector<std::string>* skipped);

    // The class a file of that name holds: a model file by its name, any other "<key>.save" a progress
    // record; empty when the name says nothing.
    static std::string TypeForFileName(std::string_view fileName);
    static std::vector<std::string> KnownTypes();
    static std::string Usage();
};
