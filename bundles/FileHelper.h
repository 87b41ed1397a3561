#pragma once

#include <cstdint>
#include <string>

namespace bundles {

// File-system utilities over full paths. Nothing is caught: file-system errors reach the caller as
// std::filesystem::filesystem_error, and a text that is not an absolute URI as std::invalid_argument.
class FileHelper {
public:
    // A missing file is no error.
    static void DeleteFile(const std::string& filePath);
    // Moves filePath onto newFilePath, replacing a file there; the source must exist.
    static void RenameFile(const std::string& filePath, const std::string& newFilePath);
    // The part of path before its last "." followed by newExtension (which brings its own dot);
    // empty when path has no "." or its last "." is its first character.
    static std::string ReplaceExtension(const std::string& path, const std::string& newExtension);
    // The last segment of the URI's path: no query, no fragment, percent-escapes left as they are.
    static std::string GetFileNameFromURL(const std::string& url);
    static int64_t GetFileSizeInBytes(const std::string& filePath);
    // Creates the folder and its missing parents.
    static void CreateDirectory(const std::string& folder);
    // Deletes the folder's files (read-only ones too) and sub-folders, then the folder; a missing
    // folder is no error. Stops at the first entry that cannot be deleted.
    static void DeleteDirectory(const std::string& directoryPath);
    // Called by writers after writing a file; nothing to do on this platform.
    static void DoNotBackupInCloud(const std::string& filePath);
    // The file's text, each line ended by one "\n" whatever its own line end (CR LF, LF or CR), the
    // last line too; a UTF-8 byte-order mark is dropped.
    static std::string GetFileContent(const std::string& filePath);
};

}  // namespace bundles
