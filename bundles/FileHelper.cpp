/*
 * File, folder and path helpers on top of std::filesystem, without shared state. Deleting
 * something that is not there does nothing, while a failed rename, size query or read throws.
 * ReplaceExtension and GetFileNameFromURL work on the text alone and do not touch the disk.
 * GetFileContent also normalises the text it reads.
 */
#include "bundles/FileHelper.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace bundles {
namespace fs = std::filesystem;

namespace {

bool IsFileEntry(const fs::path& path) {
    // symlink_status does not follow links, so a dangling link or a link to a folder counts as a
    // file entry, and DeleteFile removes the link itself.
    const fs::file_status status = fs::symlink_status(path);
    return fs::exists(status) && !fs::is_directory(status);
}

// scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), followed by ":".
size_t SchemeLength(const std::string& url) {
    // The cast matters: isalpha and isalnum are undefined for negative char values, which
    // non-ASCII bytes can have.
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    size_t i = 1;
    while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' || url[i] == '-' || url[i] == '.')) ++i;
    return i < url.size() && url[i] == ':' ? i : 0;
}

}  // namespace

void FileHelper::DeleteFile(const std::string& filePath) {
    if (IsFileEntry(filePath)) fs::remove(filePath);
}

void FileHelper::RenameFile(const std::string& filePath, const std::string& newFilePath) {
    // rename replaces an existing target in one step; across file systems, copy then delete.
    std::error_code error;
    fs::rename(filePath, newFilePath, error);
    if (!error) return;
    // Only a move between file systems falls back to copying. The source is removed last, so a
    // copy that throws leaves it in place.
    if (error != std::errc::cross_device_link) throw fs::filesystem_error("RenameFile", filePath, newFilePath, error);
    fs::copy_file(filePath, newFilePath, fs::copy_options::overwrite_existing);
    fs::remove(filePath);
}

std::string FileHelper::ReplaceExtension(const std::string& path, const std::string& newExtension) {
    const size_t dot = path.rfind('.');
    // Without a dot, or with the only dot in first place as in ".cfg", the result is empty.
    // Otherwise newExtension must include its dot: "a/b.txt" with ".json" gives "a/b.json".
    if (dot == std::string::npos || dot == 0) return "";
    return path.substr(0, dot) + newExtension;
}

std::string FileHelper::GetFileNameFromURL(const std::string& url) {
    const size_t scheme = SchemeLength(url);
    if (scheme == 0) throw std::invalid_argument("GetFileNameFromURL: '" + url + "' is not an absolute URI");
    std::string rest = url.substr(scheme + 1);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        const size_t pathStart = rest.find('/', 2);
        rest = pathStart == std::string::npos ? "" : rest.substr(pathStart);
    }
    const size_t slash = rest.rfind('/');
    return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

int64_t FileHelper::GetFileSizeInBytes(const std::string& filePath) { return static_cast<int64_t>(fs::file_size(filePath)); }

void FileHelper::CreateDirectory(const std::string& folder) { fs::create_directories(folder); }

void FileHelper::DeleteDirectory(const std::string& directoryPath) {
    // A missing path, a plain file or a link to a folder is left alone.
    if (!fs::is_directory(fs::symlink_status(directoryPath))) return;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    // Entries are collected before anything is deleted, so the iteration does not run over a
    // folder that is changing. Links to folders go with the files and are removed without entering
    // their targets.
    for (const fs::directory_entry& entry : fs::directory_iterator(directoryPath)) {
        (entry.is_directory() && !entry.is_symlink() ? folders : files).push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files) {
        // A link's permissions are its target's; only a plain file is made writable.
        if (!fs::is_symlink(fs::symlink_status(file)))
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        fs::remove(file);
    }
    // Subfolders are emptied and removed first, because remove fails on a folder that still has
    // content.
    for (const fs::path& folder : folders) DeleteDirectory(folder.string());
    fs::remove(directoryPath);
}

void FileHelper::DoNotBackupInCloud(const std::string&) {}

std::string FileHelper::GetFileContent(const std::string& filePath) {
    // Checked up front because some platforms let a stream open a folder and fail only on reading.
    if (fs::is_directory(filePath)) throw fs::filesystem_error("GetFileContent", filePath, std::make_error_code(std::errc::is_a_directory));
    std::ifstream stream(filePath, std::ios::binary);
    if (!stream)
        throw fs::filesystem_error("GetFileContent", filePath, std::error_code(errno != 0 ? errno : ENOENT, std::generic_category()));
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw fs::filesystem_error("GetFileContent", filePath, std::make_error_code(std::errc::io_error));
    // Skips a UTF-8 byte order mark, which is three bytes long.
    const size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;

    std::string text;
    text.reserve(bytes.size() + 1);
    bool lineOpen = false;
    for (size_t i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // A carriage return followed by a line feed is consumed as one line end, so "a\r\nb"
            // becomes "a\nb\n" and not a text with an empty line in between.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            text += '\n';
            lineOpen = false;
        } else {
            text += c;
            lineOpen = true;
        }
    }
    // Ends an unfinished last line: "a" becomes "a\n", while "a\n" and an empty file stay as they
    // are.
    if (lineOpen) text += '\n';
    return text;
}

}  // namespace bundles
