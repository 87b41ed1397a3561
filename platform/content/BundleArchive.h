#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// The file format of a content bundle: a magic line, a little-endian 32-bit header length, a JSON
// header listing each file's path, offset and size, then the files' bytes. Offsets count from the
// first byte after the header.
class BundleArchive {
public:
    // Throws ContentError for a bad magic, a bad header, a path given twice, or a file outside the data.
    static BundleArchive Read(std::string bytes);
    // Throws ContentError for an empty path or one that is not valid UTF-8.
    static std::string Write(const std::map<std::string, std::string>& files);

    bool Contains(std::string_view path) const;
    // Throws ContentError for a path the bundle does not hold.
    std::string_view File(std::string_view path) const;

private:
    struct Span {
        size_t offset;
        size_t size;
    };
    std::string bytes_;
    std::map<std::string, Span, std::less<>> files_;
};

}  // namespace platform
