/*
 * Lists the Séneca file's time frames as CSV rows of code, name, start date, end date and number
 * of slots. Each text is trimmed and converted from Windows-1252 to UTF-8 before csvField. The
 * rows follow framesOf's order. A file that cannot be read returns exit code 1 without printing
 * the header.
 */
#include "cli/command_runs.hpp"

#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "export/time_frames.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"

namespace quimbo::cli {

using text::cp1252ToUtf8;
using text::csvField;

int listFrames(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const auto school = readSenecaFile(line, err);
    if (!school) {
        return kExitRunError;
    }
    out << "CODIGO;NOMBRE;INICIO;FIN;TRAMOS\n";
    for (const exporting::TimeFrame& marco : exporting::framesOf(*school)) {
        out << csvField(cp1252ToUtf8(text::AllTrim(marco.code))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.name))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.startDate))) << ";"
            << csvField(cp1252ToUtf8(text::AllTrim(marco.endDate))) << ";"
            << slotsOf(*school, marco.code) << "\n";
    }
    return kExitOk;
}

}  // namespace quimbo::cli
