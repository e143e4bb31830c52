// The batch tool's answers (a --niveles CSV and a --marcos option) and the files behind the
// proposed course levels, from arbitrary bytes.
#include <cstdint>

#include "cli/frames_option.hpp"
#include "cli/level_answers.hpp"
#include "common/error.hpp"
#include "levels/level_proposals.hpp"
#include "text/csv.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quimbo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        cli::parseLevelAnswers(text, "fuzz.csv");
    } catch (const Error&) {
    }
    try {
        for (const auto& row : quimbo::text::parseCsv(text)) {
            for (const std::string& field : row) {
                // What csvField writes, parseCsv reads back as the same single field.
                if (quimbo::text::parseCsv(quimbo::text::csvField(field)) !=
                        std::vector<std::vector<std::string>>{{field}} &&
                    !field.empty()) {
                    __builtin_trap();
                }
            }
        }
    } catch (const Error&) {
    }
    try {
        cli::selectionForFrames(text, {{"M", "", "", ""}, {"T", "", "", ""}, {" X ", "", "", ""}});
    } catch (const Error&) {
    }
    // The same bytes as a table of studies edited by a school, as the remembered levels, and
    // as a course name proposed from that table.
    exporting::StudiesTable studies;
    try {
        studies = exporting::StudiesTable::parse(text, "fuzz.csv");
    } catch (const Error&) {
    }
    exporting::RememberedLevels remembered;
    try {
        remembered = exporting::RememberedLevels::parse(text, "fuzz.csv");
    } catch (const Error&) {
    }
    for (const auto& proposal :
         exporting::proposeLevels({{text, text}, {"x", text}}, studies, remembered)) {
        if (proposal.nivel.size() > 5 || proposal.curso.size() > 3) {
            __builtin_trap();
        }
    }
    return 0;
}
