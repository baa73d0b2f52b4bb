/*
 * Wraps std::filesystem and file streams so that failures are logged and returned as false or an
 * empty optional. Public calls check for an empty path, then pass through the private WriteFile,
 * ReadFile or ReadJson, which do the actual work and reporting. The JSON and line functions are
 * built on the text ones, and the WriteAll functions create the parent folder before writing. File
 * system calls use the error_code overloads, so an ordinary disk error does not surface as an
 * exception.
 */
#include "game/tool/FileHelper.h"
#include "game/flow/Logger.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace game {
namespace {

namespace fs = std::filesystem;

// Treats the bytes as UTF-8. A plain char path would be read in the system code page on Windows
// and break non-ASCII names.
fs::path ToPath(std::string_view text) {
    return fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// Binary mode keeps line endings and bytes as given on every platform. The mode decides between
// replacing (trunc) and extending (app).
bool WriteFile(std::string_view filePath, std::span<const char> bytes, std::ios::openmode mode) {
    std::ofstream stream(ToPath(filePath), mode | std::ios::binary);
    if (stream) {
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check below, because buffered data may reach the disk only now and a
        // full disk would otherwise go unnoticed.
        stream.close();
    }
    if (!stream) {
        Logger::LogError("FileHelper cannot write {}", filePath);
        return false;
    }
    return true;
}

std::optional<std::string> ReadFile(std::string_view filePath) {
    std::error_code error;
    std::ifstream stream(ToPath(filePath), std::ios::binary);
    // On some systems a directory opens like a file, so it is ruled out explicitly.
    if (!stream || fs::is_directory(ToPath(filePath), error)) {
        Logger::LogError("FileHelper cannot read {}", filePath);
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        Logger::LogError("FileHelper cannot read {}", filePath);
        return std::nullopt;
    }
    return content;
}

std::optional<nlohmann::json> ReadJson(std::string_view fileName) {
    if (fileName.empty()) {
        Logger::LogWarning("Filepath is null!");
        return std::nullopt;
    }
    const auto text = ReadFile(fileName);
    if (!text) {
        return std::nullopt;
    }
    // The false argument turns exceptions off: broken text, including an empty file, comes back as
    // a discarded value.
    auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        Logger::LogError("FileHelper: {} is not valid JSON", fileName);
        return std::nullopt;
    }
    return value;
}

// Gives compact, single-line JSON. A null value becomes empty text and not the word null, so a
// file saved from null is empty and ReadJson rejects it.
std::string JsonText(const nlohmann::json& value) {
    if (value.is_null()) {
        return {};
    }
    // Replacing broken UTF-8 instead of throwing keeps a bad string from aborting the write.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FileHelper::GetDirNameByAssetPath(std::string_view assetPath) {
    if (assetPath.empty()) {
        Logger::LogError("FileHelper GetDirNameByAssetPath assetPath is null or empty! ");
        return {};
    }
    // Cuts off the file name, then keeps what follows the next slash to the left. "a/b/c.png"
    // gives "b", "b/c.png" also gives "b", and "c.png" gives an empty string. Only forward slashes
    // count as separators.
    const std::size_t lastSlash = assetPath.rfind('/');
    if (lastSlash == std::string_view::npos) {
        return {};
    }
    const std::string_view directory = assetPath.substr(0, lastSlash);
    const std::size_t folderStart = directory.rfind('/');
    return std::string(folderStart == std::string_view::npos ? directory : directory.substr(folderStart + 1));
}

bool FileHelper::WriteTextToPath(std::string_view filePath, std::string_view content) {
    if (filePath.empty()) {
        Logger::LogWarning("Filepath is null!");
        return false;
    }
    return WriteFile(filePath, content, std::ios::trunc);
}

bool FileHelper::AppendText(std::string_view filePath, std::string_view content) {
    if (filePath.empty()) {
        Logger::LogWarning("Filepath is null!");
        return false;
    }
    return WriteFile(filePath, content, std::ios::app);
}

bool FileHelper::WriteAllBytesToPath(std::string_view filePath,
                                     std::optional<std::span<const std::uint8_t>> data) {
    if (filePath.empty()) {
        Logger::LogWarning("Filepath is null or empty!");
        return false;
    }
    // A missing value is an error, while an empty span is valid and leaves an empty file.
    if (!data) {
        Logger::LogError("WriteAllBytesToPath data can not be null!");
        return false;
    }
    return WriteFile(filePath, {reinterpret_cast<const char*>(data->data()), data->size()}, std::ios::trunc);
}

std::optional<std::string> FileHelper::ReadText(std::string_view filePath) {
    if (filePath.empty()) {
        Logger::LogWarning("Filepath is null!");
        return std::nullopt;
    }
    return ReadFile(filePath);
}

// Splits at \n and drops one \r before it, so Windows and Unix files read alike. "a\r\n\nb" gives
// "a", "" and "b". A final newline adds no extra empty line, and an empty file gives an empty
// list, not none.
std::optional<std::vector<std::string>> FileHelper::ReadAllLineText(std::string_view filePath) {
    const auto text = ReadText(filePath);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        const std::size_t next = end == std::string::npos ? text->size() : end + 1;
        end = end == std::string::npos ? text->size() : end;
        // The end > start test keeps the look-back inside the current line; for an empty first
        // line end - 1 would wrap around.
        if (end > start && (*text)[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text->substr(start, end - start));
        start = next;
    }
    return lines;
}

std::optional<std::vector<std::uint8_t>> FileHelper::ReadBytes(std::string_view filePath) {
    const auto text = ReadText(filePath);
    if (!text) {
        return std::nullopt;
    }
    // Each char is converted modulo 256, so a byte held as -1 comes out as 255.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// Deletes the directory itself along with its contents; a caller that needs it again has to call
// EnsureDir. The root check also compares the resolved path, so "/tmp/.." is refused like "/".
bool FileHelper::ClearDir(std::string_view dirPath) {
    if (dirPath.empty()) {
        Logger::LogWarning("dirPath is null!");
        return false;
    }
    const fs::path path = ToPath(dirPath);
    std::error_code error;
    // A path that is missing or not a directory counts as done, and a file there is left alone.
    if (!fs::is_directory(path, error)) {
        return true;
    }
    // A slip such as "/" or "C:/" would wipe a whole file system; no caller means that.
    if (fs::weakly_canonical(path, error) == path.root_path() || path.relative_path().empty()) {
        Logger::LogError("FileHelper ClearDir refuses to delete the file-system root {}", dirPath);
        return false;
    }
    fs::remove_all(path, error);
    // remove_all clears the code on success, so nothing left over from the earlier checks is read
    // here.
    if (error) {
        Logger::LogError("FileHelper cannot delete {}: {}", dirPath, error.message());
        return false;
    }
    return true;
}

bool FileHelper::DeleteFile(std::string_view filePath) {
    if (filePath.empty()) {
        Logger::LogWarning("filePath is null!");
        return false;
    }
    const fs::path path = ToPath(filePath);
    std::error_code error;
    // Success means that no regular file is left at the path. A missing file answers true, and so
    // does a directory, which stays in place.
    if (!fs::is_regular_file(path, error)) {
        return true;
    }
    fs::remove(path, error);
    if (error) {
        Logger::LogError("FileHelper cannot delete {}: {}", filePath, error.message());
        return false;
    }
    return true;
}

// Only tests for a regular file and creates nothing, unlike EnsureDir. An empty path answers false
// without a log line.
bool FileHelper::EnsureFlie(std::string_view filePath) {
    std::error_code error;
    return !filePath.empty() && fs::is_regular_file(ToPath(filePath), error);
}

bool FileHelper::EnsureDir(std::string_view dirPath) {
    if (dirPath.empty()) {
        Logger::LogWarning("dirPath is null!");
        return false;
    }
    std::error_code error;
    fs::create_directories(ToPath(dirPath), error);
    // Judged by the error code and not by the return value, which is false when the directory
    // already exists.
    if (error) {
        Logger::LogError("FileHelper cannot create {}: {}", dirPath, error.message());
        return false;
    }
    return true;
}

bool FileHelper::SaveData(std::string_view fileName, const nlohmann::json& pObject) {
    return WriteTextToPath(fileName, JsonText(pObject));
}

bool FileHelper::AppedData(std::string_view fileName, const nlohmann::json& pObject) {
    Logger::Log("FileHelper AppedData type: {}", pObject.type_name());
    // Nothing is put between appends: adding {"a":1} twice leaves {"a":1}{"a":1} in the file.
    return AppendText(fileName, JsonText(pObject));
}

// All or nothing: one element that is not an object rejects the whole list. An empty list is valid
// and gives an empty vector, which callers can tell apart from none.
std::optional<std::vector<nlohmann::json>> FileHelper::GetObjData(std::string_view fileName) {
    auto value = ReadJson(fileName);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        Logger::LogError("FileHelper: {} does not hold a JSON list", fileName);
        return std::nullopt;
    }
    std::vector<nlohmann::json> objects;
    for (auto& element : *value) {
        if (!element.is_object()) {
            Logger::LogError("FileHelper: {} holds a list element that is not an object", fileName);
            return std::nullopt;
        }
        // The parsed document is local and dropped afterwards, so its elements are moved out, not
        // copied.
        objects.push_back(std::move(element));
    }
    return objects;
}

std::optional<std::map<std::string, nlohmann::json>> FileHelper::GetListData(std::string_view fileName) {
    auto value = ReadJson(fileName);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        Logger::LogError("FileHelper: {} does not hold a JSON object", fileName);
        return std::nullopt;
    }
    // The top-level names become the keys, in the map's sorted order; the values may be of any
    // JSON type.
    std::map<std::string, nlohmann::json> named;
    for (auto& [name, element] : value->items()) {
        named.emplace(name, std::move(element));
    }
    return named;
}

