// The replacement's part of the export's design floor: writes the bytes of the given files as the
// new working tables of an exchange directory and puts them in place as the export does (under the
// run lock: the journal, the syncs, the moves and their folders' syncs, the tables replaced kept as
// a step back in the history, the oldest discarded), with nothing of the export's own work beside.
// Benchmark equipment, not part of the product, never a test.
//   relevo_durable QTEMP FILE...
#include <cstdio>
#include <filesystem>

#include "exchange/exchange_session.hpp"
#include "exchange/working_set_replacement.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_with_content.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Uso: relevo_durable CARPETA_DE_INTERCAMBIO ARCHIVO...\n");
        return 2;
    }
    try {
        const quimbo::exchange::ExchangeSession session(argv[1]);
        const quimbo::exchange::StagingFolder staging(session);
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path source = argv[i];
            quimbo::platform::createFileWithContent(staging.path() / source.filename(),
                                                    quimbo::platform::readWholeFile(source));
        }
        quimbo::exchange::replaceWorkingTables(session.folder(),
                                               quimbo::exchange::WhenNotStaged::Keep,
                                               "Relevo de prueba del banco de medidas.");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
