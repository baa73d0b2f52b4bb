#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// File and folder access and JSON save and load, on the caller's paths. An empty path is reported as a
/// warning and nothing happens; a file that cannot be read or written is reported as an error. Writers
/// return whether the bytes reached the file; readers return none on failure. Nothing throws.
class FileHelper {
public:
    /// The last folder name of the path's directory part: "UI/Atlas/ball.png" gives "Atlas".
    [[nodiscard]] static std::string GetDirNameByAssetPath(std::string_view assetPath);

    /// Writes (replaces) the file; its folder must exist.
    static bool WriteTextToPath(std::string_view filePath, std::string_view content);
    /// Appends to the file, creating it when absent; its folder must exist.
    static bool AppendText(std::string_view filePath, std::string_view content);
    /// Writes (replaces) the file; `data` none is reported as an error.
    static bool WriteAllBytesToPath(std::string_view filePath,
                                    std::optional<std::span<const std::uint8_t>> data);

    [[nodiscard]] static std::optional<std::string> ReadText(std::string_view filePath);
    /// The file's lines without their line ends ("\n" or "\r\n"); a last line end adds no empty line.
    [[nodiscard]] static std::optional<std::vector<std::string>> ReadAllLineText(std::string_view filePath);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view filePath);

    /// Deletes the folder and everything in it, if it exists. A file-system root is refused.
    static bool ClearDir(std::string_view dirPath);
    /// Deletes the file if it exists (folders are left alone).
    static bool DeleteFile(std::string_view filePath);
    /// Whether a regular file exists at `filePath`.
    [[nodiscard]] static bool EnsureFlie(std::string_view filePath);
    /// Creates the folder and its parents if they do not exist.
    static bool EnsureDir(std::string_view dirPath);

    /// Writes `pObject` as compact JSON; a null value writes an empty text.
    static bool SaveData(std::string_view fileName, const nlohmann::json& pObject);
    /// Logs the value's JSON type, then appends it as compact JSON.
    static bool AppedData(std::string_view fileName, const nlohmann::json& pObject);
    /// The file parsed as a JSON array whose elements are all objects.
    [[nodiscard]] static std::optional<std::vector<nlohmann::json>> GetObjData(std::string_view fileName);
    /// The file parsed as a JSON object of named values.
    [[nodiscard]] static std::optional<std::map<std::string, nlohmann::json>> GetListData(
        std::string_view fileName);

    /// Creates the directory part of `path` if it does not exist.
    static bool CheckDirectory(std::string_view path);
    static bool WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes);
    static bool WriteAllText(std::string_view path, std::string_view contents);
    /// Each line followed by "\n".
    static bool WriteAllLines(std::string_view path, std::span<const std::string> contents);
};

}  // namespace game
