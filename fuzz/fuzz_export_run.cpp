// The whole export run on an arbitrary Séneca file, into a scratch exchange directory.
#include <cstdint>

#include "access/table.hpp"
#include "app/export_run.hpp"
#include "common/error.hpp"
#include "export/time_frames.hpp"
#include "fuzz/fuzz_runs.hpp"
#include "fuzz/fuzz_support.hpp"
#include "seneca/exchange_reading.hpp"
#include "seneca/school_reading.hpp"
#include "tempario/working_tables.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quimbo;
    const auto dir = fuzz::scratch() / "export";
    static const bool prepared = [&] {
        std::filesystem::create_directories(dir / "QTEMP");
        access::recreateTable(dir, "SENEMATERIAS",
                              {access::textField("NOMBRE", 80), access::textField("COD", 10),
                               access::textField("CODLARGO", 10)});
        std::filesystem::copy_file(QUIMBO_SOURCE_DIR "/data/niveles_estudios.csv",
                                   dir / "niveles_estudios.csv");
        return true;
    }();
    (void)prepared;
    // What an earlier input's run remembered must not change how this one runs.
    std::filesystem::remove(dir / "QTEMP" / tempario::kRememberedLevels);
    const auto file = dir / "seneca.xml";
    fuzz::writeBytes(file, data, size);
    fuzz::FuzzSeam seam(file.string());
    try {
        // The frame the dialog answers with, as a user would choose it; a file that cannot be
        // read has none, and the run says why.
        seneca::ExchangeDocument document;
        seneca::readExchangeDocument(std::string(reinterpret_cast<const char*>(data), size),
                                     document);
        const auto frames = exporting::framesOf(seneca::readSchool(std::move(document.groups)));
        seam.frames.selection =
            frames.empty() ? "" : exporting::judgeSelection({frames[0].code}).marcosSeleccionados;
    } catch (const Error&) {
    }
    app::ProcessState state;
    try {
        app::runExport(state, seam, {dir / "QTEMP", dir});
    } catch (const Error&) {
    }
    return 0;
}