// Creates the folder that will hold the path, not the path itself: "a/b/c.txt" makes "a/b".
bool FileHelper::CheckDirectory(std::string_view path) {
    if (path.empty()) {
        Logger::LogWarning("Filepath is null!");
        return false;
    }
    const fs::path parent = ToPath(path).parent_path();
    // A bare file name has no parent part and needs no folder.
    if (parent.empty()) {
        return true;
    }
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        Logger::LogError("FileHelper cannot create the folder of {}: {}", path, error.message());
        return false;
    }
    return true;
}

bool FileHelper::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) {
    // The folder has to exist before the stream opens, since opening a file does not create it. If
    // that fails, && skips the write.
    return CheckDirectory(path) && WriteAllBytesToPath(path, bytes);
}

bool FileHelper::WriteAllText(std::string_view path, std::string_view contents) {
    return CheckDirectory(path) && WriteTextToPath(path, contents);
}

// Every line gets a newline, the last one too: "a" and "b" become "a\nb\n", which ReadAllLineText
// turns back into the same two lines. An empty list leaves an empty file.
bool FileHelper::WriteAllLines(std::string_view path, std::span<const std::string> contents) {
    std::string text;
    for (const std::string& line : contents) {
        text += line;
        text += '\n';
    }
    return WriteAllText(path, text);
}

}  // namespace game
