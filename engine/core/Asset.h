#pragma once

#include <string>
#include <vector>

namespace engine {

/// Base of everything loaded from the resources folder. Shared between the cache and its users;
/// `Resources::UnloadUnusedAssets` drops those that only the cache still holds.
class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// The file name without folder and extension ("Red" for "BallMats/Red").
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The resource path it was loaded by, without extension.
    [[nodiscard]] const std::string& Path() const { return _path; }

protected:
    /// An edited copy of an asset keeps the name and path it was known by.
    void TakeNameOf(const Asset& other) {
        _name = other._name;
        _path = other._path;
    }

private:
    friend class Resources;
    std::string _name;
    std::string _path;
};

/// Raw bytes of a packaged file: text, JSON or binary data.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}
    [[nodiscard]] const std::string& Text() const { return _bytes; }

private:
    std::string _bytes;
};

}  // namespace engine
