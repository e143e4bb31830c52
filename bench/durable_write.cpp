// The durable part of the export's floor: writes the bytes of the given files as new files in a
// folder and syncs them to disk the way the export writes its tables (one batch of syncs, then the
// folder's entries). Benchmark equipment, not part of the product, never a test.
//   escritura_durable DEST FILE...
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/file_with_content.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Uso: escritura_durable DESTINO ARCHIVO...\n");
        return 2;
    }
    try {
        const std::filesystem::path destination = argv[1];
        std::vector<std::filesystem::path> written;
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path source = argv[i];
            written.push_back(destination / source.filename());
            quimbo::platform::createFileWithContent(written.back(),
                                                    quimbo::platform::readWholeFile(source));
        }
        if (!quimbo::platform::payOwedSyncs(written).empty()) {
            return 1;
        }
        quimbo::platform::syncDirectory(destination);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
