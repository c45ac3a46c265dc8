/*
 * Converts model files between their binary form and JSON, as a command line tool and as callable
 * functions. Run takes the arguments apart and passes them to Print or Write, which handle files
 * and streams and leave the conversion to ToJson and FromJson. These look the class up by name in
 * one table, whose entries hide the concrete model type behind two functions. To support another
 * model, add it to that table; lookup, file name matching and the list of known types all read
 * from it.
 */
#include "tools/savefile/SaveFileTool.h"

#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MagicItemsModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/NumbersModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ProgressImagesModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/ServersModel.h"
#include "core/models/SettingsModel.h"
#include "core/models/UserDataModel.h"
#include "core/models/VersionsModel.h"
#include "core/store/TopBannersModel.h"
#include "engine/platform/Files.h"
#include "engine/platform/nrbf/Serialization.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {

// One supported class. `fileName` is empty for a class that has no fixed file name, and such an
// entry can be found by type name only. The two functions have the same signature for each model,
// so the callers need no templates.
struct FileType {
    std::string typeName;
    std::string fileName;
    std::function<engine::nrbf::Result<std::string>(const engine::nrbf::Document&)> toJson;
    std::function<engine::nrbf::Result<std::vector<std::uint8_t>>(std::string_view,
                                                                  std::vector<std::string>*)>
        fromJson;
};

// Builds the table row for T. The lambdas capture nothing, as T is fixed when the template is
// instantiated, so a row can be copied and kept freely.
template <class T>
FileType Entry(std::string_view fileName) {
    FileType type;
    type.typeName = std::string(T::TypeName);
    type.fileName = std::string(fileName);
    type.toJson = [](const engine::nrbf::Document& document) -> engine::nrbf::Result<std::string> {
        // Two steps, each of which can fail: the document is first read into the model, then the
        // model is written as JSON. An error from the first is passed on unchanged.
        engine::nrbf::Result<T> model = engine::nrbf::FromDocument<T>(document);
        if (!model) {
            return engine::nrbf::Error{model.error()};
        }
        return engine::nrbf::WriteJson(model.value(), 2);
    };
    type.fromJson = [](std::string_view json,
                       std::vector<std::string>* skipped) -> engine::nrbf::Result<std::vector<std::uint8_t>> {
        // Going through the model means the binary is written from T's own members. `skipped` is
        // passed along for the reader to report members it did not use.
        engine::nrbf::Result<T> model = engine::nrbf::ReadJson<T>(json, skipped);
        if (!model) {
            return engine::nrbf::Error{model.error()};
        }
        return engine::nrbf::WriteBinary(model.value());
    };
    return type;
}

// Built on the first call and constant from then on, so pointers into it, as FindType returns
// them, stay valid. File names are matched in this order, and the first match wins.
const std::vector<FileType>& Types() {
    static const std::vector<FileType> types = {
        Entry<VersionsModel>(VersionsModel::FileName),
        Entry<ServersModel>(ServersModel::FileName),
        Entry<LocalizationModel>(LocalizationModel::FileName),
        Entry<UserDataModel>(UserDataModel::FileName),
        Entry<CategoriesModel>(CategoriesModel::FileName),
        Entry<ProgressImagesModel>(ProgressImagesModel::FileName),
        Entry<ImagesModel>(ImagesModel::FileName),
        Entry<MusicsModel>(MusicsModel::FileName),
        Entry<SettingsModel>(SettingsModel::FileName),
        Entry<RemoteConfigModel>(RemoteConfigModel::FileName),
        Entry<MagicItemsModel>(MagicItemsModel::FileName),
        Entry<OurGamesModel>(OurGamesModel::FileName),
        Entry<CollectionsModel>(CollectionsModel::FileName),
        Entry<EventsModel>(EventsModel::FileName),
        Entry<TopBannersModel>(TopBannersModel::FileName),
        Entry<VersionsModel::ConfigModel>(VersionsModel::ConfigModel::FileName),
        Entry<UserDataModel::ProgressImagesModel::SavedImageModel>(""),
        Entry<NumbersModel>(""),
    };
    return types;
}

// Exact, case-sensitive match on the class name; null when the table has no such class.
const FileType* FindType(std::string_view typeName) {
    for (const FileType& type : Types()) {
        if (type.typeName == typeName) {
            return &type;
        }
    }
    return nullptr;
}

