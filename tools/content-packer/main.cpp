// content_packer <content folder> <streaming-assets folder>
#include <cstdio>
#include <exception>

#include "tools/content-packer/ContentPacker.h"

// Exits with 2 for a wrong number of arguments, 1 when packing throws, with the reason on stderr,
// and 0 when the output is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: content_packer <content folder> <streaming-assets folder>\n");
        return 2;
    }
    try {
        tools::ContentPacker::Pack(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content_packer: %s\n", error.what());
        return 1;
    }
    return 0;
}
