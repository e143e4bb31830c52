// Arbitrary bytes through the XML and Séneca document layers: every addressing operation, the
// school read from the groups, and the one-pass reading against the tree's, which must agree.
#include <cstdint>

#include "access/xml_document.hpp"
#include "common/error.hpp"
#include "export/time_frames.hpp"
#include "seneca/exchange_document.hpp"
#include "seneca/exchange_reading.hpp"
#include "seneca/school_reading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quimbo;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        access::XmlDocument tree;
        // Well-formedness is kept for the cross-check against the one-pass reading.
        const bool wellFormed = tree.loadFromMemory(bytes).wellFormed;
        const seneca::ExchangeDocument byTheTree = seneca::exchangeDocumentOf(tree);
        // When the one-pass reader yields a document, the tree must call the bytes well-formed and
        // hold the same document. When it yields nothing, nothing is compared.
        if (const auto read = seneca::readInOnePass(bytes)) {
            if (!wellFormed || !(*read == byTheTree)) {
                __builtin_trap();  // the one pass read something other than the tree holds
            }
        }
        // The results are discarded; these calls only run their code on arbitrary input.
        tree.documentElement().text();
        tree.serialise();

        seneca::ExchangeDocument document;
        seneca::readExchangeDocument(bytes, document);
        seneca::hasDataBlock(document);
        seneca::isHorariosDocument(document);
        // The empty name is asked for alongside each known group, so lookups of absent groups are
        // exercised too.
        for (const char* group : {"", seneca::kJornadasEscolares, seneca::kTramosHorarios,
                                  seneca::kCursosDelCentro, seneca::kMaterias, seneca::kActividades,
                                  seneca::kEmpleados, seneca::kDependencias, seneca::kUnidades}) {
            for (const seneca::Record& record : seneca::recordsOf(document, group)) {
                // Indexes 0 to 6 are read from every record, whatever its width.
                for (std::size_t k = 0; k < 7; ++k) {
                    record.value(k);
                    record.raw(k);
                }
            }
        }
        // document.groups is moved out only after recordsOf has made its last use of it.
        const seneca::School school = seneca::readSchool(std::move(document.groups));
        for (const seneca::Teacher& teacher : school.teachers) {
            seneca::fullName(teacher).asWritten();
        }
        for (const auto& marco : exporting::framesOf(school)) {
            exporting::slotsOfFrame(school, marco.code);
        }
    } catch (const Error&) {
    }
    return 0;
}
