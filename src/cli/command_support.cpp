/*
 * Helpers shared by the batch commands. absoluteUtf8 gives the path that messages show, and
 * environmentFor picks the exchange and program directories. readSenecaFile loads and reads a
 * Séneca file or tells err why it cannot. printFrameList writes each time frame with its dates and
 * its slot count from slotsOf.
 */
#include "cli/command_support.hpp"

#include <filesystem>

#include "app/chosen_file.hpp"
#include "export/time_frames.hpp"
#include "platform/paths.hpp"
#include "platform/write_problem.hpp"
#include "seneca/exchange_reading.hpp"
#include "seneca/school_reading.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;
using text::cp1252ToUtf8;

std::string absoluteUtf8(const std::string& file) {
    std::error_code ignored;
    const fs::path given = platform::pathFromUtf8(file);
    const fs::path absolute = fs::absolute(given, ignored).lexically_normal();
    // The full normalised path is used only when withinPathLimit accepts it; otherwise the path
    // stays as given.
    return platform::pathToUtf8(platform::withinPathLimit(absolute) ? absolute : given);
}

app::Environment environmentFor(const CommandLine& line) {
    return {line.qtemp ? platform::pathFromUtf8(*line.qtemp) : platform::qtempDirectory(),
            platform::programDirectory()};
}

std::unique_ptr<seneca::School> readSenecaFile(const CommandLine& line, std::ostream& err) {
    // The absolute form is what gets checked, loaded and named in the messages.
    const std::string file = absoluteUtf8(line.file);
    if (const auto notFile = app::notAFile(file)) {
        err << *notFile << "\n";
        return nullptr;
    }
    seneca::ExchangeDocument document;
    const access::XmlLoadResult loaded =
        seneca::loadExchangeDocument(platform::pathFromUtf8(file), document);
    // A refusal depends on the load result and the document together; in each refused case nullptr
    // follows the printed reason.
    if (const auto refusal = app::refusalOf(file, loaded, document)) {
        err << *refusal << "\n";
        return nullptr;
    }
    // The groups are moved out of the document, which is not used afterwards.
    return std::make_unique<seneca::School>(seneca::readSchool(std::move(document.groups)));
}

std::size_t slotsOf(const seneca::School& school, const std::string& code) {
    // The code is trimmed and cut to 10 characters, but the slot's text is only cut. Example: "
    // MH1 " becomes "MH1", which matches a slot text of "MH1" but not "MH1  ".
    const std::string wanted = text::Left(text::AllTrim(code), 10);
    std::size_t count = 0;
    for (const seneca::Slot& slot : school.timeSlots) {
        count += text::Left(slot.xPlaJorEscCen.text, 10) == wanted ? 1 : 0;
    }
    return count;
}

namespace {

// " (15/09/2026 - 22/06/2027)", " (desde …)", " (hasta …)", or nothing for a frame that Séneca
// gives without dates.
std::string datesOf(const exporting::TimeFrame& marco) {
    const std::string start = cp1252ToUtf8(text::AllTrim(marco.startDate));
    const std::string end = cp1252ToUtf8(text::AllTrim(marco.endDate));
    if (start.empty() && end.empty()) {
        return "";
    }
    // One date alone gives the "hasta" or "desde" form; two give the range.
    if (start.empty() || end.empty()) {
        return start.empty() ? " (hasta " + end + ")" : " (desde " + start + ")";
    }
    return " (" + start + " - " + end + ")";
}

}  // namespace

void printFrameList(const seneca::School& school, std::ostream& err) {
    err << "Marcos Horarios del archivo:\n";
    // Codes and names are trimmed and converted from CP1252 for display, while slotsOf gets the
    // raw code.
    for (const exporting::TimeFrame& marco : exporting::framesOf(school)) {
        err << "  " << cp1252ToUtf8(text::AllTrim(marco.code)) << "  "
            << cp1252ToUtf8(text::AllTrim(marco.name)) << datesOf(marco) << ", "
            << slotsOf(school, marco.code) << " tramos\n";
    }
}

}  // namespace quimbo::cli