std::string KnownTypesText() {
    std::string text;
    for (const std::string& name : SaveFileTool::KnownTypes()) {
        // The line break comes before each name, so the text can follow directly after a colon.
        text += "\n  " + name;
    }
    return text;
}

// Splits "--type X" out of the arguments.
bool TakeTypeOption(std::vector<std::string>& arguments, std::string& typeName) {
    // Returns false only when "--type" is the last argument and has no value. Without the option
    // it returns true and leaves typeName as it was, so an empty name means that none was given.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--type") {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            typeName = arguments[i + 1];
            // Option and value both go, so the commands can count what is left: {"a.save",
            // "--type", "X"} becomes {"a.save"}. Only the first "--type" is taken; a second stays
            // and counts as ordinary arguments.
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return true;
        }
    }
    return true;
}

int Print(const std::vector<std::string>& arguments, const std::string& typeName, std::ostream& out,
          std::ostream& err) {
    if (arguments.size() != 1) {
        err << SaveFileTool::Usage();
        return 2;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(arguments[0]);
    if (!bytes) {
        err << "Cannot read " << arguments[0] << "\n";
        return 1;
    }
    std::string error;
    std::string found;
    const std::optional<std::string> json = SaveFileTool::ToJson(*bytes, typeName, &error, &found);
    if (!json) {
        err << arguments[0] << ": " << error << "\n";
        return 1;
    }
    // The class name goes to the error stream, so standard output holds nothing but the JSON and
    // can be redirected to a file.
    err << arguments[0] << ": " << found << "\n";
    out << *json << "\n";
    return 0;
}

// Takes typeName by value because it is filled in here when the option was not given. The target
// is touched only after the whole input has been read and converted, so bad JSON leaves the
// existing file alone.
int Write(const std::vector<std::string>& arguments, std::string typeName, std::istream& in,
          std::ostream& err) {
    if (arguments.size() != 2) {
        err << SaveFileTool::Usage();
        return 2;
    }
    const std::string& source = arguments[0];
    const std::string& target = arguments[1];
    if (typeName.empty()) {
        // Only the last part of the path counts, so the directory has no influence on the class
        // chosen.
        typeName = SaveFileTool::TypeForFileName(std::filesystem::path(target).filename().string());
    }
    if (typeName.empty()) {
        err << "The file name " << target << " names no model; give --type, one of:" << KnownTypesText()
            << "\n";
        return 2;
    }
    std::string json;
    // A source of "-" reads standard input to its end.
    if (source == "-") {
        json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (std::optional<std::string> text = engine::Files::ReadAllText(source)) {
        json = std::move(*text);
    } else {
        err << "Cannot read " << source << "\n";
        return 1;
    }
    std::string error;
    std::vector<std::string> skipped;
    const std::optional<std::vector<std::uint8_t>> bytes =
        SaveFileTool::FromJson(json, typeName, &error, &skipped);
    // Listed before the result is checked, so members skipped ahead of a failure are reported too.
    for (const std::string& member : skipped) {
        err << "skipped " << member << "\n";
    }
    if (!bytes) {
        err << source << ": " << error << "\n";
        return 1;
    }
    // As the game writes: the file it replaces stays beside it as ".old".
    if (!engine::Files::ReplaceWithBackup(target, *bytes)) {
        err << "Cannot write " << target << "\n";
        return 1;
    }
    err << target << ": " << typeName << ", " << bytes->size() << " bytes\n";
    return 0;
}

} // namespace

// `error` must not be null, as it is written on every failure; `foundType` may be. An empty
// typeName means that the class is taken from the file's root object.
std::optional<std::string> SaveFileTool::ToJson(const std::vector<std::uint8_t>& bytes,
                                                const std::string& typeName, std::string* error,
                                                std::string* foundType) {
    engine::nrbf::Result<engine::nrbf::Document> document = engine::nrbf::Reader::Read(bytes);
    if (!document) {
        *error = "not a save file: " + document.error();
        return std::nullopt;
    }
    const engine::nrbf::ClassObject* root = document->rootClass();
    // A document without a root object gives an empty name, which the error text below shows as
    // "no object".
    const std::string rootName = root ? root->name() : std::string();
    // A class given by the caller takes precedence over the one the file names.
    const std::string name = typeName.empty() ? rootName : typeName;
    const FileType* type = FindType(name);
    if (type == nullptr) {
        *error = "the file holds " + (rootName.empty() ? std::string("no object") : rootName) +
                 ", which this tool does not know; known:" + KnownTypesText();
        return std::nullopt;
    }
    // Set before the conversion, so the caller learns the class even when the conversion fails.
    if (foundType != nullptr) {
        *foundType = type->typeName;
    }
    engine::nrbf::Result<std::string> json = type->toJson(document.value());
    if (!json) {
        *error = json.error();
        return std::nullopt;
    }
    return std::move(json).value();
}

// Unlike ToJson, this has nothing to derive the class from, so typeName must name one from the
// table. `error` must not be null here either.
std::optional<std::vector<std::uint8_t>> SaveFileTool::FromJson(std::string_view json,
                                                                const std::string& typeName,
                                                                std::string* error,
                                                                std::vector<std::string>* skipped) {
    const FileType* type = FindType(typeName);
    if (type == nullptr) {
        *error = "unknown class " + typeName + "; known:" + KnownTypesText();
        return std::nullopt;
    }
    engine::nrbf::Result<std::vector<std::uint8_t>> bytes = type->fromJson(json, skipped);
    if (!bytes) {
        *error = bytes.error();
        return std::nullopt;
    }
    return std::move(bytes).value();
}

std::string SaveFileTool::TypeForFileName(std::string_view fileName) {
    // The table goes first because its file names may end in ".save" as well: "Images.save" has to
    // find its own model before the suffix rule below claims it.
    for (const FileType& type : Types()) {
        if (!type.fileName.empty() && type.fileName == fileName) {
            return type.typeName;
        }
    }
    constexpr std::string_view Suffix = ".save";
    // The name must be longer than the suffix, so a bare ".save" matches nothing and the
    // subtraction cannot wrap around. For "cat.save", 8 > 5 and the substring from position 3 is
    // ".save".
    if (fileName.size() > Suffix.size() && fileName.substr(fileName.size() - Suffix.size()) == Suffix) {
        return std::string(UserDataModel::ProgressImagesModel::SavedImageModel::TypeName);
    }
    // An empty result means that the name tells nothing; Write then asks for --type.
    return {};
}

std::vector<std::string> SaveFileTool::KnownTypes() {
    std::vector<std::string> names;
    for (const FileType& type : Types()) {
        // Text for display: with the file name in brackets it is no longer a name that --type
        // would accept.
        names.push_back(type.fileName.empty() ? type.typeName : type.typeName + " (" + type.fileName + ")");
    }
    return names;
}

std::string SaveFileTool::Usage() {
    return "Usage:\n"
           "  savefile print <file> [--type <class>]          the file as JSON on stdout\n"
           "  savefile write <json file|-> <file> [--type <class>]\n"
           "                                                  a file from JSON (the old one kept as .old)\n"
           "  savefile types                                  the classes the tool knows\n"
           "The class comes from the file itself when printing, and from the target's name when writing\n"
           "(\"Images.save\" and the other model files; any other \"<key>.save\" is a progress record).\n";
}

// Returns the exit code: 0 for success, 1 when a file cannot be read, converted or written, 2 for
// wrong usage.
int SaveFileTool::Run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    // Help that was asked for goes to `out` with code 0; a call without arguments gets the same
    // text on `err` with code 2.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        (arguments.empty() ? err : out) << Usage();
        return arguments.empty() ? 2 : 0;
    }
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    std::string typeName;
    // Taken out before the command is looked at, so the option may stand anywhere after the
    // command.
    if (!TakeTypeOption(rest, typeName)) {
        err << Usage();
        return 2;
    }
    const std::string& command = arguments[0];
    if (command == "print") {
        return Print(rest, typeName, out, err);
    }
    if (command == "write") {
        return Write(rest, typeName, in, err);
    }
    // Any leftover argument makes this fall through to the usage message, as an unknown command
    // does.
    if (command == "types" && rest.empty()) {
        for (const std::string& name : KnownTypes()) {
            out << name << "\n";
        }
        return 0;
    }
    err << Usage();
    return 2;
}
