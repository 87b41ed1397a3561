/*
 * Reads and writes bundles as one contiguous buffer. Read checks the preamble, the header and each
 * entry's range before the archive takes over the buffer, so File can cut out its view without
 * checking again. Write computes offsets and appends contents in two passes over the same sorted
 * map, and the two passes must keep the same order for the offsets to be right.
 */
#include "platform/content/BundleArchive.h"

#include <limits>

#include "platform/content/ContentError.h"
#include "platform/util/Json.h"

namespace platform {
namespace {

constexpr std::string_view kMagic = "MGBUNDLE1\n";
// The magic's 10 bytes and the 4-byte header length make 14.
constexpr size_t kPreambleSize = kMagic.size() + 4;

[[noreturn]] void Fail(const std::string& what) { throw ContentError("Bundle archive: " + what); }

uint32_t ReadLittleEndian32(std::string_view bytes) {
    uint32_t value = 0;
    // Going through unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise be sign-extended into the higher bits. The bytes 2C 01 00 00 give 44 + 256 = 300.
    // The caller provides at least four bytes.
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

void WriteLittleEndian32(uint32_t value, std::string& out) {
    for (size_t i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

size_t ReadSize(const Json& file, const char* key, size_t index) {
    const auto it = file.find(key);
    if (it == file.end() || !it->is_number_unsigned()) {
        Fail("file " + std::to_string(index) + ": the field '" + key + "' is missing or not a non-negative integer");
    }
    const uint64_t value = it->get<uint64_t>();
    // This can only happen where size_t is narrower than 64 bits; there the cast would silently
    // cut the value.
    if (value > std::numeric_limits<size_t>::max()) Fail("file " + std::to_string(index) + ": '" + key + "' is too large");
    return static_cast<size_t>(value);
}

}  // namespace

BundleArchive BundleArchive::Read(std::string bytes) {
    if (bytes.size() < kPreambleSize || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
        Fail("the data does not start with the bundle magic");
    }
    const size_t headerSize = ReadLittleEndian32(std::string_view(bytes).substr(kMagic.size(), 4));
    // The size check above guarantees that this subtraction does not wrap below zero.
    if (headerSize > bytes.size() - kPreambleSize) Fail("the header runs past the end of the data");
    const size_t dataStart = kPreambleSize + headerSize;
    const size_t dataSize = bytes.size() - dataStart;

    Json header;
    try {
        header = ParseJson(std::string_view(bytes).substr(kPreambleSize, headerSize));
    } catch (const JsonError& error) {
        Fail(std::string("the header is not valid JSON: ") + error.what());
    }
    // A header that is not an object yields end() here, so one test covers both that case and a
    // missing key.
    const auto files = header.is_object() ? header.find("files") : header.end();
    if (files == header.end() || !files->is_array()) Fail("the header has no list of files");

    BundleArchive archive;
    for (size_t i = 0; i < files->size(); ++i) {
        const Json& file = (*files)[i];
        if (!file.is_object()) Fail("file " + std::to_string(i) + " is not an object");
        const auto path = file.find("path");
        if (path == file.end() || !path->is_string() || path->get<std::string>().empty()) {
            Fail("file " + std::to_string(i) + ": the field 'path' is missing, empty or not a string");
        }
        const size_t offset = ReadSize(file, "offset", i);
        const size_t size = ReadSize(file, "size", i);
        // Comparing with the remaining space avoids offset + size, which could overflow. With 100
        // bytes of data, offset 90 and size 20 fail since 20 > 10, while an empty file at offset
        // 100 passes.
        if (offset > dataSize || size > dataSize - offset) {
            Fail("the file '" + path->get<std::string>() + "' lies outside the data");
        }
        // Spans are stored relative to the whole buffer, so File needs no data start. A repeated
        // path makes emplace insert nothing and report false.
        if (!archive.files_.emplace(path->get<std::string>(), Span{dataStart + offset, size}).second) {
            Fail("the file '" + path->get<std::string>() + "' is listed twice");
        }
    }
    archive.bytes_ = std::move(bytes);
    return archive;
}

std::string BundleArchive::Write(const std::map<std::string, std::string>& files) {
    Json list = Json::array();
    size_t offset = 0;
    for (const auto& [path, content] : files) {
        if (path.empty()) Fail("a file path is empty");
        // Files of 3 and 5 bytes get the offsets 0 and 3. The map's sorting makes the result
        // independent of the order in which files were added.
        list.push_back({{"path", path}, {"offset", offset}, {"size", content.size()}});
        offset += content.size();
    }
    std::string header;
    try {
        // Serializing is where invalid UTF-8 shows up, because dump throws on it.
        header = Json{{"files", std::move(list)}}.dump();
    } catch (const Json::exception&) {
        Fail("a file path is not valid UTF-8");
    }
    if (header.size() > std::numeric_limits<uint32_t>::max()) Fail("the header is too large");

    std::string out(kMagic);
    WriteLittleEndian32(static_cast<uint32_t>(header.size()), out);
    out += header;
    for (const auto& [path, content] : files) out += content;
    return out;
}

bool BundleArchive::Contains(std::string_view path) const { return files_.find(path) != files_.end(); }

std::string_view BundleArchive::File(std::string_view path) const {
    const auto it = files_.find(path);
    if (it == files_.end()) throw ContentError("The bundle holds no file '" + std::string(path) + "'");
    // The view points into bytes_ and must not be used after the archive is gone.
    return std::string_view(bytes_).substr(it->second.offset, it->second.size);
}

}  // namespace platform
