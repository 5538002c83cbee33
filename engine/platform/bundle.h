// One asset bundle: a zip archive held in memory and read with libzip. Entries are read into
// independent memory, so what was read stays valid after the bundle is released.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class Bundle {
  public:
    static constexpr size_t kMaxEntryBytes = 256u << 20;  // larger entries are refused as unreadable

    // Opens an archive in memory (shared, not copied); null with `error` set when it is unreadable.
    static std::shared_ptr<Bundle> fromBytes(std::string name, std::shared_ptr<const Bytes> bytes,
                                             std::string* error = nullptr);
    // Reads the whole file, then fromBytes; null with `error` set when missing or unreadable.
    static std::shared_ptr<Bundle> fromFile(std::string name, const std::string& path,
                                            std::string* error = nullptr);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }  // the archive as read
    const std::vector<std::string>& entries() const { return entries_; }  // file entries, archive order
    bool contains(std::string_view entry) const;
    // The entry for an asset name: the exact entry, else the first whose name without its extension matches;
    // "" if none.
    std::string resolve(std::string_view asset) const;
    // The same, trying `asset` + `extension` first (a scene and a clip may share a bundle name).
    std::string resolve(std::string_view asset, std::string_view extension) const;
    // The entry's bytes; nullopt with `error` set when absent, too large or corrupt.
    std::optional<Bytes> read(std::string_view entry, std::string* error = nullptr) const;

  private:
    Bundle() = default;

    std::string name_;
    std::shared_ptr<const Bytes> bytes_;
    void* archive_ = nullptr;  // zip_t*
    std::vector<std::string> entries_;
};

}  // namespace engine
