// Makes the shipped colour-by-number drawings with the coloring-model editor: for each drawing id
// given, the layered model of the content sources' world list is built cell by cell in the editor
// and the world file the editor saves is written to <content>/Voxel/Drawings/<id>.dat.
#include <unistd.h>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/util/AtomicFile.h"
#include "tools/drawing-author/DrawingAuthor.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: voxel_drawing_author CONTENT_DIR STREAMING_DIR DRAWING_ID...\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path streaming = argv[2];
    const std::filesystem::path work = std::filesystem::temp_directory_path() / ("voxel-drawing-author-" + std::to_string(::getpid()));
    for (int i = 3; i < argc; ++i) {
        const std::string drawingId = argv[i];
        try {
            const tools::DrawingAuthor::Source source = tools::DrawingAuthor::ReadSource(content, drawingId);
            tools::DrawingAuthor author(streaming, work);
            const std::string file = author.Make(source);
            const std::filesystem::path out = content / "Voxel" / "Drawings" / (drawingId + ".dat");
            std::filesystem::create_directories(out.parent_path());
            if (!platform::WriteFileAtomically(out, file)) {
                std::fprintf(stderr, "voxel_drawing_author: %s: cannot write %s\n", drawingId.c_str(), out.c_str());
                return 1;
            }
            std::printf("voxel_drawing_author: %s: %zu model cells, wrote %s (%zu bytes)\n", drawingId.c_str(), source.model.Cells().size(),
                        out.c_str(), file.size());
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "voxel_drawing_author: %s: %s\n", drawingId.c_str(), failure.what());
            return 1;
        }
    }
    return 0;
}
